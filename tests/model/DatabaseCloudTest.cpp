/*
 * Runs the game database and the player's score upload against fake cloud services, checking when
 * a save reaches the signed-in user's node, when a cloud copy replaces local state and what is
 * logged on failure. useCloud() puts a fixed user and an in-memory node map behind the Firebase
 * wrappers, and each test calls it before it saves or loads. Successful writes land in the map at
 * once, while read answers and write refusals queue until flush(), so a test can look at the state
 * between a request and its answer. Local save times come from the fixture's fake clock.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/time/TaskQueue.h"
#include "model/DatabaseFixture.h"
#include "model/core/MyPlayer.h"
#include "services/sdk/AuthSdk.h"
#include "services/sdk/Backends.h"
#include "services/sdk/DatabaseSdk.h"
#include "services/sdk/OfflineBackends.h"
#include "services/wrappers/ZuFirebaseAuth.h"
#include "services/wrappers/ZuFirebaseDatabase.h"

using namespace zu;
using namespace zu::test;

namespace {

// A user who is either signed in from the start or never.
class FixedAuth : public AuthSdk {
  public:
    explicit FixedAuth(std::optional<std::string> uid) : uid_(std::move(uid)) {}
    // Reports the state once, during registration, since it never changes afterwards.
    void setStateListener(StateListener listener) override { listener(uid_.has_value()); }
    std::optional<std::string> currentUserId() const override { return uid_; }
    // Returns false and drops the callback, so a test without a user can't gain one midway.
    bool signInAnonymously(std::function<void(const AuthResult&)>) override { return false; }
    void idToken(bool, TokenCallback done) override { done(std::nullopt); }

  private:
    std::optional<std::string> uid_;
};

// The cloud tree as a map of paths; answers to reads wait for flush().
class MemoryDatabase : public DatabaseSdk {
  public:
    void set(const std::string& path, const Value& value, Done done) override {
        if (writeError) {
            // Taken by the service, refused when it answers.
            pending.push_back([done, error = *writeError] { done(error); });
            return;
        }
        // Stored as JSON text under the exact path: writing a node creates no entries for its
        // children, and reading a child doesn't look inside its parent.
        nodes[path] = stringifyJson(value);
        if (done) done("");
    }
    void get(const std::string& path, Read done) override {
        ++reads;
        // The failure is chosen when the read is requested, so changing the map before flush()
        // doesn't alter answers already queued.
        if (failing.count(path)) {
            pending.push_back([done, error = failing[path]] { done(Value(), error); });
            return;
        }
        auto it = nodes.find(path);
        // A missing node is a successful read of an empty Value, which keeps "no copy" apart from
        // a read error. The value is also taken now, so a write made before flush() isn't seen by
        // this read.
        Value v = it == nodes.end() ? Value() : parseJson(it->second);
        pending.push_back([done, v] { done(v, ""); });
    }
    void flush() {
        // An answer may issue another read, which joins the queue and is served in the same call.
        // Each entry is therefore copied out and erased before it runs, because a push could move
        // the vector's storage.
        while (!pending.empty()) {
            auto next = pending.front();
            pending.erase(pending.begin());
            next();
        }
    }
    std::map<std::string, std::string> nodes;
    std::map<std::string, std::string> failing;  // path -> the error its reads report
    std::optional<std::string> writeError;       // what every write reports later
    std::vector<std::function<void()>> pending;
    int reads = 0;
};

class DatabaseCloudTest : public DatabaseFixture {
  protected:
    void TearDown() override {
        if (installed_) {
            // The real set goes back before the wrappers are dropped, so that a wrapper created by
            // a later test doesn't start on these fakes.
            Backends::install(previous_);
            ZuFirebaseAuth::destroyInstance();
            ZuFirebaseDatabase::destroyInstance();
        }
        DatabaseFixture::TearDown();
    }

    void useCloud(std::optional<std::string> uid, std::shared_ptr<DatabaseSdk> database = nullptr) {
        // Saved on the first call only: a test that switches backends in a loop would otherwise
        // record its own fakes as the set to restore.
        if (!installed_) previous_ = Backends::current();
        // Starts from the saved set, so only auth and database differ from it.
        Backends backends = previous_;
        backends.auth = std::make_shared<FixedAuth>(std::move(uid));
        backends.database = database ? database : cloud;
        Backends::install(backends);
        installed_ = true;
        ZuFirebaseAuth::destroyInstance();
        ZuFirebaseDatabase::destroyInstance();
    }

    GameDataPtr playerTable(GameModel& model) {
        GameDataPtr t = db->createConnection("player", model);
        // The save flag makes numLaunches part of the save object, which the tests then look for
        // in the file and in the cloud copy.
        t->setStorageDef("numLaunches", rec({{"save", true}}));
        return t;
    }

    // Runs loadFromFirebase to its end; "success", "fail" or "" for neither.
    std::string loadFromCloud() {
        std::vector<std::string> calls;
        db->loadFromFirebase([&] { calls.push_back("success"); }, [&] { calls.push_back("fail"); });
        // Drains only the in-memory cloud. The callbacks refer to the local vector, so the load
        // has to finish before this function returns.
        cloud->flush();
        EXPECT_LE(calls.size(), 1u);
        return calls.empty() ? "" : calls[0];
    }

    std::shared_ptr<MemoryDatabase> cloud = std::make_shared<MemoryDatabase>();
    std::shared_ptr<RecordingModel> model = make<RecordingModel>();

  private:
    Backends previous_;
    bool installed_ = false;
};

// The u1 segment matches the id the tests pass to useCloud().
const char* USER_NODE = "/users/u1/orchid";

}  // namespace

TEST_F(DatabaseCloudTest, EverySaveCopiesTheWholeSaveObjectToTheUsersNode) {
    useCloud("u1");
    playerTable(*model)->update("numLaunches", 2);
    db->save();
    ASSERT_EQ(cloud->nodes.count(USER_NODE), 1u);
    EXPECT_EQ(cloud->nodes[USER_NODE], Storage::read(GameDatabase::SAVE_FILE).value_or(""));
    EXPECT_EQ(parseJson(cloud->nodes[USER_NODE])["version"].toString(), "1.0.4");

    // A local-only save leaves the cloud copy as it was.
    db->getData("player")->update("numLaunches", 3);
    db->save(false);
    EXPECT_EQ(parseJson(cloud->nodes[USER_NODE])["tables"]["player"]["numLaunches"].toNumber(), 2);
}

TEST_F(DatabaseCloudTest, TheCloudStepRunsAfterAFailedFileStep) {
    useCloud("u1");
    playerTable(*model)->update("numLaunches", 2);
    // Breaks the local file write, so the node found below proves that the cloud copy doesn't
    // depend on the file step succeeding.
    Storage::failNextWriteAfter(3);
    db->save();
    EXPECT_TRUE(log.contains("Couldn't save JSON to file: "));
    EXPECT_EQ(cloud->nodes.count(USER_NODE), 1u);
}

TEST_F(DatabaseCloudTest, WithoutASignedInUserTheSaveIsLocalOnly) {
    useCloud(std::nullopt);
    playerTable(*model)->update("numLaunches", 2);
    db->save();
    EXPECT_TRUE(log.contains(
        "Couldn't save JSON to Firebase: Can't save to Firebase, user not authenticated"));
    EXPECT_TRUE(cloud->nodes.empty());
    EXPECT_TRUE(Storage::exists(GameDatabase::SAVE_FILE));

    EXPECT_EQ(loadFromCloud(), "fail");
    EXPECT_TRUE(log.contains("Can't load from Firebase, user not authenticated"));
}

TEST_F(DatabaseCloudTest, ACloudCopyThatFailsLaterIsReportedAsAFailedCloudSave) {
    cloud->writeError = "HTTP 500";
    auto offline = std::make_shared<OfflineDatabase>();
    offline->failWith = "disk full";
    struct Case {
        const char* what;
        std::shared_ptr<DatabaseSdk> backend;
        const char* error;
    };
    const Case cases[] = {
        {"a refused request", cloud, "HTTP 500"},
        {"the offline store", offline, "disk full"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        useCloud("u1", c.backend);
        playerTable(*model)->update("numLaunches", 2);
        // Cleared for each case, or the first case's messages would satisfy or break the second's
        // checks.
        log.clear();
        db->save();
        EXPECT_FALSE(log.contains("Couldn't save JSON to Firebase")) << "no answer yet";
        // The refused request answers through flush() and the offline store through the main task
        // queue. Both are run for both cases; the one not in use has nothing to add.
        cloud->flush();
        TaskQueue::main().runPending();
        EXPECT_TRUE(log.contains(std::string("Couldn't save JSON to Firebase: ") + c.error));
        EXPECT_FALSE(log.contains("Error while saving"));
        EXPECT_TRUE(Storage::exists(GameDatabase::SAVE_FILE));
    }
}

TEST_F(DatabaseCloudTest, TheCloudCopyReplacesTheLocalStateOnlyWhenItIsNewer) {
    useCloud("u1");
    GameDataPtr t = playerTable(*model);
    struct Case {
        const char* what;
        std::optional<double> remoteTime;  // none: no cloud copy at all
        const char* result;
        double numLaunches;
    };
    const Case cases[] = {
        {"no cloud copy", std::nullopt, "fail", 1},
        {"same time as the local save", NOW, "fail", 1},
        {"older than the local save", NOW - 1, "fail", 1},
        {"newer than the local save", NOW + 1, "success", 9},
    };
    for (const auto& c : cases) {
        t->update("numLaunches", 1);
        // A local-only save stamps the file with NOW and leaves the cloud to the lines below.
        db->save(false);
        cloud->nodes.clear();
        if (c.remoteTime) {
            Value copy = parseJson(R"({"tables":{"player":{"numLaunches":9}},"version":"1.0.4"})");
            // The comparison is strict: NOW + 1 restores 9, while an equal time of NOW keeps the
            // local 1.
            copy.asRecord()->set("time", *c.remoteTime);
            cloud->nodes[USER_NODE] = stringifyJson(copy);
            // The time is also stored as its own node, because the map won't derive it from the
            // whole copy.
            cloud->nodes[std::string(USER_NODE) + "/time"] = numberToString(*c.remoteTime);
        }
        EXPECT_EQ(loadFromCloud(), c.result) << c.what;
        EXPECT_EQ(t->select("numLaunches").toNumber(), c.numLaunches) << c.what;
    }
    EXPECT_TRUE(
        log.contains("Using remote save JSON, remoteSaveTime: 1773489600001 > "
                     "localSaveTime: 1773489600000"));
    // The file is rewritten only by the next save.
    EXPECT_EQ(parseJson(Storage::read(GameDatabase::SAVE_FILE)
                            .value_or("null"))["tables"]["player"]["numLaunches"]
                  .toNumber(),
              1);
}

TEST_F(DatabaseCloudTest, AFailedCloudReadEndsTheRestoreAsFailed) {
    useCloud("u1");
    GameDataPtr t = playerTable(*model);
    t->update("numLaunches", 1);
    cloud->nodes[USER_NODE] = R"({"tables":{"player":{"numLaunches":4}},"time":5})";
    cloud->nodes[std::string(USER_NODE) + "/time"] = "5";
    for (const std::string& failingPath :
         {std::string(USER_NODE) + "/time", std::string(USER_NODE)}) {
        SCOPED_TRACE(failingPath);
        // No local save exists here, so a time of 5 would be new enough to win; the read error
        // alone makes the restore fail. The two rounds break the time read and then the read of
        // the whole copy.
        cloud->failing = {{failingPath, "Permission denied"}};
        EXPECT_EQ(loadFromCloud(), "fail");
        EXPECT_TRUE(log.contains("Error while loading: Permission denied"));
        EXPECT_EQ(t->select("numLaunches").toNumber(), 1);
    }
}

TEST_F(DatabaseCloudTest, WithoutALocalSaveAnyCloudCopyWins) {
    useCloud("u1");
    GameDataPtr t = playerTable(*model);
    cloud->nodes[USER_NODE] = R"({"tables":{"player":{"numLaunches":4}},"time":5})";
    // 5 lies far below NOW, yet it wins because there is no local save time to compare it with.
    cloud->nodes[std::string(USER_NODE) + "/time"] = "5";
    EXPECT_EQ(loadFromCloud(), "success");
    EXPECT_EQ(t->select("numLaunches").toNumber(), 4);
}

TEST_F(DatabaseCloudTest, TournamentScoresGoUpAloneOnlyForASignedInPlayer) {
    const std::string scoresNode = std::string(USER_NODE) + "/tables/player/scores";
    useCloud("u1");
    auto player = MyPlayer::resetInstance();
    player->setGameScore("dominoGame", 420);
    player->saveScoresToCloud();
    EXPECT_TRUE(cloud->nodes.empty()) << "not signed in to game services";

    player->setGP_id("g-7");
    player->saveScoresToCloud();
    // Comparing the whole map shows that the scores node is the only one written, not the full
    // save object.
    EXPECT_EQ(cloud->nodes,
              (std::map<std::string, std::string>{{scoresNode, R"({"dominoGame":420})"}}));
}

TEST_F(DatabaseCloudTest, TournamentScoresStayLocalWithoutACloudUser) {
    useCloud(std::nullopt);
    auto player = MyPlayer::resetInstance();
    player->setGP_id("g-7");
    player->setGameScore("dominoGame", 420);
    player->saveScoresToCloud();
    EXPECT_TRUE(cloud->nodes.empty());
    // Unlike db->save(), which logs the missing user, the score upload is skipped silently.
    EXPECT_FALSE(log.contains("not authenticated"));
}

/*
 * Runs the service wrappers over the HTTP backends against a ServiceEmulator, then tests the reply
 * readers on plain strings. connect() plays the part of a launch: it drops the wrapper singletons
 * and installs new backends from settings_, while the files in storage stay, so a second call acts
 * as the next launch. Requests are only started by the wrapper calls; drain() brings their replies
 * in. Tests then look at the emulator's recorded requests and database, at callback counters and
 * at the log. Writes below a user's node need signIn() first, because the path contains the user's
 * id.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "ServicesFixture.h"
#include "base/core/Storage.h"
#include "base/time/TaskQueue.h"
#include "services/net/HttpClient.h"
#include "services/sdk/HttpBackends.h"
#include "services/sdk/Settings.h"
#include "services/wrappers/Net.h"
#include "services/wrappers/ZuFirebaseAnalytics.h"
#include "services/wrappers/ZuFirebaseAuth.h"
#include "services/wrappers/ZuFirebaseDatabase.h"
#include "services/wrappers/ZuGameServices.h"
#include "support/services/ServiceEmulator.h"

using namespace zu;
using namespace zu::test;

namespace {

using Fault = ServiceEmulator::Fault;

class HttpServicesTest : public ServicesTest {
  protected:
    void SetUp() override {
        ServicesTest::SetUp();
        // connect() reads settings_, so the emulator's addresses must be in place before it is
        // called.
        settings_ = emulator_.settings();
        connect();
    }
    // Backends over HTTP as a launch makes them, reading what storage holds.
    void connect() {
        // The wrappers go first, so that the next instance() calls build them over the new
        // backends and not the old ones.
        destroyInstances();
        Settings::setCurrent(settings_);
        Backends::install(Backends::fromSettings(settings_, client_));
    }
    // The qualified name is needed, as a plain drain would find this method itself. ASSERT leaves
    // only this method when it fails; the calling test goes on.
    void drain() { ASSERT_TRUE(test::drain(client_, TaskQueue::main())); }
    std::string signIn() {
        ZuFirebaseAuth::instance()->loginAnonymous(nullptr, nullptr);
        drain();
        // An empty string means that no user was signed in.
        return ZuFirebaseAuth::instance()->user().value_or(CloudUser{}).identifier;
    }
    std::vector<std::string> databaseTraffic() const {
        std::vector<std::string> out;
        for (const auto& r : emulator_.requests()) {
            // Keeps database requests and token refreshes in the order they arrived and leaves out
            // sign-ups, events and the rest, so a test can compare an exact sequence.
            if (r.path.find(".json") != std::string::npos || r.path == "/v1/token")
                out.push_back(r.method + " " + r.path);
        }
        return out;
    }

    ServiceEmulator emulator_;
    HttpClient client_{TaskQueue::main()};
    Settings settings_;
};

std::string fileText(const std::filesystem::path& p) {
    // Binary mode keeps the bytes as they are. A file that cannot be opened gives an empty string.
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

TEST_F(HttpServicesTest, SignsUpOnceAndKeepsTheUserAcrossLaunches) {
    std::string uid = signIn();
    ASSERT_FALSE(uid.empty());
    EXPECT_EQ(emulator_.signUps(), 1);

    // Only the refresh token lives in its file, readable by the user alone.
    struct stat st {};
    ASSERT_EQ(::stat(Storage::pathOf(HttpAuth::TOKEN_FILE).c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // rfind with position 0 tests for a prefix: it gives 0 only if the text starts with the
    // token's name.
    EXPECT_EQ(fileText(Storage::pathOf(HttpAuth::TOKEN_FILE)).rfind("refresh-token-", 0), 0u);

    // The second launch finds the user through the token file alone; the sign-up count further
    // down stays at 1.
    connect();
    auto auth = ZuFirebaseAuth::instance();
    drain();
    EXPECT_TRUE(auth->authenticated());
    EXPECT_EQ(auth->user()->identifier, uid);
    bool immediate = false;
    // There is no drain() before the check: with a user already signed in, the success handler
    // runs inside the call, and its record is null.
    auth->loginAnonymous([&](RecordPtr e) { immediate = !e; }, nullptr);
    EXPECT_TRUE(immediate);
    EXPECT_EQ(emulator_.signUps(), 1);

    // The new launch has no id token yet: the first write refreshes one.
    ZuFirebaseDatabase::instance()->saveUser("users", rec({{"time", 5}}));
    drain();
    // saveUser() takes only "users"; the user's id and the "orchid" node are added to the path on
    // the way.
    EXPECT_EQ(emulator_.database("/users/" + uid + "/orchid/time").toNumber(), 5);
    EXPECT_EQ(emulator_.refreshes(), 1);
}

TEST_F(HttpServicesTest, SignInsAskedForTogetherShareOneSignUp) {
    // Two menu visits while the first sign-up is still under way.
    int successes = 0;
    ZuFirebaseAuth::instance()->loginAnonymous([&](RecordPtr) { ++successes; }, nullptr);
    ZuFirebaseAuth::instance()->loginAnonymous([&](RecordPtr) { ++successes; }, nullptr);
    drain();
    // Sharing the request must not lose a caller: both handlers run, although only one user was
    // created.
    EXPECT_EQ(successes, 2);
    EXPECT_EQ(emulator_.signUps(), 1);
}

TEST_F(HttpServicesTest, SaveGoesToTheUserNodeAndScoresAloneBelowIt) {
    std::string uid = signIn();
    std::string node = "/users/" + uid + "/orchid";
    auto db = ZuFirebaseDatabase::instance();
    db->saveUser(
        "users",
        rec({{"tables", rec({{"player", rec({{"hints", 3}, {"scores", rec({{"HOGame", 7}})}})},
                             {"tutorial", rec({{"seen", true}})}})},
             {"time", 1767225600000.0},
             {"version", "1.34"}}));
    drain();
    db->saveCustom(ZuFirebaseDatabase::userNode() + "/tables/player/scores",
                   rec({{"dominoGame", 125}}));
    drain();
    // A PUT replaces the node it names: "scores" now holds only dominoGame and HOGame is gone,
    // while "hints" beside it and the tutorial table are untouched.
    EXPECT_EQ(stringifyJson(emulator_.database(node)),
              R"({"tables":{"player":{"hints":3,"scores":{"dominoGame":125}},)"
              R"("tutorial":{"seen":true}},"time":1767225600000,"version":"1.34"})");
    // The second save must name the scores path itself. Sent to the user's node, the same body
    // would have wiped the rest of the save.
    EXPECT_EQ(databaseTraffic(),
              (std::vector<std::string>{"PUT " + node + ".json",
                                        "PUT " + node + "/tables/player/scores.json"}));

    Value time, whole;
    // Both reads are under way together, and each handler must get the value of its own request.
    db->loadTime([&](const Value& v) { time = v; });
    db->loadUser("users", [&](const Value& v) { whole = v; });
    drain();
    EXPECT_EQ(time.toNumber(), 1767225600000.0);
    EXPECT_EQ(whole["version"].toString(), "1.34");
}

TEST_F(HttpServicesTest, ExpiredTokenIsRefreshedOnceAndTheWriteSentAgain) {
    std::string uid = signIn();
    // The server now refuses a token that the client still holds, so the client learns of it only
    // from the refused write.
    emulator_.expireTokens();
    ZuFirebaseDatabase::instance()->saveCustom("/users/" + uid + "/orchid/tables/player/scores",
                                               rec({{"towerGame", 40}}));
    drain();
    std::string path = "PUT /users/" + uid + "/orchid/tables/player/scores.json";
    // The exact sequence shows one refresh and one repeat of the same write, with no further
    // attempts.
    EXPECT_EQ(databaseTraffic(), (std::vector<std::string>{path, "POST /v1/token", path}));
    EXPECT_EQ(
        emulator_.database("/users/" + uid + "/orchid/tables/player/scores/towerGame").toNumber(),
        40);
    // The first refusal is not reported as an error, since the repeated write succeeded.
    EXPECT_FALSE(log_->contains("Error while saving"));
}

TEST_F(HttpServicesTest, EveryFaultLeavesTheGameRunning) {
    struct Case {
        Fault fault;
        const char* name;
    };
    // Garbage counts as a failure here although it comes with a success status, because a sign-up
    // without readable tokens gives no user.
    for (const Case& c : {Case{Fault::ServerError, "500"}, Case{Fault::Garbage, "garbage"},
                          Case{Fault::Timeout, "timeout"}}) {
        SCOPED_TRACE(c.name);
        // Sign-up: only onError hears of it.
        emulator_.fault(c.fault, "/v1/accounts:signUp");
        int errors = 0;
        ZuFirebaseAuth::instance()->loginAnonymous([](RecordPtr) { FAIL(); },
                                                   [&](RecordPtr) { ++errors; });
        drain();
        EXPECT_EQ(errors, 1);
        // No half-made user may remain after a failure, or the next case's sign-in would succeed
        // at once and run the handler that fails the test.
        EXPECT_FALSE(ZuFirebaseAuth::instance()->user());
    }
    std::string uid = signIn();
    for (const Case& c : {Case{Fault::ServerError, "500"}, Case{Fault::Timeout, "timeout"}}) {
        SCOPED_TRACE(c.name);
        // Without this, the line logged in the first case would satisfy the check in the second.
        log_->clear();
        emulator_.fault(c.fault, "/users/");
        ZuFirebaseDatabase::instance()->saveCustom("/users/" + uid + "/x", rec({{"a", 1}}));
        drain();
        EXPECT_TRUE(log_->contains("Error while saving: "));

        emulator_.fault(c.fault, "/users/");
        bool read = false;
        ZuFirebaseDatabase::instance()->loadTime([&](const Value&) { read = true; });
        drain();
        // A failed read leaves its handler uncalled, so the game cannot take a failure for an
        // empty database; only the log tells of it.
        EXPECT_FALSE(read);
        EXPECT_TRUE(log_->contains("Error while loading: "));
    }
    // Remote configuration: the defaults stay and onError runs once.
    for (Fault f : {Fault::ServerError, Fault::Garbage}) {
        emulator_.fault(f, "/remote-config");
        int completed = 0, failed = 0;
        ZuFirebaseAnalytics::instance()->fetchRemoteConfig([&] { ++completed; }, [&] { ++failed; });
        drain();
        EXPECT_EQ(completed, 0);
        EXPECT_EQ(failed, 1);
        // The value from before the failed fetch is still served.
        EXPECT_EQ(ZuFirebaseAnalytics::instance()->getRemoteConfig("version"), "1.34");
    }
}

TEST_F(HttpServicesTest, RefusedConnectionsLeaveTheGameRunning) {
    Settings dead = settings_;
    std::string refused = ServiceEmulator::refusedUrl();
    for (const char* key : {"identityBaseUrl", "secureTokenBaseUrl", "databaseUrl", "postbackUrl"})
        dead.set(key, refused);
    // This setting is a whole address and not a base, so it gets its path here.
    dead.set("remoteConfigUrl", refused + "/remote-config");
    settings_ = dead;
    // Backends are built from the settings, so the changed addresses take effect only after a new
    // connect().
    connect();
    int errors = 0, fetchErrors = 0;
    // Null success handlers must be accepted here and in the fetch below. The GET request takes no
    // handlers at all, so its outcome is visible only in the log.
    ZuFirebaseAuth::instance()->loginAnonymous(nullptr, [&](RecordPtr) { ++errors; });
    ZuFirebaseAnalytics::instance()->fetchRemoteConfig(nullptr, [&] { ++fetchErrors; });
    Net::sendGETRequest("dominoGame", "gameComplete", 10);
    drain();
    // The counts must be exactly 1: an error has to be reported, and not twice.
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(fetchErrors, 1);
    EXPECT_FALSE(log_->contains("Got response"));
}

TEST_F(HttpServicesTest, RemoteConfigurationAndEventsGoThroughTheirEndpoints) {
    emulator_.setRemoteConfig(rec({{"version", "1.40"}}));
    std::string uid = signIn();
    auto analytics = ZuFirebaseAnalytics::instance();
    bool done = false;
    analytics->fetchRemoteConfig([&] { done = true; }, nullptr);
    drain();
    EXPECT_TRUE(done);
    // The fetched value replaces the default "1.34".
    EXPECT_EQ(analytics->getRemoteConfig("version"), "1.40");

    analytics->log("dominoGame", "level_start", rec({{"type", "tournament"}}));
    drain();
    auto collect = emulator_.requestsTo("/mp/collect");
    ASSERT_EQ(collect.size(), 1u);
    EXPECT_EQ(collect[0].query.at("measurement_id"), "G-EMULATOR");
    Value body = parseJson(collect[0].body);
    // The event carries the id of the signed-in user, which is why signIn() comes before log().
    EXPECT_EQ(body["user_id"].toString(), uid);
    EXPECT_EQ(body["events"][0]["name"].toString(), "level_start");
    // The first argument of log() travels as an extra "game" parameter after the caller's own.
    EXPECT_EQ(stringifyJson(body["events"][0]["params"]),
              R"({"type":"tournament","game":"dominoGame"})");
}

TEST_F(HttpServicesTest, GameServicesSignInLoadsThePlayerAndScoresCarryTheBearer) {
    auto gs = ZuGameServices::instance();
    int logins = 0;
    // No signIn() is needed: game services sign in on their own, apart from the anonymous user.
    gs->initService([&] { ++logins; });
    drain();
    ASSERT_TRUE(gs->player());
    EXPECT_EQ(gs->player()->id, "g0123456789");
    EXPECT_EQ(logins, 1);
    gs->submitLeaderboardScore("CgkIAAAAAAAAAAEQAQ", 125);
    gs->achievementInc("CgkIAAAAAAAAAAEQBg");
    drain();
    auto scores = emulator_.requestsTo("/games/v1/leaderboards/CgkIAAAAAAAAAAEQAQ/scores");
    ASSERT_EQ(scores.size(), 1u);
    EXPECT_EQ(scores[0].query.at("score"), "125");
    EXPECT_EQ(scores[0].authorization, std::string("Bearer ") + ServiceEmulator::GAMES_TOKEN);
    // at(0) throws if no such request was recorded, which fails the test instead of reading past
    // the end. One achievementInc() call is sent as one step.
    EXPECT_EQ(emulator_.requestsTo("/games/v1/achievements/CgkIAAAAAAAAAAEQBg/increment")
                  .at(0)
                  .query.at("stepsToIncrement"),
              "1");
    EXPECT_FALSE(log_->contains("failed"));
}

TEST_F(HttpServicesTest, NoTokenOrKeyReachesTheLogOrTheSaveFiles) {
    std::string uid = signIn();
    // Forces a refresh during the save, so that newly issued tokens are covered by the search as
    // well.
    emulator_.expireTokens();
    ZuFirebaseAnalytics::instance()->log("common", "app_open");
    ZuFirebaseDatabase::instance()->saveUser("users", rec({{"time", 1}}));
    Net::sendGETRequest("dominoGame", "gameComplete", 125);
    ZuGameServices::instance()->initService();
    drain();
    // These two checks prove that requests and a refresh really took place. Without traffic the
    // search below would find nothing and prove nothing.
    ASSERT_TRUE(log_->contains("Got response: "));
    ASSERT_GE(emulator_.refreshes(), 1);

    // The first two entries are prefixes, so they match such a token whatever follows the prefix.
    std::vector<std::string> secrets = {"id-token-",
                                        "refresh-token-",
                                        ServiceEmulator::API_KEY,
                                        ServiceEmulator::GAMES_TOKEN,
                                        settings_.get("postbackApiKey"),
                                        settings_.get("measurementApiSecret")};
    for (const auto& line : log_->lines())
        for (const auto& s : secrets) EXPECT_EQ(line.find(s), std::string::npos) << line;
    for (const auto& entry : std::filesystem::directory_iterator(dir_)) {
        // The token file is the one place where the refresh token belongs.
        if (entry.path().filename() == HttpAuth::TOKEN_FILE) continue;
        std::string text = fileText(entry.path());
        for (const auto& s : secrets)
            EXPECT_EQ(text.find(s), std::string::npos) << entry.path() << " holds " << s;
    }
    std::string db = stringifyJson(emulator_.database("/"));
    for (const auto& s : secrets) EXPECT_EQ(db.find(s), std::string::npos);
    // Finding the user's id shows that the database text searched above really held the save.
    EXPECT_NE(db.find(uid), std::string::npos);
}

TEST_F(HttpServicesTest, ReplyForAnOwnerThatIsGoneIsDropped) {
    bool called = false;
    ZuFirebaseAuth::instance()->loginAnonymous([&](RecordPtr) { called = true; },
                                               [&](RecordPtr) { called = true; });
    // The request is still under way when its owner goes, so the reply comes in during drain()
    // with nobody to receive it. Neither handler may run, not even the one for errors.
    ZuFirebaseAuth::destroyInstance();
    // The backend itself goes too, with its request under way.
    Backends::install(Backends::offline(Settings()));
    // The client belongs to the fixture and outlives the replaced backend, so it still delivers
    // the reply.
    drain();
    EXPECT_FALSE(called);
}

// The leaderboard's rank is whatever the service sends; one that is not a
// whole number from 1 up within a long is taken as unranked.
TEST(HttpReplies, ThePlayersRankIsReadOnlyWhenALongHoldsIt) {
    struct Case {
        const char* rank;
        long expected;
    } cases[] = {
        {R"("17")", 17},
        {"17", 17},
        {"9007199254740992", 9007199254740992L},
        {"1e300", 0},
        {"-1e300", 0},
        {"9223372036854775808", 0},
        {"-3", 0},
        {"0", 0},
        {"2.5", 0},
        {R"("NaN")", 0},
        {R"("Infinity")", 0},
        {"null", 0},
        {"{}", 0},
    };
    for (const Case& c : cases) {
        // For the rank 17 this gives
        // {"items":[{"scoreString":"12,345","publicRank":{"rank":17}}]}.
        const std::string body = std::string(R"({"items":[{"scoreString":"12,345",)") +
                                 R"("publicRank":{"rank":)" + c.rank + "}}]}";
        std::optional<PlayerScoreReply> reply = readPlayerScoreReply(body);
        ASSERT_TRUE(reply) << body;
        EXPECT_EQ(reply->rank, c.expected) << c.rank;
        // An unusable rank must not cost the player the score, which is kept as the text the
        // service sent.
        EXPECT_EQ(reply->score, "12,345");
    }
    // With no usable first item there is no reply at all: an empty optional, not an exception,
    // even for text that breaks off.
    for (const char* unusable : {"", "[]", R"({"items":[]})", R"({"items":[7]})", "{\"items\":"})
        EXPECT_FALSE(readPlayerScoreReply(unusable)) << unusable;
}

TEST(HttpReplies, SignUpAndRefreshRepliesNeedTheirTokens) {
    EXPECT_FALSE(readSignUpReply(R"({"localId":"u1"})"));
    EXPECT_FALSE(readSignUpReply(R"({"refreshToken":"r"})"));
    // An id must be a string, so the number 7 is refused. The lifetime is different: it arrives as
    // the string "3600" and is read as a number.
    EXPECT_FALSE(readSignUpReply(R"({"localId":7,"refreshToken":"r"})"));
    auto signUp = readSignUpReply(R"({"localId":"u1","refreshToken":"r","expiresIn":"3600"})");
    ASSERT_TRUE(signUp);
    EXPECT_EQ(signUp->uid, "u1");
    EXPECT_EQ(signUp->expiresInS, 3600);

    EXPECT_FALSE(readTokenReply(R"({"refresh_token":"r2"})"));
    EXPECT_FALSE(readTokenReply("not json"));
    auto token = readTokenReply(R"({"id_token":"t","expires_in":"60"})");
    ASSERT_TRUE(token);
    // A refresh reply needs only its id token. Without a new refresh token the field is empty, and
    // the reply still counts.
    EXPECT_EQ(token->refreshToken, "");
    EXPECT_EQ(token->expiresInS, 60);

    // Text that cannot be read gives an empty optional, while "null" is a valid reply holding a
    // null value. Callers need the difference to tell a failure from a node with no data.
    EXPECT_FALSE(readDatabaseReply("{\"time\":"));
    EXPECT_TRUE(readDatabaseReply("null")->isNull());
}

/*
 * These tests cover sign-in and the cloud database together, since a user's data lives under a
 * path made from the signed-in user's id. Sign-ins, saves and loads are started by a call and
 * finished by runTasks(), so checks made between the two show what happens at once. Refusals known
 * at the start are thrown or reported inside the call, while failures of the service arrive later.
 * relaunch() stands for a new start of the app, after which the wrappers must be fetched again
 * through instance().
 */
#include <gtest/gtest.h>

#include "ServicesFixture.h"
#include "services/wrappers/ZuFirebaseAuth.h"
#include "services/wrappers/ZuFirebaseDatabase.h"
#include "base/core/Storage.h"
#include "services/sdk/JsonTree.h"

using namespace zu;
using namespace zu::test;

namespace {
class CloudTest : public ServicesTest {
  protected:
    std::string signIn() {
        ZuFirebaseAuth::instance()->loginAnonymous(nullptr, nullptr);
        // The user is there only after the queued sign-in has run; without this the line below
        // would read through a null user.
        runTasks();
        return ZuFirebaseAuth::instance()->user()->identifier;
    }
};

// Returns the message of what f throws, or an empty string when it throws nothing, so one
// comparison covers both cases.
std::string messageOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "";
}
}  // namespace

TEST_F(CloudTest, FirstLaunchSignsInAndTheNextSaveWritesTheUserNode) {
    auto auth = ZuFirebaseAuth::instance();
    EXPECT_FALSE(auth->authenticated());
    RecordPtr success;
    bool failed = false;
    auth->loginAnonymous([&](RecordPtr e) { success = e; }, [&](RecordPtr) { failed = true; });
    EXPECT_TRUE(log_->contains("Firebase user not authenticated, signing in..."));
    runTasks();

    ASSERT_TRUE(success);
    EXPECT_FALSE(failed);
    ASSERT_TRUE(auth->user());
    EXPECT_TRUE(auth->authenticated());
    std::string uid = auth->user()->identifier;
    EXPECT_TRUE(log_->contains("User logged in: " + uid));

    auto save = rec({{"tables", rec({{"player", rec({{"hints", 3}})}})},
                     {"time", 1767225600000.0},
                     {"version", "1.34"}});
    ZuFirebaseDatabase::instance()->saveUser("users", save);
    runTasks();
    // The comparison is made on JSON text, so the order of the keys counts as well as their
    // values.
    EXPECT_EQ(stringifyJson(JsonTree(database_->tree()).get("/users/" + uid + "/orchid")),
              stringifyJson(save));
}

TEST_F(CloudTest, LaterLaunchKnowsTheStoredUserWithoutSigningIn) {
    std::string uid = signIn();
    relaunch();
    // Fetched after the relaunch, so this is the wrapper of the new run and not the one that
    // signed in.
    auto auth = ZuFirebaseAuth::instance();
    runTasks();  // the service reports the stored sign-in by itself
    EXPECT_TRUE(auth->authenticated());
    ASSERT_TRUE(auth->user());
    EXPECT_EQ(auth->user()->identifier, uid);
    EXPECT_TRUE(log_->contains("Firebase auth state changed: true"));

    // Signed in already: onSuccess at once, with no event and no sign-in.
    bool called = false;
    // The flag turns true only if the callback runs with a null event, which is how a user already
    // signed in is told from a fresh sign-in. No runTasks() follows, so it must run inside the
    // call.
    auth->loginAnonymous([&](RecordPtr e) { called = !e; }, nullptr);
    EXPECT_TRUE(called);
    EXPECT_EQ(auth_->signUps, 0);
    EXPECT_TRUE(log_->contains("Firebase user already signed in"));
}

TEST_F(CloudTest, FailedOrRefusedSignInReachesOnlyOnError) {
    // This failure comes from the service after the start, so it needs runTasks() and brings an
    // event. With refuseStart, below, the sign-in does not start at all: the error callback runs
    // inside the call, with a null event.
    auth_->failWith = "network unreachable";
    RecordPtr errorEvent;
    ZuFirebaseAuth::instance()->loginAnonymous(nullptr, [&](RecordPtr e) { errorEvent = e; });
    runTasks();
    ASSERT_TRUE(errorEvent);
    EXPECT_TRUE(log_->contains("ERROR::network unreachable"));
    EXPECT_FALSE(ZuFirebaseAuth::instance()->user());

    auth_->refuseStart = true;
    bool refused = false;
    ZuFirebaseAuth::instance()->loginAnonymous([](RecordPtr) { FAIL(); },
                                               [&](RecordPtr e) { refused = !e; });
    EXPECT_TRUE(refused);
}

TEST_F(CloudTest, EveryOperationRefusesWithoutAUser) {
    auto db = ZuFirebaseDatabase::instance();
    const std::string save = "Can't save to Firebase, user not authenticated";
    const std::string load = "Can't load from Firebase, user not authenticated";
    EXPECT_EQ(messageOf([&] { db->saveUser("users", rec()); }), save);
    EXPECT_EQ(messageOf([&] { db->saveCustom("/users/x/orchid", rec()); }), save);
    // A null callback is enough here, since the check for a user throws before anything is loaded.
    EXPECT_EQ(messageOf([&] { db->loadUser("users", nullptr); }), load);
    EXPECT_EQ(messageOf([&] { db->loadCustom("/a", nullptr); }), load);
    EXPECT_EQ(messageOf([&] { db->loadTime(nullptr); }), load);
    runTasks();
    // The queue has been run, so an empty tree shows that the refused saves left nothing behind to
    // be written later.
    EXPECT_TRUE(database_->tree().isNull());
}

TEST_F(CloudTest, ScoresAreWrittenAloneLeavingTheRestOfTheNode) {
    std::string uid = signIn();
    auto db = ZuFirebaseDatabase::instance();
    auto save = rec(
        {{"tables", rec({{"player", rec({{"hints", 3}, {"scores", rec()}})}})}, {"time", 1000}});
    db->saveUser("users", save);
    // The path goes below the node just saved, so only "scores" is replaced. Writing the whole
    // node from this record would lose "hints" and "time".
    db->saveCustom(ZuFirebaseDatabase::userNode() + "/tables/player/scores",
                   rec({{"dominoGame", 125}}));
    runTasks();
    EXPECT_EQ(stringifyJson(JsonTree(database_->tree()).get("/users/" + uid + "/orchid")),
              R"({"tables":{"player":{"hints":3,"scores":{"dominoGame":125}}},"time":1000})");

    Value time, node;
    db->loadTime([&](const Value& v) { time = v; });
    db->loadUser("users", [&](const Value& v) { node = v; });
    // A node that nobody has written reads as null and not as an error.
    db->loadCustom("/users/nobody/orchid", [&](const Value& v) { EXPECT_TRUE(v.isNull()); });
    runTasks();
    EXPECT_EQ(time.toNumber(), 1000);
    EXPECT_EQ(node["tables"]["player"]["hints"].toNumber(), 3);
}

TEST_F(CloudTest, ServiceRefusalIsThrownBySaveUserAndLoggedBySaveCustom) {
    signIn();
    auto db = ZuFirebaseDatabase::instance();
    // A dot is not allowed in a Firebase key, so the service refuses this record at once. saveUser
    // passes the exception on, while saveCustom logs the same message and returns normally.
    auto bad = rec({{"a.b", 1}});
    std::string thrown = messageOf([&] { db->saveUser("users", bad); });
    EXPECT_NE(thrown.find("a.b"), std::string::npos);
    EXPECT_EQ(messageOf([&] { db->saveCustom("/users/x/orchid", bad); }), "");
    EXPECT_TRUE(log_->contains("Error while saving: " + thrown));

    // A failure reported later is logged.
    database_->failWith = "disk full";
    db->saveCustom("/users/x/orchid", rec({{"ok", 1}}));
    runTasks();
    EXPECT_TRUE(log_->contains("Error while saving: disk full"));
}

TEST_F(CloudTest, StoredValuesAreCopiesOfTheCallersRecord) {
    signIn();
    auto scores = rec({{"dominoGame", 1}});
    ZuFirebaseDatabase::instance()->saveCustom("/s", scores);
    // The record is changed after the save was asked for but before it runs. Reading 1 shows that
    // the values were copied during the call and not when the queue ran.
    scores->set("dominoGame", 2);
    runTasks();
    EXPECT_EQ(JsonTree(database_->tree()).get("/s/dominoGame").toNumber(), 1);
}

TEST_F(CloudTest, ProviderOperationsFailCleanlyWhereNoProviderExists) {
    std::vector<std::string> outcomes;
    // Makes a callback that adds its label, with "+event" if it was given one. The label is
    // captured by value, because the parameter is gone by the time the callback runs.
    auto note = [&](const char* what) {
        return [&outcomes, what](RecordPtr e) {
            outcomes.push_back(std::string(what) + (e ? "+event" : ""));
        };
    };
    auto auth = ZuFirebaseAuth::instance();
    auth->loginFacebook("fb-token", note("ok"), note("error"));
    auth->linkFacebook("fb-token", note("ok"), note("error"));
    EXPECT_TRUE(log_->contains("Cannot link unsigned user to Facebook"));
    signIn();
    auth->linkGoogle("google-token", note("ok"), note("error"));
    auth->unlinkFacebook(note("ok"), note("error"));
    // Signed in already: the Facebook sign-in takes the user at once.
    auth->loginFacebook("fb-token", note("ok"), note("error"));
    // No entry ends in "+event", so all five were answered with a null event. The last three also
    // came without another runTasks(), which means inside their calls.
    EXPECT_EQ(outcomes, (std::vector<std::string>{"error", "error", "error", "error", "ok"}));
}

TEST_F(CloudTest, LogoutSucceedsOnceNobodyIsSignedIn) {
    std::string first = signIn();
    auto auth = ZuFirebaseAuth::instance();
    bool done = false;
    auth->logout([&](RecordPtr) { done = true; }, [](RecordPtr) { FAIL(); });
    // Asking for the logout is not enough: success is told only after the queue has run and the
    // user is gone.
    EXPECT_FALSE(done);
    runTasks();
    EXPECT_TRUE(done);
    EXPECT_FALSE(auth->authenticated());
    EXPECT_FALSE(auth->user());
    EXPECT_THROW(ZuFirebaseDatabase::instance()->saveUser("users", rec()), std::runtime_error);
    // The next sign-in is a new anonymous user.
    EXPECT_NE(signIn(), first);
}

TEST_F(CloudTest, UserIdThatIsNotOnePathSegmentNeverNamesANode) {
    // An id becomes part of a path, so a separator in it would lead elsewhere: "a/b" would turn
    // /users/<id>/orchid into /users/a/b/orchid. Each of these must be turned down when it is read
    // back from storage.
    for (const char* id : {"../../other", "a/b", "x.y", "id?print=pretty"}) {
        relaunch();
        // Written after the relaunch and before the first instance(), so the new run finds this id
        // as its stored sign-in.
        Storage::write(OfflineAuth::FILE_NAME, stringifyJson(rec({{"uid", id}})));
        auto auth = ZuFirebaseAuth::instance();
        runTasks();
        std::string failedWith;
        // Either form of failure is accepted, with or without an event. Only an empty string,
        // meaning the error callback never ran, fails the check below.
        auth->loginAnonymous([](RecordPtr) { FAIL(); },
                             [&](RecordPtr e) { failedWith = e ? "event" : "none"; });
        runTasks();
        EXPECT_FALSE(auth->user()) << id;
        EXPECT_FALSE(failedWith.empty()) << id;
        EXPECT_THROW(ZuFirebaseDatabase::instance()->saveUser("users", rec({{"time", 1}})),
                     std::runtime_error)
            << id;
        runTasks();
        EXPECT_TRUE(database_->tree().isNull()) << id;
    }
}

/*
 * These tests cover the analytics wrapper, which logs events and reads remote configuration.
 * Events go through the wrapper to a recording service, where the name, the parameters as JSON
 * text and the user id in force can be checked. Configuration values start from defaults and
 * change only after a fetch has succeeded, which takes a runTasks() call.
 */
#include <gtest/gtest.h>

#include "ServicesFixture.h"
#include "services/wrappers/AppInfo.h"
#include "services/wrappers/ZuFirebaseAnalytics.h"
#include "services/wrappers/ZuFirebaseAuth.h"

using namespace zu;
using namespace zu::test;

namespace {
class AnalyticsTest : public ServicesTest {};
}  // namespace

TEST_F(AnalyticsTest, EveryEventCarriesItsCategoryAsGame) {
    auto analytics = ZuFirebaseAnalytics::instance();
    analytics->log("common", "app_open");
    // The record brings its own "game" key to show that the category wins: "stale" is replaced by
    // "dominoGame", and "type" is left alone.
    auto own = rec({{"game", "stale"}, {"type", "tournament"}});
    analytics->log("dominoGame", "level_start", own);

    ASSERT_EQ(analytics_->events.size(), 2u);
    EXPECT_EQ(analytics_->events[0].name, "app_open");
    // This event was logged without a record, and still gets one that holds the category.
    EXPECT_EQ(analytics_->events[0].params, R"({"game":"common"})");
    EXPECT_EQ(analytics_->events[1].params, R"({"game":"dominoGame","type":"tournament"})");
    // The caller's own record gained the key.
    EXPECT_EQ(own->get("game").asString(), "dominoGame");
    EXPECT_TRUE(log_->contains(R"([Game] Firebase log: 'app_open', params {"game":"common"})"));
}

TEST_F(AnalyticsTest, UserIdIsSetOnceByTheFirstEventThatFindsTheUser) {
    auto analytics = ZuFirebaseAnalytics::instance();
    analytics->log("common", "app_open");
    EXPECT_EQ(analytics_->userIdCalls, 0);

    ZuFirebaseAuth::instance()->loginAnonymous(nullptr, nullptr);
    runTasks();
    ASSERT_TRUE(ZuFirebaseAuth::instance()->authenticated());
    std::string uid = ZuFirebaseAuth::instance()->user()->identifier;

    analytics->log("common", "interrupt_level");
    analytics->log("common", "interrupt_level");
    // Two events were logged after the sign-in, but the id is handed to the service once.
    EXPECT_EQ(analytics_->userIdCalls, 1);
    EXPECT_EQ(analytics_->events[0].userId, "");
    // The event that first finds the user already carries its id.
    EXPECT_EQ(analytics_->events[1].userId, uid);
}

TEST_F(AnalyticsTest, VersionReadsItsDefaultUntilAFetchSucceeds) {
    // The service offers 1.40 while the default is 1.34, so each read below tells which of the two
    // is in force.
    auto config = std::make_shared<OfflineRemoteConfig>(rec({{"version", "1.40"}}));
    Backends b = Backends::current();
    b.remoteConfig = config;
    Backends::install(b);
    auto analytics = ZuFirebaseAnalytics::instance();
    EXPECT_EQ(analytics->getRemoteConfig("version"), "1.34");
    EXPECT_EQ(analytics->getRemoteConfig("adsConfig"), "1");

    int completed = 0, failed = 0;
    config->failFetch = true;
    analytics->fetchRemoteConfig([&] { ++completed; }, [&] { ++failed; });
    runTasks();
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(failed, 1);
    // A failed fetch calls only the error callback and leaves the default in place.
    EXPECT_EQ(analytics->getRemoteConfig("version"), "1.34");

    config->failFetch = false;
    analytics->fetchRemoteConfig(
        [&] {
            ++completed;
            // The fetched values are in force when onComplete runs.
            EXPECT_EQ(analytics->getRemoteConfig("version"), "1.40");
        },
        [&] { ++failed; });
    runTasks();
    EXPECT_EQ(completed, 1);
    // Still 1, from the first fetch: the one that succeeded did not call its error callback.
    EXPECT_EQ(failed, 1);
}

TEST_F(AnalyticsTest, KeyWithoutADefaultThrowsNamingTheKey) {
    // The unknown key throws and does not read as an empty string, so a key added to the app needs
    // a default first. Only a std::runtime_error is caught here.
    try {
        ZuFirebaseAnalytics::instance()->getRemoteConfig("adsWaterfall");
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(),
                     "Trying to get remote config which doesn't have a default set: adsWaterfall");
    }
}

TEST_F(AnalyticsTest, DefaultsComeFromTheApp) {
    // Replaced before the wrapper is first used in this test, so the default is taken from this
    // function.
    AppInfo::remoteVersion = [] { return std::string("2.0"); };
    EXPECT_EQ(ZuFirebaseAnalytics::instance()->getRemoteConfig("version"), "2.0");
}

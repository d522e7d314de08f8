/*
 * Drives the ZuGameServices singleton over an OfflineGameServices backend and checks when sign-in,
 * player loading, login handlers and leaderboards take place. Flags on the backend are set before
 * start(), which creates the singleton, begins the sign-in and runs the queued tasks. Results are
 * then read from the counters that the login handler fills, from the backend's own counters and
 * from the log. tapTrophy() turns a leaderboard request into a short string, so that a first and a
 * second tap can be compared.
 */
#include <gtest/gtest.h>

#include "ServicesFixture.h"
#include "services/wrappers/ZuGameServices.h"

using namespace zu;
using namespace zu::test;

namespace {
class GameServicesTest : public ServicesTest {
  protected:
    void SetUp() override {
        ServicesTest::SetUp();
        // The cast gives null for a backend of another type, and the tests use games_ without a
        // check, so an OfflineGameServices must be installed by this point.
        games_ = std::dynamic_pointer_cast<OfflineGameServices>(Backends::current().gameServices);
    }
    std::shared_ptr<ZuGameServices> start() {
        auto gs = ZuGameServices::instance();
        // The service keeps this handler: after a failed silent sign-in it runs only at a later
        // tap. It captures a raw pointer because a shared_ptr held by the service's own handler
        // could keep the service alive.
        gs->initService([this, raw = gs.get()] {
            ++logins_;
            // Both values are taken inside the handler, since a check after runTasks() could not
            // tell what was already there when the login was reported.
            playerAtLogin_ = raw->player().has_value();
            leaderboardsAtLogin_ = games_->leaderboardsShown.size();
        });
        runTasks();
        return gs;
    }
    // What a trophy tap shows: the leaderboard, or the sign-in message.
    std::string tapTrophy(const std::shared_ptr<ZuGameServices>& gs) {
        size_t shown = games_->leaderboardsShown.size();
        bool error = false;
        // The callback writes to a local variable, so the tasks have to run before this method
        // returns.
        gs->showLeaderboard("CgkIAAAAAAAAAAEQAQ", [&] { error = true; });
        runTasks();
        if (error) return "sign-in message";
        return games_->leaderboardsShown.size() > shown ? "leaderboard" : "nothing";
    }
    std::shared_ptr<OfflineGameServices> games_;
    int logins_ = 0;
    bool playerAtLogin_ = false;
    size_t leaderboardsAtLogin_ = 0;
};
}  // namespace

TEST_F(GameServicesTest, SilentSignInLoadsThePlayerAndOpensLeaderboardsDirectly) {
    auto gs = start();
    EXPECT_EQ(logins_, 1);
    EXPECT_TRUE(playerAtLogin_);
    EXPECT_EQ(gs->player()->id, "local_player");
    // The whole list is compared, so an extra property or a different order fails too.
    EXPECT_EQ(
        analytics_->properties,
        (std::vector<std::pair<std::string, std::string>>{
            {"GP_alias", "player"}, {"GP_displayName", "Player"}, {"GP_id", "local_player"}}));
    EXPECT_EQ(tapTrophy(gs), "leaderboard");
    EXPECT_EQ(tapTrophy(gs), "leaderboard");
    EXPECT_EQ(games_->interactiveScreens, 0);
    EXPECT_EQ(logins_, 1);
    for (const char* line :
         {"Initialising GameServices...", "GameServices initialized, signing in...",
          "GameServices sign in success", "GameServices loading player success"})
        EXPECT_TRUE(log_->contains(line)) << line;
}

TEST_F(GameServicesTest, OneInteractiveAttemptAfterASilentFailure) {
    struct Case {
        bool interactiveSucceeds;
        std::vector<std::string> taps;
        int logins;
    };
    // A successful attempt at the first tap opens the leaderboard and reports one login. A failed
    // one is used up, so the second tap gets the message again without a new screen; that is why
    // interactiveScreens is 1 in both cases.
    for (const Case& c : {Case{true, {"leaderboard", "leaderboard"}, 1},
                          Case{false, {"sign-in message", "sign-in message"}, 0}}) {
        // The singleton has to go before each round, or the second case would start with the
        // attempt already spent. The new backend must be installed before start() creates the next
        // instance.
        ZuGameServices::destroyInstance();
        games_ = std::make_shared<OfflineGameServices>();
        Backends b = Backends::current();
        b.gameServices = games_;
        Backends::install(b);
        logins_ = 0;
        games_->silentSucceeds = false;
        games_->interactiveSucceeds = c.interactiveSucceeds;
        auto gs = start();
        EXPECT_TRUE(log_->contains("Couldn't login in silent mode"));
        EXPECT_FALSE(gs->player());
        std::vector<std::string> taps{tapTrophy(gs), tapTrophy(gs)};
        EXPECT_EQ(taps, c.taps);
        EXPECT_EQ(games_->interactiveScreens, 1);
        EXPECT_EQ(logins_, c.logins);
        // The game knows the player before the leaderboard the sign-in was for opens.
        if (c.interactiveSucceeds) {
            EXPECT_TRUE(playerAtLogin_);
            EXPECT_EQ(leaderboardsAtLogin_, 0u);
        }
        // This holds in the failed case as well: the type tells which sign-in was tried last, not
        // that it succeeded.
        EXPECT_EQ(gs->loginType(), "interactive");
    }
}

TEST_F(GameServicesTest, MissingPlayServicesLeaveEverythingOff) {
    games_->availabilityValue = GameServicesSdk::Availability::Missing;
    auto gs = start();
    EXPECT_TRUE(log_->contains("Google Play Services aren't available on this device"));
    EXPECT_FALSE(log_->contains("Initialising GameServices..."));
    EXPECT_EQ(logins_, 0);
    // The one interactive attempt cannot run on a service that never started.
    EXPECT_EQ(tapTrophy(gs), "sign-in message");
    EXPECT_EQ(tapTrophy(gs), "sign-in message");
    games_->leaderboards = false;
    EXPECT_EQ(tapTrophy(gs), "sign-in message");

    // Availability is looked at when the instance is made, so a new one is needed. Creating it is
    // enough to show the dialog, without initService(). The count covers the whole test, so a
    // dialog in the first half would make it 2.
    ZuGameServices::destroyInstance();
    games_->availabilityValue = GameServicesSdk::Availability::Resolvable;
    ZuGameServices::instance();
    EXPECT_EQ(games_->dialogsShown, 1);
}

TEST_F(GameServicesTest, FailedPlayerLoadRunsNoHandler) {
    games_->loadFails = true;
    auto gs = start();
    // Signing in is not enough for a login: the handler waits for the player, and here the player
    // never loads.
    EXPECT_EQ(logins_, 0);
    EXPECT_TRUE(log_->contains("GameServices loading player error"));
    EXPECT_TRUE(log_->contains("loadPlayer_errorHandler(): player could not be loaded"));
}

TEST_F(GameServicesTest, ScoresAndAchievementsAreRecordedWithoutSignIn) {
    games_->silentSucceeds = false;
    auto gs = start();
    gs->submitLeaderboardScore("board", 125);
    gs->submitLeaderboardScore("board", 90);
    gs->achievementUnlock("key");
    gs->achievementInc("bomb");
    gs->achievementInc("bomb");
    // The lower second score changes "last" to 90 but leaves "best" at 125, and the two increments
    // add up to 2 steps.
    EXPECT_EQ(stringifyJson(games_->records()),
              R"({"leaderboards":{"board":{"best":125,"last":90}},)"
              R"("achievements":{"key":{"unlocked":true},"bomb":{"steps":2}}})");
    gs->loadPlayerScore("board");
    runTasks();
    // The score read back is the best one, 125, not the last one sent.
    EXPECT_TRUE(log_->contains("PLAYER SCORE LOADED: [1] 125"));
}

TEST_F(GameServicesTest, LeaderboardRequestWhosePlayerCannotLoadGetsTheSignInMessage) {
    games_->silentSucceeds = false;
    games_->loadFails = true;
    auto gs = start();
    // The tap brings up the interactive screen, but the player load behind it fails, so the
    // request ends in its error callback instead of staying unanswered. The second tap gets the
    // same answer without another screen.
    EXPECT_EQ(tapTrophy(gs), "sign-in message");
    EXPECT_EQ(games_->interactiveScreens, 1);
    EXPECT_EQ(tapTrophy(gs), "sign-in message");
    EXPECT_EQ(games_->interactiveScreens, 1);
    EXPECT_EQ(logins_, 0);
}

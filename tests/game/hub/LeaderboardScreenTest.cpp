/*
 * Opens the board screen through a game-services backend, once over HTTP against an emulator and
 * once offline, and checks the lines it draws. The fixture puts the native overlay on the stage,
 * installs the screen and renders the fonts; a test then installs its backend, asks for a board
 * and steps frames until LeaderboardScreen::current() is set. The formatting of scores is checked
 * apart, with no stage at all.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "game/hub/HubFixture.h"
#include "game/hub/LeaderboardScreen.h"
#include "platform/display/Image.h"
#include "platform/runtime/NativeOverlay.h"
#include "services/sdk/HttpBackends.h"
#include "support/services/ServiceEmulator.h"

using namespace zu;
using namespace zu::test;

namespace {

// The board drawn over the stage, as the services hand it over.
class LeaderboardScreenTest : public HubFixture {
  protected:
    void SetUp() override {
        // The base goes first because it registers the two font families that the loop below
        // renders from.
        HubFixture::SetUp();
        harness.stage.stage->addChild(NativeOverlay::instance());
        LeaderboardScreen::install();
        // The two fonts, as the root renders them at start-up.
        FontGenerator::Options options;
        options.size = GameSprite::FONT_SIZE;
        for (auto [family, font] :
             {std::pair{GameSprite::FONT_FAMILY_NORMAL, GameSprite::FONT_NORMAL},
              std::pair{GameSprite::FONT_FAMILY_BOLD, GameSprite::FONT_BOLD}})
            FontGenerator::generateFromFamily(family, font, GameSprite::FONT_GLYPHS, options);
    }
    void TearDown() override {
        // The overlay comes from a static accessor and not from this fixture, so it is taken off
        // this test's stage before the base disposes the root and closes the board.
        NativeOverlay::instance()->removeFromParent();
        HubFixture::TearDown();
    }
    bool waitForScreen() {
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(4);
        while (!LeaderboardScreen::current()) {
            if (std::chrono::steady_clock::now() > until) return false;
            harness.frame();
            // The HTTP reply comes on the wall clock, so a little real time passes between frames;
            // after four seconds the wait gives up and returns false.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
    static RecordPtr item(long rank, const std::string& id, const std::string& name,
                          const std::string& score) {
        // The rank goes in as text and the score already formatted, with the id and name in a
        // nested player record.
        return rec({{"scoreRank", std::to_string(rank)},
                    {"formattedScore", score},
                    {"player", rec({{"playerId", id}, {"displayName", name}})}});
    }
};

TEST_F(LeaderboardScreenTest, TheHttpBoardIsDrawnInRankOrderWithThePlayersRowMarkedAndCloses) {
    ServiceEmulator emulator;
    // The items are handed over in the order 2, 1, 3, so finding Ann on the first line shows that
    // the screen sorts by rank.
    emulator.setLeaderboardScores(
        rec({{"items", list({item(2, "g0123456789", "Emulated Player", "900"),
                             item(1, "g1", "Ann", "1,200"), item(3, "g2", "Bob", "40")})}}));
    Backends b = Backends::offline(Settings());
    b.gameServices = std::make_shared<HttpGameServices>(HttpClient::shared(), emulator.baseUrl(),
                                                        ServiceEmulator::GAMES_TOKEN);
    // Installed before the services instance is fetched: the base SetUp destroyed the earlier one,
    // so this one starts on the HTTP backend.
    Backends::install(b);
    auto services = ZuGameServices::instance();
    services->initService();
    int errors = 0;
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(4);
    // Signing in also goes over HTTP. The loop ends quietly at its deadline and leaves it to the
    // checks below to fail.
    while (!services->player() && std::chrono::steady_clock::now() < until) {
        harness.frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    services->showLeaderboard("CgkIAAAAAAAAAAEQAw", [&] { ++errors; });
    ASSERT_TRUE(waitForScreen());
    EXPECT_EQ(errors, 0);
    auto screen = LeaderboardScreen::current();
    ASSERT_EQ(screen->lines().size(), 3u);
    EXPECT_EQ(screen->lines()[0].name, "1. Ann");
    EXPECT_EQ(screen->lines()[0].score, "1,200");
    EXPECT_FALSE(screen->lines()[0].own);
    EXPECT_EQ(screen->lines()[1].name, "2. Emulated Player");
    EXPECT_TRUE(screen->lines()[1].own);
    screenshot("leaderboard_screen");

    harness.stage.fingers.tapObject(*screen->closeButton());
    harness.frame();
    EXPECT_FALSE(LeaderboardScreen::current());
    EXPECT_FALSE(screen->parent());
}

// Commas are counted from the right, so 1234567 becomes 1,234,567, while two digits need none.
// Text that already holds a comma or a unit comes back unchanged.
TEST(LeaderboardScores, ABareNumberGetsItsThousandsCommasAndAnythingElseStaysAsGiven) {
    const std::pair<const char*, const char*> cases[] = {
        {"1595", "1,595"},  {"40", "40"},         {"1234567", "1,234,567"},
        {"1,200", "1,200"}, {"12 pts", "12 pts"}, {"", ""},
        {"-5", "-5"}};
    for (auto [given, shown] : cases) EXPECT_EQ(LeaderboardScreen::shownScore(given), shown);
}

TEST_F(LeaderboardScreenTest, TheOfflineBoardHoldsThePlayersOwnBest) {
    auto games = std::make_shared<OfflineGameServices>();
    Backends b = Backends::offline(Settings());
    b.gameServices = games;
    Backends::install(b);
    start();
    // Over the root, as the game lays its overlay.
    harness.stage.stage->addChild(NativeOverlay::instance());
    games->submitScore("LB", 1595);
    // The lower score comes second and must not replace the first: the board still has one line,
    // and it reads 1,595.
    games->submitScore("LB", 30);
    games->showLeaderboard("LB");
    ASSERT_TRUE(waitForScreen());
    auto screen = LeaderboardScreen::current();
    ASSERT_EQ(screen->lines().size(), 1u);
    // As the result's title shows the score.
    EXPECT_EQ(screen->lines()[0].score, "1,595");
    EXPECT_TRUE(screen->lines()[0].own);
    // On the dialogs' card, not a flat box.
    EXPECT_TRUE(dynamic_cast<Image*>(screen->getChildAt(1)));
    EXPECT_FALSE(log.contains("LeaderboardScreen: no texture"));
    screenshot("leaderboard_screen_offline");

    // No score was submitted under this id, so the new board opens without lines, while the first
    // one is still up.
    games->showLeaderboard("empty");
    harness.frame();
    ASSERT_TRUE(LeaderboardScreen::current());
    EXPECT_NE(LeaderboardScreen::current(), screen) << "a second board replaces the first";
    EXPECT_TRUE(LeaderboardScreen::current()->lines().empty());
}

}  // namespace

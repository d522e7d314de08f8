/*
 * Checks what follows a won round: the delay before the result overlay, its contents, and what its
 * buttons do. finishRound brings a round to its win and records the scene changes requested on the
 * stage; shownResult then waits for the overlay to fade in. The delay runs in scene time, so a
 * popup that pauses the scene holds the result back, and disposing the scene drops it. Tournament
 * and practice rounds differ in title, leaderboard button and completion postback.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/hub/UIPopup_Settings.h"
#include "game/round/RoundFixture.h"
#include "platform/runtime/Device.h"
#include "view/popups/UIPopup_Message.h"

using namespace zu;
using namespace zu::test;

namespace {

// A finished round's result, and the scenes its buttons ask for.
class ResultTest : public RoundTest {
  protected:
    // A tournament has to get through its countdown first, while practice is playing on entry. The
    // coins are set just before the win, so they become the score that the result shows.
    void finishRound(int mode, double coins) {
        enter(mode);
        if (mode == TOURNAMENT) startPlay();
        // The listener sits on the stage, which stays when a scene is replaced. A test that
        // finishes two rounds would otherwise record each request twice.
        if (!listening)
            harness.stage.stage->addEventListener(GameEvent::LOAD_SCENE, [this](Event& e) {
                auto& event = static_cast<GameEvent&>(e);
                // Each request is stored as the scene's name and its asset variants, for example
                // "towerMenu/0".
                requests.push_back(event.result()->get("name").toString() + "/" +
                                   event.result()->get("assetVariants").toString());
            });
        listening = true;
        MyPlayer::getInstance()->setCoins(coins);
        scene->win();
    }
    // The overlay once it has faded in, with `more` seconds on top.
    std::shared_ptr<ResultOverlay> shownResult(double more = 0) {
        // A timeout is reported here but does not stop the test, and the returned overlay may then
        // be null, so callers assert on it before use.
        EXPECT_TRUE(runUntil([&] { return result() && result()->alpha() >= 1; }, 4));
        runUntil([] { return false; }, more);
        return result();
    }
    std::vector<std::string> requests;
    bool listening = false;
};

}  // namespace

TEST_F(ResultTest, TheResultWaitsASecondAndAHalfWhileTheBarSlidesAway) {
    finishRound(TOURNAMENT, 12345);
    const auto& bar = scene->UI_TopBar;
    double top = bar->y();
    runUntil([] { return false; }, 0.48);
    EXPECT_EQ(bar->y(), top) << "the slide starts after half a second";
    runUntil([] { return false; }, 0.2);
    EXPECT_LT(bar->y(), top);
    // The waits add up to 0.48 + 0.2 + 0.8 = 1.48 seconds, just short of the second and a half.
    // The next 0.05 carries the total past it, to 1.53.
    runUntil([] { return false; }, 0.8);
    EXPECT_FALSE(result());
    EXPECT_EQ(postbacks->count("gameComplete"), 0);
    runUntil([] { return false; }, 0.05);
    ASSERT_TRUE(result());
    EXPECT_FALSE(bar->visible());
    // The bar ends exactly one bar height above the top edge, out of view.
    EXPECT_NEAR(bar->y(), -bar->height(), 1e-6);
    EXPECT_TRUE(scene->paused);
    EXPECT_EQ(result()->title()->text(), "SCORE: 12,345");
    EXPECT_EQ(MyPlayer::getInstance()->getGameScore(GAME), 12345);
    EXPECT_EQ(postbacks->count("gameComplete"), 1);
    EXPECT_DOUBLE_EQ(result()->displayTimeMs(), 3000000);
}

TEST_F(ResultTest, APauseBeforeTheResultHoldsItBackAndMenuDropsIt) {
    finishRound(TOURNAMENT, 50);
    runUntil([] { return false; }, 0.5);
    // The pause button slides away with the bar, but a tap still reaches it
    // in the first moments.
    scene->UI_TopBar->_closeButton->dispatchEvent(
        *std::make_shared<GameEvent>(GameEvent::BUTTON_TOUCH, rec()));
    auto settings = std::dynamic_pointer_cast<UIPopup_Settings>(scene->popupManager->activePopup());
    ASSERT_TRUE(settings);
    // Twice the whole delay passes here, so a wait that ignored the pause would have brought the
    // result up.
    runUntil([] { return false; }, 3);
    EXPECT_FALSE(result()) << "the wait stands while the popup shows";
    tap(*settings->resumeButton());
    ASSERT_TRUE(runUntil([&] { return !scene->paused; }, 2));
    // Half a second of the delay went by before the pause, which leaves one second. Nothing may
    // show after 0.95 of it, and the result must come within the next 0.1.
    runUntil([] { return false; }, 0.95);
    EXPECT_FALSE(result());
    EXPECT_TRUE(runUntil([&] { return result() != nullptr; }, 0.1));
    EXPECT_EQ(postbacks->count("gameComplete"), 1);

    // Another round, left through "Menu" during the wait.
    scene->removeFromParent();
    scene->dispose();
    // Clears the recorded requests so that the first entry below belongs to this second round.
    requests.clear();
    finishRound(TOURNAMENT, 50);
    runUntil([] { return false; }, 0.5);
    scene->UI_TopBar->_closeButton->dispatchEvent(
        *std::make_shared<GameEvent>(GameEvent::BUTTON_TOUCH, rec()));
    settings = std::dynamic_pointer_cast<UIPopup_Settings>(scene->popupManager->activePopup());
    ASSERT_TRUE(settings);
    runUntil([] { return false; }, 1);
    tap(*settings->menuButton());
    ASSERT_TRUE(runUntil([&] { return !requests.empty(); }, 2));
    EXPECT_EQ(requests.front(), "towerMenu/0");
    // The switch disposes the scene: the pending result goes with it.
    scene->removeFromParent();
    scene->dispose();
    // Longer than what was left of the delay, so a result that outlived its scene would have
    // raised the postback count to 2.
    runUntil([] { return false; }, 3);
    EXPECT_EQ(postbacks->count("gameComplete"), 1) << "only the first round's";
}

TEST_F(ResultTest, ATournamentResultHasAShiningLeaderboardThatAsksToSignIn) {
    // Without leaderboards available, the button is still shown and shines, but a tap brings up a
    // message.
    offlineGames->leaderboards = false;
    finishRound(TOURNAMENT, 12345);
    auto overlay = shownResult(0.1);
    ASSERT_TRUE(overlay);
    EXPECT_TRUE(overlay->leaderboardButton()->visible());
    EXPECT_TRUE(overlay->leaderboardButton()->shining());
    // Grown in, it stands at its own larger scale (give or take its swell).
    const double art = overlay->leaderboardButton()->img()->width();
    // The width on the overlay divided by the width of the art gives the scale. It may lie between
    // 1.3 and 1.3 * 1.03 = 1.339, depending on the moment in the swell.
    const double shown = overlay->leaderboardButton()->getBounds(overlay.get()).width / art;
    EXPECT_GE(shown, 1.3 - 1e-9);
    EXPECT_LE(shown, 1.3 * 1.03 + 1e-9);
    // One button draws the eye at a time: the leaderboard here, the close button in practice,
    // where the leaderboard is hidden.
    EXPECT_FALSE(overlay->closeButton()->shining());
    tap(*overlay->leaderboardButton());
    auto message = std::dynamic_pointer_cast<UIPopup_Message>(scene->popupManager->activePopup());
    ASSERT_TRUE(message);
    auto title = std::dynamic_pointer_cast<UILabel>(message->header());
    ASSERT_TRUE(title);
    EXPECT_EQ(title->text(), "Leaderboards");
    EXPECT_EQ(result(), overlay) << "the overlay stays";
}

TEST_F(ResultTest, ShareSendsTheLinkAndTheScoreAndPracticeHasNoLeaderboard) {
    finishRound(PRACTICE, 0);
    auto overlay = shownResult();
    ASSERT_TRUE(overlay);
    EXPECT_EQ(overlay->title()->text(), "WELL DONE!");
    EXPECT_FALSE(overlay->leaderboardButton()->visible());
    EXPECT_TRUE(overlay->closeButton()->shining());
    tap(*overlay->shareButton());
    // Stops the test when nothing was shared, since back() on an empty list is undefined.
    ASSERT_FALSE(Device::shared().empty());
    EXPECT_EQ(Device::shared().back(),
              "Dare to beat my score? I just scored 0 points in Stack Tower! Try to beat me ;) "
              "https://links.example.invalid/tower");
    // Practice ends without a completion postback, unlike a tournament round.
    EXPECT_EQ(postbacks->count("gameComplete"), 0);
}

TEST_F(ResultTest, CloseAndReplayWakeAfterTwoSecondsAndTheFirstTapDecides) {
    struct Row {
        bool replay;
        const char* scene;
    } rows[] = {{false, "gameSelect/0"}, {true, "towerGame/3"}};
    for (const Row& r : rows) {
        // The first pass has no scene yet. The second has to take down the round left by the first
        // before it enters another.
        if (scene) {
            scene->removeFromParent();
            scene->dispose();
        }
        requests.clear();
        finishRound(TOURNAMENT, 10);
        // Half a second after the overlay is fully opaque its buttons still ignore taps. The 0.6
        // seconds added below take it past the point where they wake.
        auto overlay = shownResult(0.5);
        ASSERT_TRUE(overlay);
        const auto& button = r.replay ? overlay->replayButton() : overlay->closeButton();
        tap(*button);
        EXPECT_TRUE(requests.empty()) << "still fading in";
        runUntil([] { return false; }, 0.6);
        tap(*button);
        // These two taps come after the choice has been made. Exactly one request must remain,
        // whichever button was tapped first.
        tap(*overlay->closeButton());
        tap(*overlay->replayButton());
        EXPECT_EQ(requests, std::vector<std::string>{r.scene});
    }
}

TEST_F(ResultTest, TheOverlayGoesAtOnceWhenItsTimeIsUpAndCompletesHalfASecondLater) {
    finishRound(PRACTICE, 0);
    auto overlay = shownResult();
    ASSERT_TRUE(overlay);
    // Hiding has two stages: the overlay is invisible at once, but the scene hears of its
    // completion half a second later, checked at 0.45 and 0.55 seconds.
    overlay->hide();
    EXPECT_FALSE(overlay->visible());
    runUntil([] { return false; }, 0.45);
    EXPECT_EQ(scene->completions, 0);
    runUntil([] { return false; }, 0.1);
    EXPECT_EQ(scene->completions, 1);
    EXPECT_TRUE(overlay->isDisposed());
    // The overlay had kept the scene paused, and its removal releases that pause because no other
    // popup needs it.
    EXPECT_FALSE(scene->paused) << "nothing else shows";
}

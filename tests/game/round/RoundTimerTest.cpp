/*
 * Checks the top bar's timer and pause button through the counter's text, the ring's ratio, the
 * sounds played and the popups opened. Most tests enter a mode, set the timer's model to a chosen
 * second, run frames and then compare the model with what its view shows. Waits run slightly over
 * a second where a tick has to land and slightly under where it must not.
 */
#include <gtest/gtest.h>

#include "game/hub/UIPopup_Settings.h"
#include "game/round/RoundFixture.h"
#include "model/database/GameDatabase.h"
#include "platform/runtime/SoundManager.h"

using namespace zu;
using namespace zu::test;

namespace {

// A running total that earlier tests may have raised, so callers take a reading first and compare
// the difference.
int plays(const std::string& sound) {
    return SoundManager::instance().playCount(sound);
}

// These helpers read through the scene, so enter() has to come first. view() is what the player
// sees, while the inherited timer() is the model that counts.
class RoundTimerTest : public RoundTest {
  protected:
    const UITimerPtr& view() const { return scene->UI_TopBar->timer; }
    std::string shown() const { return view()->counter()->text(); }
    // The share of the round that is gone: 0 at 30 of 30 seconds, 0.5 at 15.
    double ring() const { return view()->wedge()->ratio(); }
};

}  // namespace

TEST_F(RoundTimerTest, TheBarSpansTheStageWithThePauseButtonLeftAndTheTimerRight) {
    enter(TOURNAMENT);
    const auto& bar = scene->UI_TopBar;
    EXPECT_EQ(bar->name(), "UI_Top");
    Rectangle b = bar->getBounds(nullptr);
    EXPECT_NEAR(b.width, 1200, 0.5);
    EXPECT_NEAR(b.y, 0, 2) << "the timer stands a unit above the band";
    Rectangle pause = bar->_closeButton->getBounds(bar.get());
    EXPECT_NEAR(pause.x, UITopBar_Game::INSET, 0.5);
    EXPECT_NEAR(pause.y + pause.height / 2, UITopBar_Game::HEIGHT / 2, 0.5);
    Rectangle timer = view()->getBounds(bar.get());
    EXPECT_NEAR(timer.right(), UITopBar_Game::WIDTH - UITopBar_Game::INSET, 0.5);
    EXPECT_EQ(view()->parent(), bar.get());
}

TEST_F(RoundTimerTest, TheRoundTimeStandsUntilTheCountdownEndsAndThenCountsDown) {
    enter(TOURNAMENT);
    // Still inside the countdown, so the model must not have lost a second yet.
    runUntil([] { return false; }, 3.4);
    EXPECT_EQ(shown(), "30");
    EXPECT_EQ(ring(), 0);
    EXPECT_EQ(timer()->time(), 30);
    startPlay();
    runUntil([] { return false; }, 1.02);
    EXPECT_EQ(shown(), "29");
    // Half the round gone shows half the ring, once its turn has ended.
    timer()->setRunning(false);
    timer()->setTime(15);
    runUntil([] { return false; }, 1.05);
    EXPECT_EQ(shown(), "15");
    EXPECT_NEAR(ring(), 0.5, 1e-9);
}

TEST_F(RoundTimerTest, TheLastFiveSecondsTickAndShineAndZeroEndsTheRound) {
    enter(TOURNAMENT);
    startPlay();
    // Each row: the time left after one more second, and what it sounds.
    struct Row {
        // ticks and shorts are totals since the readings below, not sounds of that one second: the
        // long tick comes once, at 5, while the short one adds up from 1 at 5 to 5 at 1.
        int left, ticks, shorts;
        bool shine;
    } rows[] = {{6, 0, 0, false}, {5, 1, 1, true}, {4, 1, 2, true},
                {3, 1, 3, true},  {2, 1, 4, true}, {1, 1, 5, true}};
    // One above the first row, so the row for 6 proves that nothing sounds or shines before 5.
    timer()->setTime(7);
    int tick0 = plays("tick"), short0 = plays("tick_short");
    for (const Row& r : rows) {
        runUntil([&] { return timer()->time() <= r.left; }, 1.1);
        EXPECT_EQ(shown(), std::to_string(r.left));
        EXPECT_EQ(plays("tick") - tick0, r.ticks) << r.left;
        EXPECT_EQ(plays("tick_short") - short0, r.shorts) << r.left;
        EXPECT_EQ(view()->shining(), r.shine) << r.left;
    }
    ASSERT_TRUE(runUntil([&] { return scene->timeUps == 1; }, 1.1));
    EXPECT_EQ(shown(), "0");
    EXPECT_FALSE(view()->shining()) << "the stop ends the shine";
    EXPECT_FALSE(timer()->running());
    // A further second shows that the end is reported once and not again at each tick.
    runUntil([] { return false; }, 1);
    EXPECT_EQ(scene->timeUps, 1);
}

TEST_F(RoundTimerTest, APenaltyPastFiveSkipsTheLongTick) {
    enter(TOURNAMENT);
    startPlay();
    timer()->setTime(7);
    // Lets the view take in 7 before the readings, so what follows is due to the jump alone.
    harness.frame();
    int tick0 = plays("tick"), short0 = plays("tick_short");
    // Goes from 7 to 2 without passing 5, the one second that has the long tick. Shining must
    // still start, as it depends on being within the last seconds and not on having met 5.
    timer()->setTime(2);
    harness.frame();
    EXPECT_EQ(shown(), "2");
    runUntil([&] { return timer()->time() <= 1; }, 1.1);
    EXPECT_EQ(plays("tick"), tick0);
    EXPECT_EQ(plays("tick_short"), short0 + 1);
    EXPECT_TRUE(view()->shining());
}

TEST_F(RoundTimerTest, APauseHoldsTheCounterAndTheRingAndTimeAddedShowsOnResume) {
    enter(TOURNAMENT);
    startPlay();
    timer()->setTime(1);
    ASSERT_TRUE(runUntil([&] { return scene->timeUps == 1; }, 1.1));
    // The offer pauses the scene at once: the ring's last turn stands still
    // and so does the time added until play resumes.
    ASSERT_TRUE(scene->paused);
    EXPECT_EQ(shown(), "0");
    double frozen = ring();
    // The ring has not finished its turn to the end, which proves that the pause caught it midway.
    EXPECT_LT(frozen, 1);
    auto popup = shownOffer();
    EXPECT_EQ(ring(), frozen);
    ASSERT_TRUE(popup);
    tap(*popup->watchButton());
    ASSERT_TRUE(ads->answer(AdsSdk::Outcome::Granted));
    ASSERT_TRUE(runUntil([&] { return timer()->time() == 30; }, 3));
    // The counter follows the model even during the pause; only the ring waits for play to resume.
    EXPECT_EQ(shown(), "30");
    EXPECT_EQ(ring(), frozen);
    ASSERT_TRUE(runUntil([&] { return !scene->paused; }, 5));
    // Less than a second, so the counter still reads 30, yet long enough for the ring to turn
    // back.
    runUntil([] { return false; }, 0.9);
    EXPECT_EQ(shown(), "30");
    EXPECT_NEAR(ring(), 0, 0.01) << "a 30 s round with 30 s given back";
}

TEST_F(RoundTimerTest, InPracticeThereIsNoTimerAndItGoesWithTheBar) {
    enter(PRACTICE);
    EXPECT_TRUE(scene->playing) << "no countdown";
    EXPECT_EQ(view()->parent(), nullptr);
    EXPECT_EQ(scene->overlayManager->numChildren(), 0);
    // Started by hand, since practice has no countdown to do it. Even then the time must stay at
    // 30.
    view()->start();
    runUntil([] { return false; }, 2);
    EXPECT_EQ(timer()->time(), 30) << "a practice timer never counts";
    // Both are held here so that they outlive the bar's disposal and can still be asked about it.
    std::shared_ptr<Timeout> model = timer();
    UITimerPtr timerView = view();
    scene->UI_TopBar->dispose();
    EXPECT_TRUE(timerView->isDisposed());
    EXPECT_TRUE(model->isDisposed());
    // A connection left behind would keep the round's table tied to a countdown that is gone.
    EXPECT_EQ(GameDatabase::getInstance()
                  ->getData(Timeout::tableName(UITimer::NAME))
                  ->getNumConnections(),
              0)
        << "its countdown left the round's table";
}

TEST_F(RoundTimerTest, ADisabledPauseButtonIsGreyAndDeaf) {
    enter(PRACTICE);
    auto& button = scene->UI_TopBar->_closeButton;
    int taps = 0;
    button->addEventListener(GameEvent::BUTTON_TOUCH, [&](Event&) { ++taps; });
    tap(*button);
    EXPECT_EQ(taps, 1);
    scene->UI_TopBar->disablePauseButton();
    // The listener is still attached, so an unchanged count shows that the button itself ignores
    // the tap.
    tap(*button);
    EXPECT_EQ(taps, 1);
    EXPECT_FALSE(button->touchable());
    EXPECT_NE(button->filter(), nullptr) << "greyed";
}

// However fast the taps come, the pause button opens one popup, and
// "Resume" leaves the round playing with none behind it.
TEST_F(RoundTimerTest, FastTapsOnThePauseButtonOpenOneSettingsPopup) {
    struct Case {
        const char* what;
        // Times alternate between press and lift: {0, 10, 60, 90} presses at 0, lifts at 10,
        // presses again at 60 and lifts at 90.
        std::vector<double> pressThenLiftMs;
    };
    const Case cases[] = {
        {"a double tap 80 ms apart", {0, 0, 80, 80}},
        {"a second press held over the first tap's landing", {0, 10, 60, 90}},
    };
    enter(PRACTICE);
    // Both cases share one scene, so each has to leave it without a popup and unpaused for the
    // next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        harness.presses(*scene->UI_TopBar->_closeButton, c.pressThenLiftMs);
        runUntil([] { return false; }, 1.2);
        auto settings =
            std::dynamic_pointer_cast<UIPopup_Settings>(scene->popupManager->activePopup());
        ASSERT_TRUE(settings);
        // A second popup would not be the active one but would wait in this queue.
        EXPECT_TRUE(scene->popupManager->queue().empty());
        tap(*settings->resumeButton());
        runUntil([] { return false; }, 1.5);
        EXPECT_FALSE(scene->popupManager->activePopup());
        EXPECT_FALSE(scene->paused);
    }
}

TEST_F(RoundTimerTest, ThePauseButtonOpensTheSettingsAndTheTimerWaitsForResume) {
    enter(TOURNAMENT);
    startPlay();
    tap(*scene->UI_TopBar->_closeButton);
    auto settings = std::dynamic_pointer_cast<UIPopup_Settings>(scene->popupManager->activePopup());
    ASSERT_TRUE(settings);
    double left = timer()->time();
    runUntil([] { return false; }, 3);
    EXPECT_EQ(timer()->time(), left);
    // The cast drops the decimals that to_string() writes for a double, which the counter does not
    // show.
    EXPECT_EQ(shown(), std::to_string(static_cast<int>(left)));
    tap(*settings->resumeButton());
    ASSERT_TRUE(runUntil([&] { return !scene->paused; }, 2));
    // Just over one second, so exactly one tick is taken from the time held during the pause.
    runUntil([] { return false; }, 1.02);
    EXPECT_EQ(timer()->time(), left - 1);
}

/*
 * Checks the count from three to one that holds a tournament round before play. The tests step
 * simulated time around each change and compare the counter's text, the tick sounds, the pause and
 * the round's clock. They also cover what may overlap the count: taps on the pause button, a
 * dialog queued meanwhile and the reset of the tap measurement. Practice rounds serve as the
 * contrast, since they start playing at once.
 */
#include <gtest/gtest.h>

#include "game/round/RoundFixture.h"
#include "game/round/UICountdown.h"
#include "platform/runtime/SoundManager.h"
#include "services/wrappers/Cheating.h"
#include "view/popups/UIPopup_Message.h"
#include "view/widgets/UILabel.h"

using namespace zu;
using namespace zu::test;

namespace {

// The play count belongs to a shared SoundManager and carries on between rounds, so tests note it
// first and compare differences.
int shorts() {
    return SoundManager::instance().playCount("tick_short");
}

class CountdownTest : public RoundTest {
  protected:
    std::shared_ptr<UICountdown> countdown() const {
        // The countdown is looked up among the overlay manager's children by type. Null means that
        // none is there, which is what a practice round expects.
        for (int i = 0; i < scene->overlayManager->numChildren(); ++i)
            if (auto c = std::dynamic_pointer_cast<UICountdown>(
                    scene->overlayManager->getChildAt(i)->shared_from_this()))
                return c;
        return nullptr;
    }
};

}  // namespace

TEST_F(CountdownTest, ThreeTwoOneOverThreeAndAHalfSecondsThenPlay) {
    int short0 = shorts();
    enter(TOURNAMENT);
    // The scene reached the stage in the last frame: the countdown is there.
    auto c = countdown();
    ASSERT_TRUE(c);
    EXPECT_TRUE(scene->paused);
    EXPECT_LT(c->alpha(), 0.1);

    // Each row: seconds from the countdown's appearance, then what shows.
    struct Row {
        // The times lie 0.05 seconds on either side of the changes at 0.5, 1.5, 2.5 and 3.5, so a
        // change that is early or late by more than that fails a row.
        double at;
        const char* counter;
        int shorts;
        bool playing;
    } rows[] = {{0.45, "3", 0, false}, {0.55, "3", 0, false}, {1.45, "3", 0, false},
                {1.55, "2", 1, false}, {2.45, "2", 1, false}, {2.55, "1", 2, false},
                {3.45, "1", 2, false}, {3.55, "", 3, true}};
    // One frame has already passed since the countdown appeared, so the first wait is 0.45 less
    // that step.
    double now = SceneHarness::STEP;
    for (const Row& r : rows) {
        runUntil([] { return false; }, r.at - now);
        now = r.at;
        // The last row is used for its time alone. By then the scene is playing, and the checks
        // after the loop take over.
        if (r.playing) break;
        EXPECT_EQ(c->counter()->text(), r.counter) << r.at;
        EXPECT_EQ(shorts() - short0, r.shorts) << r.at;
        EXPECT_TRUE(scene->paused) << r.at;
        EXPECT_EQ(timer()->time(), 30) << "the round's time stands during the count";
        EXPECT_FALSE(scene->playing);
    }
    EXPECT_NEAR(c->alpha(), 1, 1e-9);
    EXPECT_TRUE(scene->playing);
    EXPECT_FALSE(scene->paused);
    EXPECT_EQ(shorts() - short0, 3) << "the third as it leaves";
    EXPECT_EQ(c->parent(), nullptr);
    harness.frame();
    EXPECT_TRUE(c->isDisposed()) << "torn down once its own update is over";
    EXPECT_TRUE(timer()->running());
    runUntil([] { return false; }, 1);
    EXPECT_EQ(timer()->time(), 29);
}

TEST_F(CountdownTest, TouchesDuringTheCountReachNeitherTheGameNorThePauseButton) {
    enter(TOURNAMENT);
    int taps = 0;
    auto& pause = scene->UI_TopBar->_closeButton;
    pause->addEventListener(GameEvent::BUTTON_TOUCH, [&](Event&) { ++taps; });
    runUntil([] { return false; }, 1);
    tap(*pause);
    runUntil([] { return false; }, 0.2);
    EXPECT_EQ(taps, 0);
    startPlay();
    tap(*pause);
    // The same tap now arrives, which shows that the earlier zero came from the countdown and not
    // from a tap that missed the button.
    EXPECT_EQ(taps, 1);
}

TEST_F(CountdownTest, TheEndLeavesTheScenePausedUnderADialogThatCameUpMeanwhile) {
    enter(TOURNAMENT);
    runUntil([] { return false; }, 1);
    auto message = GameObject::create<UIPopup_Message>(
        scene, GameObject::create<UILabel>(0, 0, "Hello"), "News", "OK", UIPopup::Color{});
    scene->popupManager->queuePopup(message);
    startPlay();
    EXPECT_TRUE(scene->paused) << "the dialog still shows";
    // The count is over, yet two more seconds leave the clock at 30 because the dialog keeps the
    // scene paused.
    runUntil([] { return false; }, 2);
    EXPECT_EQ(timer()->time(), 30);
    message->hide(false);
    EXPECT_FALSE(scene->paused);
    // Slightly more than a second, so that the clock's step to 29 falls inside the wait.
    runUntil([] { return false; }, 1.02);
    EXPECT_EQ(timer()->time(), 29);
}

TEST_F(CountdownTest, TheCountStartsTheTapMeasurementAndPracticeHasNoCount) {
    Cheating::taps = 7;
    enter(TOURNAMENT);
    // Three seconds is still within the count of three and a half, so the old value must stand.
    runUntil([] { return false; }, 3);
    EXPECT_EQ(Cheating::taps, 7);
    startPlay();
    EXPECT_EQ(Cheating::taps, 0) << "reset as play begins";
    scene->removeFromParent();
    scene->dispose();

    int short0 = shorts();
    enter(PRACTICE);
    EXPECT_FALSE(countdown());
    EXPECT_TRUE(scene->playing);
    EXPECT_FALSE(scene->paused);
    EXPECT_EQ(shorts(), short0);
}

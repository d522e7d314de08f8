/*
 * Checks the offer of extra time that follows a death in a tournament round, from the death to
 * either resumed play or the final result. A test dies with a chosen time left, waits for the
 * offer, taps a button and, when an ad was asked for, supplies the ad's answer itself. The answer
 * leads to a time credit, a failure dialog or a refusal. Frames move only when the harness runs
 * them, so each wait is simulated time, and an ad can be answered only after the watch button was
 * tapped.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/round/RoundFixture.h"
#include "view/overlays/RewardOverlay.h"
#include "view/popups/UIPopup_Dialog.h"
#include "view/widgets/UILabel.h"

using namespace zu;
using namespace zu::test;

namespace {

// The labels of a view's subtree, in display order.
void collectTexts(const DisplayObject& d, std::vector<std::string>& out) {
    // The two checks are independent, so a label that is itself a container is recorded first and
    // then searched as well.
    if (auto* label = dynamic_cast<const UILabel*>(&d)) out.push_back(label->text());
    if (auto* c = dynamic_cast<const DisplayObjectContainer*>(&d))
        for (int i = 0; i < c->numChildren(); ++i) collectTexts(*c->getChildAt(i), out);
}

class AddTimeTest : public RoundTest {
  protected:
    // Play has to be running before the clock is set. The frame that follows runs with the new
    // time in place, and the death comes after it.
    void dieWith(int timeLeft) {
        enter(TOURNAMENT);
        startPlay();
        timer()->setTime(timeLeft);
        harness.frame();
        scene->die();
    }
    std::shared_ptr<UIPopup_Dialog> failure() {
        // The outcome of this wait is ignored: if no dialog shows within 3 seconds the method
        // still returns whatever dialog() finds, possibly null, so callers assert on it.
        runUntil(
            [&] {
                auto d = dialog();
                return d && d->isShown();
            },
            3);
        // A condition that is never true turns runUntil into a plain wait of the given length. The
        // tests use this form throughout.
        runUntil([] { return false; }, 0.2);
        return dialog();
    }
    std::shared_ptr<UIPopup_Dialog> dialog() const {
        // The cast gives null both when nothing is active and when the active popup is of another
        // kind, such as the offer itself.
        return std::dynamic_pointer_cast<UIPopup_Dialog>(scene->popupManager->activePopup());
    }
    std::shared_ptr<RewardOverlay> reward() const {
        return std::dynamic_pointer_cast<RewardOverlay>(scene->overlayManager->activePopup());
    }
};

}  // namespace

TEST_F(AddTimeTest, TheOfferHasTwoButtonsAndNoCloseButton) {
    dieWith(12);
    auto popup = shownOffer();
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->name(), "time");
    EXPECT_FALSE(popup->closeButton()->visible());
    EXPECT_TRUE(popup->watchButton()->shining());
    Rectangle watch = popup->watchButton()->getBounds(nullptr);
    Rectangle deny = popup->denyButton()->getBounds(nullptr);
    Rectangle panel = popup->panel()->getBounds(nullptr);
    EXPECT_LT(watch.bottom(), deny.y) << "Watch ad above No, thanks";
    EXPECT_LE(deny.bottom(), panel.bottom());
    EXPECT_GE(panel.x, 0);
    EXPECT_LE(panel.right(), 1200);
    // A tap on the backdrop does nothing.
    harness.stage.fingers.tap(20, 20);
    runUntil([] { return false; }, 1);
    EXPECT_EQ(offer(), popup);
    // The extension is taken off when the offer is made, not when it is accepted: the counter
    // stands at 2 while the text of a first offer still says 3 are left.
    EXPECT_EQ(scene->timeExtensions, 2);
}

TEST_F(AddTimeTest, AGrantWith12sLeftShowsPlus18sThenPlayResumesWith30) {
    dieWith(12);
    auto popup = shownOffer();
    ASSERT_TRUE(popup);
    tap(*popup->watchButton());
    ASSERT_TRUE(ads->answer(AdsSdk::Outcome::Granted));
    ASSERT_TRUE(reward());
    std::vector<std::string> texts;
    collectTexts(*reward(), texts);
    // The overlay names the time added, not the new total: 30 - 12 = 18.
    EXPECT_NE(std::find(texts.begin(), texts.end(), "+18s"), texts.end());
    runUntil([] { return false; }, 1.1);
    EXPECT_EQ(timer()->time(), 30) << "credited once the content has grown in";
    EXPECT_FALSE(scene->playing) << "accept waits for the overlay to go";
    EXPECT_TRUE(scene->paused);
    // The credit and the resumption are separate steps: the clock already reads 30 while the scene
    // is still paused, and play starts later, when the overlay has left.
    ASSERT_TRUE(runUntil([&] { return scene->playing; }, 2.5));
    EXPECT_EQ(scene->revives, 1);
    harness.frame();
    EXPECT_FALSE(scene->paused);
    EXPECT_TRUE(popup->isDisposed());
}

TEST_F(AddTimeTest, AGrantWith40sLeftGivesNoTimeAndPlayResumesWhenThePopupHasGone) {
    dieWith(25);
    // Moving the clock after the death separates the two possible sources of the top-up. Worked
    // out from the current 40 it would be nothing; worked out from the 25 at the death it is 5.
    timer()->setTime(40);
    auto popup = shownOffer();
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->offerText()->textField()->text(),
              "You died! Get extra life & recharge time to 30 seconds by watching an ad! 3 "
              "extensions left.")
        << "the time left is the one at the death";
    tap(*popup->watchButton());
    ASSERT_TRUE(ads->answer(AdsSdk::Outcome::Granted));
    // 30 - 25 = 5 seconds more on top of the 40 set meanwhile.
    ASSERT_TRUE(runUntil([&] { return scene->playing && !scene->paused; }, 5));
    EXPECT_EQ(timer()->time(), 45);

    scene->removeFromParent();
    scene->dispose();
    // With 40 seconds at the death the round is already above 30, so there is nothing to add and
    // the clock must not be cut down to 30. No reward overlay is shown either.
    dieWith(40);
    popup = shownOffer();
    ASSERT_TRUE(popup);
    tap(*popup->watchButton());
    ASSERT_TRUE(ads->answer(AdsSdk::Outcome::Granted));
    // No frame runs between the ad's answer and this check, so the acceptance has to happen inside
    // the answer itself. The pause lasts until the popup is gone.
    EXPECT_TRUE(scene->playing) << "accepted while the popup still shows";
    EXPECT_FALSE(reward());
    ASSERT_TRUE(runUntil([&] { return !scene->paused; }, 1));
    EXPECT_EQ(timer()->time(), 40);
}

TEST_F(AddTimeTest, TryAgainOffersTheSameCountAndAcceptingCountsAsTheSameExtension) {
    dieWith(12);
    auto popup = shownOffer();
    ASSERT_TRUE(popup);
    const std::string text = popup->offerText()->textField()->text();
    // With no ad ready, the tap leads to the failure dialog without an answer from the test.
    ads->ready = false;
    tap(*popup->watchButton());
    auto d = failure();
    ASSERT_TRUE(d);
    tap(*d->acceptButton());  // "Try again"
    ads->ready = true;
    auto again = shownOffer();
    ASSERT_TRUE(again);
    // Trying again builds a new popup. The text, the counter and the single offer event show that
    // it is still the same extension, not a second one.
    EXPECT_NE(again, popup);
    EXPECT_EQ(again->offerText()->textField()->text(), text);
    EXPECT_EQ(scene->timeExtensions, 2);
    EXPECT_EQ(count("time_extension_offer"), 1);
    tap(*again->watchButton());
    ASSERT_TRUE(ads->answer(AdsSdk::Outcome::Granted));
    ASSERT_TRUE(runUntil([&] { return scene->playing; }, 5));
    ASSERT_TRUE(last("time_extension_accept"));
    EXPECT_EQ(last("time_extension_accept")->params.get("id").toNumber(), 1);
}

TEST_F(AddTimeTest, ClosingTheAdFailureDialogGivesUp) {
    dieWith(12);
    auto popup = shownOffer();
    ASSERT_TRUE(popup);
    tap(*popup->watchButton());
    // This failure comes after the ad was requested, unlike an ad that was not ready at the tap.
    // Both lead to the same kind of dialog.
    ASSERT_TRUE(ads->answer(AdsSdk::Outcome::Unavailable));
    auto d = failure();
    ASSERT_TRUE(d);
    tap(*d->closeButton());
    ASSERT_TRUE(runUntil([&] { return result() != nullptr; }, 3));
    // Closing the dialog is counted as a refusal, and the round finishes once.
    EXPECT_EQ(count("time_extension_deny"), 1);
    EXPECT_EQ(count("level_finish"), 1);
}

TEST_F(AddTimeTest, AnAnswerAfterTheSceneHasGoneChangesNothing) {
    dieWith(12);
    auto popup = shownOffer();
    ASSERT_TRUE(popup);
    tap(*popup->watchButton());
    scene->removeFromParent();
    scene->dispose();
    // The fixture's own reference is dropped too, so the ad's pending callback is answered when
    // the test no longer holds the scene.
    scene.reset();
    ASSERT_TRUE(ads->answer(AdsSdk::Outcome::Granted));
    // Three seconds leave room for a delayed resumption or result to show itself before the counts
    // are read.
    runUntil([] { return false; }, 3);
    EXPECT_EQ(count("time_extension_accept"), 0);
    EXPECT_EQ(count("level_finish"), 0);
    EXPECT_EQ(postbacks->count("gameComplete"), 0);
}

/*
 * Plays presses, lifts and taps on the button widgets with simulated fingers and a clock moved by
 * hand. Touches go in through stage.fingers, the buttons answer with BUTTON_TOUCH, and the
 * listener added by place() stores the event's target in taps for the tests to count. UIButton
 * sends its tap from a timer 75 ms after the lift, so wait() has to move the time on first;
 * UICustomButton sends it during the lift.
 */
#include <gtest/gtest.h>

#include "base/time/Clock.h"
#include "base/time/Timers.h"
#include "base/time/Tweener.h"
#include "support/view/StageHarness.h"
#include "support/view/WidgetKit.h"
#include "view/widgets/UIButton.h"
#include "view/widgets/UICustomButton.h"
#include "view/widgets/UINotificationButton.h"
#include "view/widgets/UISounds.h"

using namespace zu;

namespace {

class UIButtonTest : public ::testing::Test {
  protected:
    // Runs before the fixture's members are destroyed, so a timer or tween left over from a test
    // cannot fire into them or into the next test.
    void TearDown() override {
        Tweener::killAll();
        Timers::clearAll();
    }

    // Real time and the tween library move together, as in a frame.
    void wait(double ms) {
        // The clock moves first, so that runDue() sees the new time. The tween library counts in
        // seconds: 75 ms becomes 0.075.
        wall->advance(ms);
        Timers::runDue();
        Tweener::advanceTime(ms / 1000);
    }

    // Keeps the button's own type for the caller. The buttons all go to (600, 800), where the
    // tests press, so one placed later lies over an earlier one.
    template <class B>
    std::shared_ptr<B> place(std::shared_ptr<B> button) {
        button->setPosition(600, 800);
        stage.stage->addChild(button);
        button->addEventListener(GameEvent::BUTTON_TOUCH, [this](Event& e) {
            GameEvent::deliver(e, [this](GameEvent& ge) {
                taps.push_back(ge.result()->get("target").asObject());
            });
        });
        return button;
    }
    UIButtonPtr button(const std::string& caption = "") {
        return place(GameObject::create<UIButton>(kit.assets, "ui_core", "button_basic",
                                                  "button_pressed", caption));
    }

    // Members are built in this order and destroyed in reverse: wall must exist before scopedClock
    // takes it, and the fake clock is in place before kit and stage are built and outlasts them.
    std::shared_ptr<FakeWallClock> wall = std::make_shared<FakeWallClock>();
    ScopedWallClock scopedClock{wall};
    test::WidgetKit kit;
    test::StageHarness stage;
    std::vector<ObjectPtr> taps;
};

TEST_F(UIButtonTest, APressShrinksByAStepAndTheTapComes75MsAfterTheLift) {
    auto b = button();
    // The pivot is the centre: the button sits centred on its position.
    EXPECT_EQ(b->getBounds(nullptr), (Rectangle{500, 750, 200, 100}));
    // A resting scale other than 1 tells a fixed step from a factor: 1.2 - 0.1 is 1.1, while 1.2 *
    // 0.9 would be 1.08.
    b->setScale(1.2);
    // The count may already hold plays from earlier presses, so the checks compare with this
    // starting value.
    int clicks = test::WidgetKit::plays(UISounds::CLICK_POP);

    stage.fingers.press(600, 800);
    EXPECT_EQ(test::WidgetKit::plays(UISounds::CLICK_POP), clicks + 1);
    EXPECT_DOUBLE_EQ(b->scaleX(), 1.1);  // an absolute step
    EXPECT_DOUBLE_EQ(b->lastScale(), 1.2);
    EXPECT_EQ(b->backgroundImage()->texture(),
              kit.assets->getTextureAtlas("ui_core")->getTexture("button_pressed"));

    stage.fingers.release(600, 800);
    EXPECT_EQ(b->backgroundImage()->texture(),
              kit.assets->getTextureAtlas("ui_core")->getTexture("button_basic"));
    // The waits add up from the lift: at 50 ms the tap is still due and the scale on its way, at
    // 75 ms the tap comes, and at 100 ms the scale is back at 1.2.
    wait(50);
    EXPECT_TRUE(taps.empty());
    EXPECT_GT(b->scaleX(), 1.1);  // easing back over 0.1 s
    wait(25);
    ASSERT_EQ(taps.size(), 1u);
    EXPECT_EQ(taps[0], b);
    wait(25);
    EXPECT_DOUBLE_EQ(b->scaleX(), 1.2);
    EXPECT_EQ(test::WidgetKit::plays(UISounds::CLICK_POP), clicks + 1);
}

TEST_F(UIButtonTest, AFingerThatSlidesOffStillTapsOnceAtTheLift) {
    auto b = button();
    stage.fingers.press(600, 800);
    // Far outside the art, which covers 500 to 700 by 750 to 850. The button keeps following the
    // finger that pressed it, so the lift out there still counts.
    stage.fingers.move(50, 50);
    EXPECT_DOUBLE_EQ(b->scaleX(), 0.9);  // the press look stays
    stage.fingers.release(50, 50);
    wait(75);
    EXPECT_EQ(taps.size(), 1u);
}

TEST_F(UIButtonTest, ADisabledButtonGivesNoSoundNoPressLookAndNoTap) {
    auto b = button();
    b->desaturate();
    // Greying and touchability are set separately, so both are switched here and both undone
    // below.
    b->setTouchable(false);
    int clicks = test::WidgetKit::plays(UISounds::CLICK_POP);
    stage.fingers.tap(600, 800);
    wait(200);
    EXPECT_TRUE(taps.empty());
    EXPECT_EQ(test::WidgetKit::plays(UISounds::CLICK_POP), clicks);
    EXPECT_DOUBLE_EQ(b->scaleX(), 1);
    EXPECT_EQ(b->backgroundImage()->texture(),
              kit.assets->getTextureAtlas("ui_core")->getTexture("button_basic"));
    // Enabled again, it works.
    b->saturate();
    b->setTouchable(true);
    EXPECT_EQ(b->filter(), nullptr);
    stage.fingers.tap(600, 800);
    wait(75);
    EXPECT_EQ(taps.size(), 1u);
}

TEST_F(UIButtonTest, LiftsWithinTheWaitMakeOneTap75MsAfterTheLast) {
    auto b = button();
    stage.fingers.tap(600, 800);
    // Lifts fall at 0, 40 and 80 ms, and each starts the wait anew, so the one tap is due at 155
    // ms. A timer kept from the first lift would fire at 75 ms, before the third.
    for (int i = 0; i < 2; ++i) {
        wait(40);
        stage.fingers.tap(600, 800);
    }
    wait(70);
    EXPECT_TRUE(taps.empty());
    wait(5);
    EXPECT_EQ(taps.size(), 1u) << "75 ms after the last lift";
    wait(200);
    EXPECT_EQ(taps.size(), 1u);
    // Apart by more than the wait, two lifts are two taps.
    stage.fingers.tap(600, 800);
    wait(80);
    stage.fingers.tap(600, 800);
    wait(80);
    EXPECT_EQ(taps.size(), 3u);
    // Disposed after a second lift, the button taps no one at all.
    stage.fingers.tap(600, 800);
    wait(40);
    stage.fingers.tap(600, 800);
    b->removeFromParent(true);
    // Counts every waiting timer, so it would also show one that the second lift replaced but left
    // running.
    EXPECT_EQ(Timers::pending(), 0u) << "no tap is left waiting";
    wait(200);
    EXPECT_EQ(taps.size(), 3u);
}

TEST_F(UIButtonTest, AButtonDisposedDuringTheWaitTapsNoOne) {
    auto b = button();
    stage.fingers.tap(600, 800);
    b->removeFromParent(true);
    wait(100);
    EXPECT_TRUE(taps.empty());
    // Dropped altogether, too.
    auto gone = button();
    stage.fingers.tap(600, 800);
    gone->removeFromParent(true);
    // Drops the test's own handle while the tap would still be due, so a timer holding a bare
    // pointer to the button would reach freed memory.
    gone.reset();
    wait(100);
    EXPECT_TRUE(taps.empty());
}

TEST_F(UIButtonTest, ATapThatDisposesItsButtonIsSafe) {
    // A close button's tap hides and disposes its popup, button and all.
    auto custom = place(
        GameObject::create<UICustomButton>(kit.assets, "ui_core", "button_basic", "button_basic"));
    // Added after the listener from place(), so the tap is recorded before the button goes. The
    // reset drops the test's handle while the event is still being sent, so the sender must not
    // depend on that handle.
    custom->addEventListener(GameEvent::BUTTON_TOUCH,
                             [&custom](Event&) { custom->removeFromParent(true), custom.reset(); });
    stage.fingers.tap(600, 800);
    EXPECT_EQ(custom, nullptr);
    EXPECT_EQ(taps.size(), 1u);

    auto b = button();
    b->addEventListener(GameEvent::BUTTON_TOUCH,
                        [&b](Event&) { b->removeFromParent(true), b.reset(); });
    stage.fingers.tap(600, 800);
    wait(200);
    EXPECT_EQ(b, nullptr);
    EXPECT_EQ(taps.size(), 2u);
}

TEST_F(UIButtonTest, APressThatInterruptsTheReturnRestsWhereItWas) {
    auto b = button();
    stage.fingers.tap(600, 800);
    wait(50);
    double between = b->scaleX();
    ASSERT_GT(between, 0.9);
    ASSERT_LT(between, 1);
    // The return tween set the resting scale as it went.
    stage.fingers.press(600, 800);
    // The step starts from the scale at the press, not from 1: were it 0.98, the button would
    // shrink to 0.88 and settle at 0.98 after the lift.
    EXPECT_DOUBLE_EQ(b->scaleX(), between - 0.1);
    stage.fingers.release(600, 800);
    wait(200);
    EXPECT_DOUBLE_EQ(b->scaleX(), between);
}

TEST_F(UIButtonTest, ACaptionIsALabelCentredOnTheArt) {
    EXPECT_EQ(button()->label, nullptr);
    auto b = button("Play");
    ASSERT_NE(b->label, nullptr);
    EXPECT_EQ(b->label->text(), "Play");
    EXPECT_EQ(b->label->textField()->format().font, "Hallo");
    EXPECT_EQ(b->label->textField()->format().size, 45);
    Rectangle art = b->baseContainer()->getBounds(nullptr);
    Rectangle caption = b->label->getBounds(nullptr);
    EXPECT_DOUBLE_EQ(caption.x + caption.width / 2, art.x + art.width / 2);
    EXPECT_DOUBLE_EQ(caption.y + caption.height / 2, art.y + art.height / 2);
    // Tinting the button leaves the caption alone and the image unmarked.
    b->setRGBFromWhite(255, 0, 127.5);
    EXPECT_EQ(b->backgroundImage()->colorTransform(), (ColorTransform{1, 0, 0.5, 1}));
    EXPECT_FALSE(b->img()->tinted());
}

TEST_F(UIButtonTest, ACustomButtonTapsAtTheLiftAndIsBackAtOnce) {
    auto face = GameObject::create<UIImage>(kit.assets, "", "icon_small");
    auto b = place(GameObject::create<UICustomButton>(kit.assets, "ui_core", "button_basic",
                                                      "button_pressed", face));
    Rectangle art = b->baseContainer()->getBounds(nullptr);
    // The 50 x 50 face is centred on the 200 x 100 art: (200 - 50) / 2 is 75 and (100 - 50) / 2 is
    // 25.
    EXPECT_EQ(face->getBounds(nullptr), (Rectangle{art.x + 75, art.y + 25, 50, 50}));
    EXPECT_EQ(b->label, nullptr);
    int clicks = test::WidgetKit::plays(UISounds::CLICK_POP);
    stage.fingers.press(600, 800);
    EXPECT_DOUBLE_EQ(b->scaleX(), 0.9);
    stage.fingers.move(0, 0);
    stage.fingers.release(0, 0);
    EXPECT_EQ(taps.size(), 1u);
    EXPECT_DOUBLE_EQ(b->scaleX(), 1);
    EXPECT_EQ(test::WidgetKit::plays(UISounds::CLICK_POP), clicks + 1);
}

class Watched : public GameModel {};

TEST_F(UIButtonTest, ANotificationBadgeFollowsItsEvaluatorOnEveryMessage) {
    auto model = std::make_shared<Watched>();
    bool due = false;
    auto b = place(GameObject::create<UINotificationButton>(
        kit.assets, "ui_core", "button_basic", "button_pressed", model, [&] { return due; }));
    EXPECT_FALSE(b->notification->visible());
    // At the top right of the art.
    Rectangle art = b->baseContainer()->getBounds(nullptr);
    Rectangle badge = b->notification->getBounds(nullptr);
    EXPECT_DOUBLE_EQ(badge.right(), art.right());
    EXPECT_DOUBLE_EQ(badge.y, art.y);
    // Changing the flag does nothing by itself: the badge shows once a message from the model
    // makes the button call its evaluator again.
    due = true;
    model->sendViewMessage("anything");
    EXPECT_TRUE(b->notification->visible());
    b->dispose();
    // The button only listens to the model it was given, so disposing the button must leave the
    // model usable for others.
    EXPECT_FALSE(model->isDisposed());
}

}  // namespace

#include <gtest/gtest.h>

#include <vector>

#include "base/time/Clock.h"
#include "base/time/Tweener.h"
#include "platform/display/Quad.h"
#include "platform/display/Stage.h"
#include "platform/display/TouchProcessor.h"
#include "platform/runtime/Gestures.h"
#include "platform/runtime/KineticScroller.h"
#include "platform/runtime/NativeStage.h"

using namespace zu;

namespace {

// A stage shown at half size in the window, with one touchable quad, fed
// through the display tree's own touch input.
class RuntimeInput : public ::testing::Test {
  protected:
    void SetUp() override {
        stage_ = std::make_shared<Stage>(1200, 1600);
        target_ = std::make_shared<Sprite>();
        target_->addChild(Quad::create(1200, 1600));
        stage_->addChild(target_);
        touches_ = std::make_unique<TouchProcessor>(stage_);
        Matrix half;
        half.a = half.d = 0.5;
        NativeStage::instance().setStageToWindow(half);
    }
    void TearDown() override {
        NativeStage::instance().setStageToWindow({});
        Tweener::killAll();
    }

    std::shared_ptr<FakeWallClock> clock_ = std::make_shared<FakeWallClock>();
    ScopedWallClock scoped_{clock_};
    std::shared_ptr<Stage> stage_;
    SpritePtr target_;
    std::unique_ptr<TouchProcessor> touches_;
};

struct Step {
    GesturePhase phase;
    double dx, dy, scale;
    Point location;
};

}  // namespace

TEST_F(RuntimeInput, TransformGestureReportsChangesSinceTheLastEventInWindowPixels) {
    auto pan = TransformGesture::create(target_);
    std::vector<Step> steps;
    pan->setHandler([&](TransformGesture& g, GesturePhase p) {
        steps.push_back({p, g.offsetX(), g.offsetY(), g.scale(), g.location()});
    });
    touches_->began(1, 100, 100);
    touches_->moved(1, 104, 100);  // 2 window pixels: under the slop, nothing yet
    EXPECT_TRUE(steps.empty());
    touches_->moved(1, 120, 100);  // the first event carries the whole move so far
    touches_->moved(1, 120, 140);
    touches_->began(2, 220, 140);  // a second finger changes nothing by itself
    touches_->moved(2, 320, 140);  // the fingers spread from 100 to 200 points
    touches_->ended(1, 120, 140);
    touches_->ended(2, 320, 140);

    ASSERT_EQ(steps.size(), 4u);
    EXPECT_EQ(steps[0].phase, GesturePhase::Began);
    EXPECT_DOUBLE_EQ(steps[0].dx, 10);
    EXPECT_EQ(steps[0].location, (Point{60, 50}));
    EXPECT_EQ(steps[1].phase, GesturePhase::Changed);
    EXPECT_DOUBLE_EQ(steps[1].dy, 20);
    EXPECT_DOUBLE_EQ(steps[1].dx, 0);
    EXPECT_DOUBLE_EQ(steps[2].scale, 2);
    EXPECT_DOUBLE_EQ(steps[2].dx, 25);  // the centre moved from 170 to 220 points
    EXPECT_EQ(steps[2].location, (Point{110, 70}));
    EXPECT_EQ(steps[3].phase, GesturePhase::Ended);

    pan->dispose();
    touches_->began(3, 0, 0);
    touches_->moved(3, 300, 0);
    EXPECT_EQ(steps.size(), 4u);
}

TEST_F(RuntimeInput, ATouchWhoseObjectLeavesTheTargetEndsTheGestureNextFrame) {
    // The finger goes down on a piece of the content, which is taken away
    // mid-drag: its later phases bubble from outside the target.
    auto piece = Quad::create(200, 200);
    target_->addChild(piece);
    auto pan = TransformGesture::create(target_);
    auto tap = TapGesture::create(target_, 1);
    std::vector<Step> steps;
    int taps = 0;
    pan->setHandler([&](TransformGesture& g, GesturePhase p) {
        steps.push_back({p, g.offsetX(), g.offsetY(), g.scale(), g.location()});
    });
    tap->setHandler([&](TapGesture&) { ++taps; });
    touches_->began(1, 100, 100);
    touches_->moved(1, 140, 100);
    ASSERT_EQ(steps.size(), 1u);
    piece->removeFromParent();
    touches_->moved(1, 180, 100);
    EXPECT_EQ(steps.size(), 1u);  // unheard
    stage_->advanceTime(1.0 / 60);
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[1].phase, GesturePhase::Ended);
    EXPECT_FALSE(pan->isActive());
    touches_->ended(1, 180, 100);

    // The lost finger is not left behind: the next drag is one finger's.
    touches_->began(2, 600, 600);
    touches_->moved(2, 600, 700);
    ASSERT_EQ(steps.size(), 3u);
    EXPECT_EQ(steps[2].phase, GesturePhase::Began);
    EXPECT_DOUBLE_EQ(steps[2].dy, 50);
    EXPECT_DOUBLE_EQ(steps[2].scale, 1);
    touches_->ended(2, 600, 700);

    // Nor does a finger lost in the middle of a tap count as one.
    auto another = Quad::create(200, 200);
    target_->addChild(another);
    touches_->began(3, 100, 100);
    another->dispose();
    stage_->advanceTime(1.0 / 60);
    touches_->ended(3, 100, 100);
    EXPECT_EQ(taps, 0);
    touches_->began(4, 700, 700);
    touches_->ended(4, 700, 700);
    EXPECT_EQ(taps, 1);
}

TEST_F(RuntimeInput, DoubleTapNeedsTwoTapsWithinTheDelay) {
    auto tap = TapGesture::create(target_, 2, 300);
    int taps = 0;
    Point where;
    tap->setHandler([&](TapGesture& g) {
        ++taps;
        where = g.location();
    });
    auto tapAt = [&](double x, double y) {
        touches_->began(1, x, y);
        clock_->advance(50);
        touches_->ended(1, x, y);
    };
    tapAt(400, 400);
    clock_->advance(200);
    tapAt(404, 402);
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(where, (Point{202, 201}));

    tapAt(400, 400);
    clock_->advance(400);  // too slow
    tapAt(400, 400);
    EXPECT_EQ(taps, 1);
    clock_->advance(100);
    tapAt(400, 400);  // this one pairs with the slow one
    EXPECT_EQ(taps, 2);

    touches_->began(1, 400, 400);
    touches_->moved(1, 600, 400);  // a drag is no tap
    touches_->ended(1, 600, 400);
    clock_->advance(100);
    tapAt(600, 400);
    EXPECT_EQ(taps, 2);
}

TEST_F(RuntimeInput, MouseWheelReachesListenersOfTheNativeStage) {
    std::vector<double> deltas;
    auto id = NativeStage::instance().addEventListener(MouseWheelEvent::MOUSE_WHEEL, [&](Event& e) {
        auto& w = static_cast<MouseWheelEvent&>(e);
        deltas.push_back(w.delta());
        EXPECT_EQ(w.x(), 30);
    });
    NativeStage::instance().wheel(1, 30, 40);
    NativeStage::instance().wheel(-2, 30, 40);
    NativeStage::instance().removeEventListener(MouseWheelEvent::MOUSE_WHEEL, id);
    EXPECT_EQ(deltas, (std::vector<double>{1, -2}));
}

namespace {

// Content 100 wide and 1000 high in a 100 x 200 area: 800 points to scroll.
class RuntimeScroller : public ::testing::Test {
  protected:
    void SetUp() override {
        parent_ = std::make_shared<Sprite>();
        content_ = std::make_shared<Sprite>();
        content_->addChild(Quad::create(100, 1000));
        parent_->addChild(content_);
        scroller_ = std::make_unique<KineticScroller>(content_, 100, 200);
        scroller_->setOnChange([this] { ++changes_; });
    }
    void TearDown() override { Tweener::killAll(); }
    void settle() {
        for (int i = 0; i < 60 * 11; ++i) Tweener::advanceTime(1.0 / 60);
    }

    std::shared_ptr<FakeWallClock> clock_ = std::make_shared<FakeWallClock>();
    ScopedWallClock scoped_{clock_};
    SpritePtr parent_, content_;
    std::unique_ptr<KineticScroller> scroller_;
    int changes_ = 0;
};

}  // namespace

TEST_F(RuntimeScroller, DragFollowsOnlyPastTheThresholdAndAtHalfSpeedPastTheEnds) {
    struct Case {
        const char* name;
        double fingerDy;
        double contentY;
    } cases[] = {
        {"under the threshold", -9, 0},
        {"within the limits", -300, -300},
        {"pulled past the start", 60, 30},
        {"pulled past the end", -900, -850},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        content_->setY(0);
        scroller_->startDrag({50, 500});
        scroller_->drag({50, 500 + c.fingerDy});
        EXPECT_DOUBLE_EQ(content_->y(), c.contentY);
        scroller_->fling();
        settle();
        // Released, the content always comes to rest within its limits.
        EXPECT_GE(content_->y(), -800);
        EXPECT_LE(content_->y(), 0);
    }
    EXPECT_DOUBLE_EQ(content_->x(), 0);  // vertical only
}

TEST_F(RuntimeScroller, FlingCarriesOnWithTheFingersSpeed) {
    scroller_->startDrag({50, 500});
    scroller_->drag({50, 480});
    clock_->advance(50);
    scroller_->drag({50, 460});  // sampled: -40 points 50 ms after the start
    clock_->advance(50);
    scroller_->drag({50, 440});
    double released = content_->y();
    scroller_->fling();
    int before = changes_;
    settle();
    EXPECT_LT(content_->y(), released - 10);
    EXPECT_GE(content_->y(), -800);
    EXPECT_GT(changes_, before);
}

TEST_F(RuntimeScroller, ASecondFlingOfTheSameTouchThrowsOnFromItsSamples) {
    scroller_->startDrag({50, 500});
    scroller_->drag({50, 480});
    clock_->advance(50);
    scroller_->drag({50, 460});
    clock_->advance(50);
    scroller_->drag({50, 440});  // 400 points a second upwards
    scroller_->fling();          // the drag is cut short
    for (int i = 0; i < 6; ++i) Tweener::advanceTime(1.0 / 60);
    clock_->advance(100);
    double lifted = content_->y();
    EXPECT_LT(lifted, -60);
    scroller_->fling();  // the finger lifts
    settle();
    EXPECT_LT(content_->y(), lifted - 10);
    EXPECT_GE(content_->y(), -800);
}

TEST_F(RuntimeScroller, AThrowPastTheEndOvershootsAndSettlesOnIt) {
    content_->setY(-700);
    scroller_->startDrag({50, 500});
    scroller_->drag({50, 480});
    clock_->advance(20);
    scroller_->drag({50, 440});  // 3,000 points a second towards the end
    scroller_->fling();
    double furthest = content_->y();
    for (int i = 0; i < 60 * 11; ++i) {
        Tweener::advanceTime(1.0 / 60);
        furthest = std::min(furthest, content_->y());
    }
    EXPECT_LT(furthest, -800);
    EXPECT_DOUBLE_EQ(content_->y(), -800);
}

TEST_F(RuntimeScroller, PercentagesOnlyWhereTheContentOverflows) {
    scroller_->setOrientation(KineticScroller::Orientation::Both);
    scroller_->setXPercent(50);  // 100 wide in a 100-wide area: no move
    settle();
    EXPECT_DOUBLE_EQ(content_->x(), 0);
    scroller_->updateXPercent();
    EXPECT_DOUBLE_EQ(scroller_->xPercent(), 50);  // stored, never recomputed

    scroller_->setXPercent(25, 500);  // as if 500 wide: 400 of overflow
    settle();
    EXPECT_DOUBLE_EQ(content_->x(), -100);
    content_->setY(-200);
    scroller_->updateYPercent();
    EXPECT_DOUBLE_EQ(scroller_->yPercent(), 25);
    content_->setY(40);
    scroller_->updateYPercent();
    EXPECT_DOUBLE_EQ(scroller_->yPercent(), 0);
}

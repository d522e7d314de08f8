/*
 * Runs tweens built by tween() on a Juggler and reads the target's properties after fixed time
 * steps. Half of a one-second tween should give the midpoint between start and goal, and a
 * finished tween should leave the clock. The other cases drop the target in mid-tween and check
 * that scaling passes through an overridden setScale.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "base/time/Juggler.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/Quad.h"
#include "platform/runtime/DisplayTweens.h"

using namespace zu;

TEST(RuntimeDisplayTweens, TypedPropertiesMoveTogether) {
    Juggler clock;
    auto q = Quad::create(10, 10);
    q->setAlpha(1);
    double custom = 0;
    // Setter pairs a reader, which supplies the start value, with a writer and a goal: from 0 to 8
    // gives 4 at half time.
    clock.add(tween(q, 1.0, Alpha{0}, Position{10, 20}, Scale{3}, Rotation{1},
                    Setter{[&] { return custom; }, [&](double v) { custom = v; }, 8}));
    clock.advanceTime(0.5);
    EXPECT_DOUBLE_EQ(q->alpha(), 0.5);
    EXPECT_DOUBLE_EQ(q->x(), 5);
    EXPECT_DOUBLE_EQ(q->y(), 10);
    EXPECT_DOUBLE_EQ(q->scaleX(), 2);
    EXPECT_DOUBLE_EQ(q->scaleY(), 2);
    EXPECT_NEAR(q->rotation(), 0.5, 1e-12);
    EXPECT_DOUBLE_EQ(custom, 4);
    clock.advanceTime(0.5);
    EXPECT_DOUBLE_EQ(q->scaleX(), 3);
    EXPECT_EQ(clock.size(), 0u);
}

TEST(RuntimeDisplayTweens, ATweenOfAnObjectThatIsGoneEndsQuietly) {
    Juggler clock;
    auto q = Quad::create(10, 10);
    int completes = 0;
    auto t = tween(q, 1.0, X{100});
    t->onComplete([&] { ++completes; });
    clock.add(t);
    clock.advanceTime(0.25);
    // This is meant to destroy the quad, so neither the tween nor the clock may keep its target
    // alive.
    q.reset();  // the view was dropped while its tween ran
    clock.advanceTime(1);
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(clock.size(), 0u);
}

// A widget that keeps its own scale, as a button keeps its pressed look.
class ScaledWidget : public Sprite {
  public:
    void setScale(double v) override {
        calls.push_back(v);
        Sprite::setScale(v);
    }
    std::vector<double> calls;
};

TEST(RuntimeDisplayTweens, ScaleTweenGoesThroughTheObjectsOwnScale) {
    Juggler clock;
    auto widget = std::make_shared<ScaledWidget>();
    widget->setScaleX(1);
    widget->setScaleY(2);
    clock.add(tween(widget, 1.0, Scale{3}));
    clock.advanceTime(0.5);
    // Halfway from scaleX 1 to 3 is 2, in one call. A separate tween of scaleY from 2 would have
    // given 2.5.
    EXPECT_EQ(widget->calls, (std::vector<double>{2}));
    EXPECT_DOUBLE_EQ(widget->scaleY(), 2) << "both axes follow scaleX";
    clock.advanceTime(0.5);
    EXPECT_EQ(widget->calls.back(), 3);
    EXPECT_DOUBLE_EQ(widget->scaleX(), 3);
    EXPECT_DOUBLE_EQ(widget->scaleY(), 3);
}

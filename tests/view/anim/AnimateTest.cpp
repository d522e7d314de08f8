/*
 * Steps an animation clock by hand and checks where tweened objects stand along the way: curves,
 * repeats, delays, cancelling, disposal and flights between containers. Tests start tweens through
 * the Animate object, move time with run() and then read the properties. Stopped and orphaned
 * tweens leave the clock, so its size shows whether something was left behind. The root sprite
 * gives objects a common ancestor, which moveToContainer needs to work out where its target lies.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/display/Quad.h"
#include "view/anim/Animate.h"
#include "view/core/GameObject.h"

using namespace zu;

namespace {

class AnimateTest : public ::testing::Test {
  protected:
    // The named curves are looked up by name, so they have to be registered before the first test
    // uses one; once for the suite is enough.
    static void SetUpTestSuite() { Animate::registerTransitions(); }

    AnimatePtr animate = Animate::create();
    std::shared_ptr<Sprite> root = std::make_shared<Sprite>();

    // Steps the clock in frames of 1/100 s, so times land exactly on steps.
    void run(double seconds) {
        // Rounding matters: 0.29 * 100 is slightly below 29 in floating point, and a plain cast
        // would drop a frame.
        for (int i = 0, n = static_cast<int>(std::lround(seconds * 100)); i < n; ++i)
            animate->advanceTime(0.01);
    }
    QuadPtr quadAt(double x, double y) {
        auto q = Quad::create(10, 10);
        q->setPosition(x, y);
        root->addChild(q);
        return q;
    }
};

TEST_F(AnimateTest, NamedTransitionsFollowTheirCurves) {
    struct Case {
        const char* name;
        double t, expected;
    };
    // The expected values fit sin(πt) for JUMP, t ± 2 sin(πt) for the two ADD curves, sin(3πt) for
    // SHAKE_3X and sin(12πt) for SHAKE_6X. For SHAKE_3X at 0.5 that is sin(1.5π) = -1.
    const Case cases[] = {
        {Animate::JUMP, 0.5, 1},
        {Animate::JUMP, 0.25, std::sin(M_PI / 4)},
        {Animate::ADD_JUMP, 0.55, 0.55 + 2 * std::sin(0.55 * M_PI)},  // about 2.53
        {Animate::ADD_JUMP, 1, 1},
        {Animate::ADD_INVERSE_JUMP, 0.45, 0.45 - 2 * std::sin(0.45 * M_PI)},  // about -1.53
        {Animate::ADD_INVERSE_JUMP, 1, 1},
        {Animate::SHAKE_3X, 1.0 / 6, 1},
        {Animate::SHAKE_3X, 0.5, -1},
        {Animate::SHAKE_3X, 5.0 / 6, 1},
        // Twelve half-swings: the first peak comes at 1/24.
        {Animate::SHAKE_6X, 1.0 / 24, 1},
        {Animate::SHAKE_6X, 1.0 / 8, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(c.t));
        EXPECT_NEAR(Transitions::get(c.name)(c.t), c.expected, 1e-12);
    }
    EXPECT_NEAR(Transitions::get(Animate::ADD_JUMP)(0.55), 2.53, 0.01);
    EXPECT_NEAR(Transitions::get(Animate::ADD_INVERSE_JUMP)(0.45), -1.53, 0.01);
}

TEST_F(AnimateTest, TweensEndOnTheStartOrTheTargetAsTheirCurveSays) {
    struct Case {
        const char* name;
        double atHalf, atEnd;
    };
    // A property stands at start + curve * distance, here 0 + curve * 100. JUMP and the shakes are
    // back at 0 when t = 1, so the object ends where it began, while the ADD curves end at 1 and
    // reach the target. ADD_JUMP overshoots on the way: 100 * (0.5 + 2) = 250 at half time.
    const Case cases[] = {
        {Animate::JUMP, 100, 0},
        {Animate::SHAKE_3X, -100, 0},
        {Animate::SHAKE_6X, 0, 0},
        {Animate::ADD_JUMP, 50 + 200, 100},
        {Animate::ADD_INVERSE_JUMP, 50 - 200, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto q = quadAt(0, 0);
        bool done = false;
        animate->props(q, {{"x", 100}}, 1, c.name, [&] { done = true; });
        run(0.5);
        EXPECT_NEAR(q->x(), c.atHalf, 1e-9);
        run(0.5);
        EXPECT_NEAR(q->x(), c.atEnd, 1e-9);
        EXPECT_TRUE(done);
    }
}

TEST_F(AnimateTest, MoveAndScaleStartFromWhereTheObjectIsWhenCalled) {
    auto q = quadAt(10, 20);
    // The offset is added to the position at the moment of the call, 10 + 5 and 20 - 5, which
    // fixes the end point.
    animate->move(q, {5, -5}, 0.5, Transitions::LINEAR);
    q->setPosition(100, 100);  // after the call: the target stays 15, 15
    auto s = animate->scale(q, 2, 0.5, Transitions::LINEAR);
    run(0.5);
    EXPECT_DOUBLE_EQ(q->x(), 15);
    EXPECT_DOUBLE_EQ(q->y(), 15);
    EXPECT_DOUBLE_EQ(q->scaleX(), 2);
    EXPECT_DOUBLE_EQ(q->scaleY(), 2);
}

TEST_F(AnimateTest, EndlessRepeatsWaitBetweenRunsAndNeverComplete) {
    auto q = quadAt(0, 0);
    int completions = 0;
    // After the callback come the repeat count, where 0 means without end, and the pause between
    // runs. A 1 s run and a 2 s pause start a new run every 3 s.
    animate->props(
        q, {{"alpha", 0}}, 1, Transitions::LINEAR, [&] { ++completions; }, 0, 2);
    run(0.5);
    EXPECT_NEAR(q->alpha(), 0.5, 1e-9);
    run(1.5);  // 2 s: the first run is over, the pause runs
    EXPECT_NEAR(q->alpha(), 0, 1e-9);
    run(0.9);  // 2.9 s: still pausing
    EXPECT_NEAR(q->alpha(), 0, 1e-9);
    run(0.6);  // 3.5 s: half-way through the second run, which began at 3 s
    EXPECT_NEAR(q->alpha(), 0.5, 1e-9);
    // Many runs have ended by 33.5 s, but the end of a single run does not count as completion, so
    // the callback stays silent and the tween stays on the clock.
    run(30);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(animate->clock()->size(), 1u);
}

TEST_F(AnimateTest, DelayPostponesTheStartAndStopCancelsTheCompletion) {
    auto q = quadAt(0, 0);
    int completions = 0;
    // One run, no pause, and a start delay of 1 s: y moves between 1 s and 2 s, so at 1.5 s it is
    // half-way, at 5.
    auto tween = animate->props(
        q, {{"y", 10}}, 1, Transitions::LINEAR, [&] { ++completions; }, 1, 0, 1);
    run(1);
    EXPECT_NEAR(q->y(), 0, 1e-9);
    run(0.5);
    EXPECT_NEAR(q->y(), 5, 1e-9);
    // Stopping leaves y where it is; it neither jumps to the target nor returns to the start.
    animate->stop(tween);
    run(2);
    EXPECT_NEAR(q->y(), 5, 1e-9);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(animate->clock()->size(), 0u);
}

TEST_F(AnimateTest, PropsTweenRecordsAndRejectUnknownProperties) {
    RecordPtr counter = rec({{"shown", 0}});
    animate->props(counter, {{"shown", 40}}, 1, Transitions::LINEAR);
    run(0.25);
    // Records are tweened by field name just like display objects: 0 + 0.25 * 40 = 10.
    EXPECT_NEAR(counter->get("shown").asNumber(), 10, 1e-9);
    auto q = quadAt(0, 0);
    // Names are checked when the tween is made, so a wrong one throws at the call and not on a
    // later frame.
    EXPECT_THROW(animate->props(q, {{"wobble", 1}}), std::invalid_argument);
    EXPECT_THROW(animate->props(counter, {{"missing", 1}}), std::invalid_argument);
}

TEST_F(AnimateTest, AViewDisposedWhileItsTweenRunsIsLeftAlone) {
    auto view = GameObject::create<GameObject>("leaving");
    root->addChild(view);
    int completions = 0;
    animate->props(view, {{"x", 100}}, 1, Transitions::LINEAR, [&] { ++completions; });
    run(0.5);
    EXPECT_NEAR(view->x(), 50, 1e-9);
    // Passing true also disposes the view. Its tween then stops moving it and skips the callback,
    // which might otherwise act on a view that is gone.
    view->removeFromParent(true);
    run(1);
    EXPECT_NEAR(view->x(), 50, 1e-9);
    EXPECT_EQ(completions, 0);

    // Dropped altogether: the clock lets go of the tween on its next step.
    auto gone = GameObject::create<GameObject>("gone");
    animate->props(gone, {{"alpha", 0}}, 1, Transitions::LINEAR, [&] { ++completions; });
    gone.reset();
    run(1);
    EXPECT_EQ(completions, 0);
    // Zero covers both tweens, that of the disposed view as well as that of the dropped one.
    EXPECT_EQ(animate->clock()->size(), 0u);
}

TEST_F(AnimateTest, MoveToContainerWithoutParentsStartsNothing) {
    auto loose = Quad::create(10, 10);
    auto target = std::make_shared<Sprite>();
    root->addChild(target);
    // Without a parent on both sides there is no way to convert the target's place, so the result
    // is null and callers have to allow for that.
    EXPECT_EQ(animate->moveToContainer(loose, target), nullptr);
    EXPECT_EQ(animate->moveToContainer(quadAt(0, 0), std::make_shared<Sprite>()), nullptr);
    EXPECT_EQ(animate->clock()->size(), 0u);
}

TEST_F(AnimateTest, MoveToContainerFliesToTheTargetInTheObjectsOwnParent) {
    // Two containers with the same name are still two parents.
    auto from = std::make_shared<Sprite>(), to = std::make_shared<Sprite>();
    // If parents were compared by name, the tile would pass for a sibling of the target and end at
    // 31, 42 instead of -69, 242.
    from->setName("layer");
    to->setName("layer");
    from->setPosition(100, 0);
    to->setPosition(0, 200);
    root->addChild(from);
    root->addChild(to);
    auto target = std::make_shared<Sprite>();
    target->setPosition(30, 40);
    to->addChild(target);
    auto tile = Quad::create(10, 10);
    from->addChild(tile);

    animate->moveToContainer(tile, target, Point{1, 2}, 0.5, false, false, Transitions::LINEAR);
    run(0.5);
    // The target's origin is at (30, 240) on the root, (-70, 240) in `from`.
    EXPECT_DOUBLE_EQ(tile->x(), -70 + 1);
    EXPECT_DOUBLE_EQ(tile->y(), 240 + 2);
    EXPECT_EQ(tile->parent(), from.get());

    // Beside the target: its own position is the end point.
    auto sibling = Quad::create(10, 10);
    to->addChild(sibling);
    animate->moveToContainer(sibling, target, std::nullopt, 0.5);
    run(0.5);
    EXPECT_DOUBLE_EQ(sibling->x(), 30);
    EXPECT_DOUBLE_EQ(sibling->y(), 40);
}

TEST_F(AnimateTest, MoveToContainerCanChangeParentKeepingPlaceAndSizeOnScreen) {
    auto board = std::make_shared<Sprite>(), above = std::make_shared<Sprite>();
    board->setPosition(100, 50);
    board->setScale(2);
    root->addChild(board);
    root->addChild(above);
    auto tile = Quad::create(10, 10);
    tile->setPivotX(5);
    tile->setPivotY(5);
    tile->setPosition(20, 30);
    board->addChild(tile);
    // On the root the tile covers 20 by 20 from x = 100 + 2 * (20 - 5) = 130 and y = 50 + 2 * (30
    // - 5) = 100. The pivot and the board's scale both enter into it, so a conversion that missed
    // either would shift the box.
    Rectangle before = tile->getBounds(nullptr);

    // The parent changes during the call, before any time passes. The tile takes over the board's
    // scale of 2 so that it does not shrink on screen, and the last argument brings it down to 1
    // during the flight.
    animate->moveToContainer(tile, above, Point{400, 300}, 1, true, false, Transitions::LINEAR, 0,
                             1);
    EXPECT_EQ(tile->parent(), above.get());
    EXPECT_EQ(tile->getBounds(nullptr), before);
    EXPECT_DOUBLE_EQ(tile->scaleX(), 2);
    run(1);
    EXPECT_DOUBLE_EQ(tile->x(), 400);  // above sits at 0, 0: offset only
    EXPECT_DOUBLE_EQ(tile->y(), 300);
    EXPECT_DOUBLE_EQ(tile->scaleX(), 1);
}

}  // namespace

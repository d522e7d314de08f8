/*
 * Checks the timing of tweens, their easing curves, and the jugglers and static ticker that
 * advance them. Time moves only through advanceTime, mostly in steps that binary fractions hold
 * exactly, so values can be compared closely. A juggler steps its objects in the order they were
 * added, and many tests rely on that to show what a callback does to objects whose turn is still
 * to come. Tweens do not keep their targets alive; the tests own the boxes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/time/Juggler.h"
#include "base/time/Tween.h"
#include "base/time/Tweener.h"

using namespace zu;

namespace {

// A plain animated object: one numeric property and counters of callbacks.
struct Box {
    double x = 0;
    int starts = 0, completes = 0, repeats = 0;
};

// Builds a tween of x that counts its callbacks but is not yet on any clock; the caller adds it or
// steps it directly. The lambdas hold a plain pointer, so the caller must keep the box alive while
// the tween runs.
TweenPtr tweenX(const std::shared_ptr<Box>& box, double time, double to,
                const std::string& transition = Transitions::LINEAR) {
    auto t = Tween::create(box, time, transition);
    Box* b = box.get();
    t->animate([b] { return b->x; }, [b](double v) { b->x = v; }, to);
    t->onStart([b] { ++b->starts; }).onComplete([b] { ++b->completes; });
    t->onRepeat([b] { ++b->repeats; });
    return t;
}

}  // namespace

// x from 0 to 10 over 1 s, linear, sampled every 0.25 s on a fixed clock.
struct TimingCase {
    const char* name;
    double delay;
    // Total number of runs: 1 plays once, 0 repeats forever.
    int repeatCount;
    double repeatDelay;
    bool reverse;
    std::vector<double> samples;  // x after each 0.25 s step
    int completeAfterStep;        // 1-based; 0 never
};

// Traces of the less plain cases: with a pause, x reaches 10 at step 4, holds it through step 5,
// and is back at 0 at step 6 (1.5 s) when the second run begins. In reverse, the second run goes
// from 10 down to 0 and completes at step 8. Without a pause, the step that ends a run still shows
// 10 and not the start of the next run.
TEST(RuntimeTween, TimingOnAFixedClock) {
    const TimingCase cases[] = {
        {"plain", 0, 1, 0, false, {2.5, 5, 7.5, 10, 10}, 4},
        {"delayed", 0.5, 1, 0, false, {0, 0, 2.5, 5, 7.5, 10}, 6},
        {"twice with a pause", 0, 2, 0.5, false, {2.5, 5, 7.5, 10, 10, 0, 2.5, 5, 7.5, 10}, 10},
        {"there and back", 0, 2, 0, true, {2.5, 5, 7.5, 10, 7.5, 5, 2.5, 0, 0}, 8},
        {"forever", 0, 0, 0, false, {2.5, 5, 7.5, 10, 2.5, 5, 7.5, 10, 2.5}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto box = std::make_shared<Box>();
        Juggler juggler;
        auto t = tweenX(box, 1.0, 10);
        t->setDelay(c.delay).setRepeatCount(c.repeatCount).setRepeatDelay(c.repeatDelay);
        t->setReverse(c.reverse);
        juggler.add(t);
        int completedAt = 0;
        for (size_t i = 0; i < c.samples.size(); ++i) {
            juggler.advanceTime(0.25);
            EXPECT_DOUBLE_EQ(box->x, c.samples[i]) << "after step " << i + 1;
            // Keeps the first step at which the tween had completed; 0 stands for "not yet".
            if (box->completes && !completedAt) completedAt = static_cast<int>(i) + 1;
        }
        EXPECT_EQ(completedAt, c.completeAfterStep);
        // At most one, since the endless case never completes.
        EXPECT_LE(box->completes, 1);
        EXPECT_EQ(box->starts, 1);
        // A completed tween leaves the juggler by itself; only the endless one is still there.
        EXPECT_EQ(juggler.contains(t.get()), c.completeAfterStep == 0);
    }
}

// 2.25 s is two whole runs and a quarter of the third, hence two repeats and x at 2.5. The later
// step of 10 s ends the last run, and the time left over is dropped.
TEST(RuntimeTween, OneLongStepCarriesOverIntoTheNextRun) {
    auto box = std::make_shared<Box>();
    auto t = tweenX(box, 1.0, 10);
    t->setRepeatCount(3);
    t->advanceTime(2.25);
    EXPECT_DOUBLE_EQ(box->x, 2.5);
    EXPECT_EQ(box->repeats, 2);
    t->advanceTime(10);
    EXPECT_DOUBLE_EQ(box->x, 10);
    EXPECT_EQ(box->completes, 1);
}

// The second step uses up the remaining 0.5 s of delay and then plays 0.5 s. From 6 to 10, halfway
// is 8; a start value read at creation would have given 5.
TEST(RuntimeTween, StartValueIsReadWhenTheDelayEnds) {
    auto box = std::make_shared<Box>();
    auto t = tweenX(box, 1.0, 10);
    t->setDelay(1);
    t->advanceTime(0.5);
    box->x = 6;  // moved by someone else while the tween waits
    t->advanceTime(1.0);
    EXPECT_DOUBLE_EQ(box->x, 8);
}

// The tween holds no ownership, so resetting the only strong pointer destroys the box. The lambdas
// use lock() unchecked, so the tween has to notice the loss before it calls them. It then leaves
// the juggler without completing.
TEST(RuntimeTween, StopsWithoutCallbacksWhenItsTargetIsGone) {
    auto box = std::make_shared<Box>();
    int completes = 0;
    Juggler juggler;
    auto t = Tween::create(box, 1.0);
    std::weak_ptr<Box> weak = box;
    t->animate([weak] { return weak.lock()->x; }, [weak](double v) { weak.lock()->x = v; }, 1);
    t->onComplete([&] { ++completes; });
    juggler.add(t);
    juggler.advanceTime(0.5);
    box.reset();
    juggler.advanceTime(1.0);
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(juggler.size(), 0u);
}

// "testJump" returns to 0 at the end, so x must be back at its start of 0.1; the other curves end
// at 1 and must give 0.3. The comparison is exact on purpose: sin(pi) in floating point is about
// 1e-16, not 0.
TEST(RuntimeTween, CurvesEndExactlyWhereTheyLand) {
    // A jump peaks at the target and comes back; an overshooting curve lands
    // on the target. Neither may leave floating-point residue at the end.
    Transitions::registerTransition("testJump",
                                    [](double t) { return std::sin(std::numbers::pi * t); });
    Transitions::registerTransition(
        "testAddJump", [](double t) { return t + 2 * std::sin(std::numbers::pi * t); });
    struct Case {
        const char* transition;
        double end;
    } cases[] = {{"testJump", 0.1},
                 {"testAddJump", 0.3},
                 {Transitions::EASE_OUT_ELASTIC, 0.3},
                 {Transitions::EASE_IN_OUT_BACK, 0.3},
                 {Transitions::LINEAR, 0.3}};
    for (auto& c : cases) {
        auto box = std::make_shared<Box>();
        box->x = 0.1;
        auto t = tweenX(box, 1.0, 0.3, c.transition);
        for (int i = 0; i < 60; ++i) t->advanceTime(1.0 / 60);
        // Sixty additions of 1/60 may fall just short of 1, so one more step makes sure the tween
        // has ended.
        t->advanceTime(1.0 / 60);
        EXPECT_EQ(box->x, c.end) << c.transition;
    }
}

TEST(RuntimeTween, BuiltInCurvesRunFromZeroToOne) {
    for (const char* name :
         {Transitions::LINEAR, Transitions::EASE_IN, Transitions::EASE_OUT,
          Transitions::EASE_IN_OUT, Transitions::EASE_IN_QUAD, Transitions::EASE_OUT_QUAD,
          Transitions::EASE_IN_OUT_QUAD, Transitions::EASE_IN_CUBIC, Transitions::EASE_OUT_CUBIC,
          Transitions::EASE_IN_OUT_CUBIC, Transitions::EASE_IN_EXPO, Transitions::EASE_OUT_EXPO,
          Transitions::EASE_IN_OUT_EXPO, Transitions::EASE_IN_BACK, Transitions::EASE_OUT_BACK,
          Transitions::EASE_IN_OUT_BACK, Transitions::EASE_IN_ELASTIC,
          Transitions::EASE_OUT_ELASTIC, Transitions::EASE_IN_OUT_ELASTIC}) {
        const auto& f = Transitions::get(name);
        // A curve may miss its end points by up to 0.001. The exact landing of a finished tween is
        // checked in the test above.
        EXPECT_NEAR(f(0), 0, 1e-3) << name;
        EXPECT_NEAR(f(1), 1, 1e-3) << name;
    }
    // Quadratic out gives 1 - (1 - 0.5)^2 = 0.75, and the plain ease-in is cubic: 0.5^3 = 0.125.
    EXPECT_DOUBLE_EQ(Transitions::get(Transitions::EASE_OUT_QUAD)(0.5), 0.75);
    EXPECT_DOUBLE_EQ(Transitions::get(Transitions::EASE_IN)(0.5), 0.125);
    // An unknown name is an error and does not fall back to some default curve.
    EXPECT_THROW(Transitions::get("noSuchCurve"), std::invalid_argument);
}

TEST(RuntimeJuggler, DelayedCallsFireOnTimeAndCanBeRemoved) {
    Juggler juggler;
    std::vector<std::string> fired;
    juggler.delayCall([&] { fired.push_back("once"); }, 0.5);
    // The last argument is the number of calls, and 0 means without end; left out, the call is
    // made once.
    auto repeating = juggler.delayCall([&] { fired.push_back("tick"); }, 0.25, 0);
    auto removed = juggler.delayCall([&] { fired.push_back("never"); }, 0.375);
    juggler.remove(removed.get());
    juggler.advanceTime(0.125);
    EXPECT_TRUE(fired.empty());
    juggler.advanceTime(0.375);  // 0.5: the one-shot, and the ticks at 0.25 and 0.5
    // Within one step, order follows the juggler's list and not the due times: the one-shot was
    // added first, so it comes before the tick that was due at 0.25.
    EXPECT_EQ(fired, (std::vector<std::string>{"once", "tick", "tick"}));
    juggler.advanceTime(0.75);  // 1.25: three more ticks in one step
    EXPECT_EQ(fired.size(), 6u);
    juggler.remove(repeating.get());
    juggler.advanceTime(1);
    EXPECT_EQ(fired.size(), 6u);
}

// The purge runs while the juggler is in the middle of its step. The second tween must then be
// skipped, and the newly added one must wait for the next step, where half of its second brings it
// to 5.
TEST(RuntimeJuggler, PurgeInsideACompletionCallbackIsSafe) {
    Juggler juggler;
    auto a = std::make_shared<Box>(), b = std::make_shared<Box>(), late = std::make_shared<Box>();
    auto first = tweenX(a, 0.5, 1);
    auto second = tweenX(b, 1.0, 1);
    auto added = tweenX(late, 1.0, 10);
    first->onComplete([&] {
        juggler.purge();
        juggler.add(added);  // what the callback adds after the purge survives it
    });
    juggler.add(first);
    juggler.add(second);
    juggler.advanceTime(0.5);
    EXPECT_DOUBLE_EQ(b->x, 0);  // purged before its turn in the same step
    EXPECT_DOUBLE_EQ(late->x, 0);
    EXPECT_EQ(juggler.size(), 1u);
    juggler.advanceTime(0.5);
    EXPECT_DOUBLE_EQ(late->x, 5);
    EXPECT_DOUBLE_EQ(b->x, 0);
}

// One object catches up on several due calls within a single step, so it has to check after each
// call whether it is still wanted.
TEST(RuntimeJuggler, ARepeatingCallThatPurgesItsClockStopsAtOnce) {
    Juggler juggler;
    int calls = 0;
    juggler.delayCall(
        [&] {
            ++calls;
            juggler.purge();
        },
        0.25, 0);
    juggler.advanceTime(1.0);  // four calls fell due in this step; the first purged
    EXPECT_EQ(calls, 1);
}

// The exception reaches the caller and cuts the step short, so objects later in the list miss that
// time for good: after the next 0.25 s, b stands at 2.5 and not at 5.
TEST(RuntimeJuggler, ACallbackThatThrowsEndsOnlyThatStep) {
    Juggler juggler;
    auto a = std::make_shared<Box>(), b = std::make_shared<Box>();
    auto failing = tweenX(a, 0.25, 1);
    failing->onComplete([] { throw std::runtime_error("broken completion"); });
    auto after = tweenX(b, 1, 10);
    juggler.add(failing);
    juggler.add(after);
    EXPECT_THROW(juggler.advanceTime(0.25), std::runtime_error);
    EXPECT_DOUBLE_EQ(b->x, 0);  // its turn in that step never came

    // The clock goes on: the failed tween is over, the rest moves, and
    // objects leave and join as before.
    juggler.advanceTime(0.25);
    EXPECT_DOUBLE_EQ(b->x, 2.5);
    EXPECT_FALSE(juggler.contains(failing.get()));
    auto late = std::make_shared<Box>();
    auto added = tweenX(late, 0.5, 4);
    juggler.add(added);
    juggler.remove(after.get());
    juggler.advanceTime(0.25);
    EXPECT_DOUBLE_EQ(b->x, 2.5);
    // 0.25 s of a 0.5 s tween to 4 gives 2, so an object added after the failure moves normally.
    EXPECT_DOUBLE_EQ(late->x, 2);
    EXPECT_EQ(juggler.size(), 1u);
}

// Tweens are matched by the address of their target, whatever their length; the tween of the other
// box is untouched and reaches 5.
TEST(RuntimeJuggler, RemovesEveryTweenOfOneTarget) {
    Juggler juggler;
    auto a = std::make_shared<Box>(), b = std::make_shared<Box>();
    juggler.add(tweenX(a, 1, 10));
    juggler.add(tweenX(a, 2, 10));
    juggler.add(tweenX(b, 1, 10));
    EXPECT_TRUE(juggler.containsTweens(a.get()));
    juggler.removeTweens(a.get());
    EXPECT_FALSE(juggler.containsTweens(a.get()));
    juggler.advanceTime(0.5);
    EXPECT_DOUBLE_EQ(a->x, 0);
    EXPECT_DOUBLE_EQ(b->x, 5);
}

// A juggler can be added to another juggler like a tween. Taking it out keeps its tweens and their
// progress, and x stays at 5 while the outer clock goes on.
TEST(RuntimeJuggler, ANestedClockMovesOnlyWhenItsParentDoes) {
    Juggler world;
    auto scene = std::make_shared<Juggler>();
    auto box = std::make_shared<Box>();
    scene->add(tweenX(box, 1, 10));
    world.add(scene);
    world.advanceTime(0.5);
    EXPECT_DOUBLE_EQ(box->x, 5);
    world.remove(scene.get());  // a paused scene: its clock is no longer advanced
    world.advanceTime(0.5);
    EXPECT_DOUBLE_EQ(box->x, 5);
}

// The ticker is static, so tweens left on it would be stepped by the next test with boxes that are
// gone.
class RuntimeTweener : public ::testing::Test {
  protected:
    void TearDown() override { Tweener::killAll(); }
};

// No transition is given here. Halfway, quadratic out stands at 0.75, so x is 75, where a linear
// tween would show 50.
TEST_F(RuntimeTweener, DefaultEaseIsQuadraticOut) {
    auto box = std::make_shared<Box>();
    auto t = Tweener::to(box, 1.0);
    t->animate([&] { return box->x; }, [&](double v) { box->x = v; }, 100);
    Tweener::advanceTime(0.5);
    EXPECT_DOUBLE_EQ(box->x, 75);
}

// At 0.5 s the first two boxes stand at 5 and the third at 8. kill() leaves the value alone,
// finish() sets the end value and completes, and rewind() returns to the start value of 3. The
// further second shows that none of them is still running and that completion is not reported
// twice.
TEST_F(RuntimeTweener, KillStopsWhereItStandsFinishRunsTheEndStepRewindGoesBack) {
    auto killedBox = std::make_shared<Box>(), finishedBox = std::make_shared<Box>(),
         rewoundBox = std::make_shared<Box>();
    rewoundBox->x = 3;
    auto killed = tweenX(killedBox, 1, 10), finished = tweenX(finishedBox, 1, 10),
         rewound = tweenX(rewoundBox, 1, 13);
    for (auto& t : {killed, finished, rewound}) Tweener::add(t);
    Tweener::advanceTime(0.5);

    killed->kill();
    finished->finish();
    rewound->rewind();
    EXPECT_DOUBLE_EQ(killedBox->x, 5);
    EXPECT_DOUBLE_EQ(finishedBox->x, 10);
    EXPECT_DOUBLE_EQ(rewoundBox->x, 3);
    EXPECT_EQ(killedBox->completes + rewoundBox->completes, 0);
    EXPECT_EQ(finishedBox->completes, 1);

    Tweener::advanceTime(1);
    EXPECT_DOUBLE_EQ(killedBox->x, 5);
    EXPECT_DOUBLE_EQ(rewoundBox->x, 3);
    EXPECT_EQ(finishedBox->completes, 1);
    EXPECT_EQ(Tweener::ticker().size(), 0u);
}

// The first tween ends in the first step, so its value is already 1 when either callback clears
// the ticker that is stepping it.
TEST_F(RuntimeTweener, KillAllInsideItsOwnCallbacks) {
    for (bool fromCompletion : {false, true}) {
        SCOPED_TRACE(fromCompletion ? "completion" : "update");
        auto a = std::make_shared<Box>(), b = std::make_shared<Box>();
        auto first = tweenX(a, 0.25, 1);
        auto killAll = [] { Tweener::killAll(); };
        if (fromCompletion)
            first->onComplete(killAll);
        else
            first->onUpdate(killAll);
        Tweener::add(first);
        Tweener::add(tweenX(b, 0.5, 1));
        Tweener::advanceTime(0.25);
        // A second step shows that the other tween was dropped and not merely put off.
        Tweener::advanceTime(0.25);
        EXPECT_DOUBLE_EQ(a->x, 1);
        EXPECT_DOUBLE_EQ(b->x, 0);  // killed before its turn in the same step
        EXPECT_EQ(Tweener::ticker().size(), 0u);
    }
}

// The timeline comes from the ticker and needs no separate add. At 1.25 s the first tween is over
// and the second is 0.25 s into its 0.5 s, hence 5.
TEST_F(RuntimeTweener, TimelinePlaysItsTweensInSequence) {
    auto a = std::make_shared<Box>(), b = std::make_shared<Box>();
    auto line = Tweener::timeline();
    line->append(tweenX(a, 1, 10)).append(tweenX(b, 0.5, 10));
    EXPECT_DOUBLE_EQ(line->duration(), 1.5);
    Tweener::advanceTime(1.25);
    EXPECT_DOUBLE_EQ(a->x, 10);
    EXPECT_DOUBLE_EQ(b->x, 5);
    Tweener::advanceTime(0.25);
    EXPECT_TRUE(line->isComplete());
    EXPECT_EQ(Tweener::ticker().size(), 0u);

    auto c = std::make_shared<Box>();
    auto again = Tweener::timeline();
    again->append(tweenX(c, 1, 10)).append(tweenX(c, 1, 20));
    Tweener::advanceTime(0.5);
    // Finishing halfway through the first tween also runs the one that has not begun: x ends at 20
    // and both report completion.
    again->finish();
    EXPECT_DOUBLE_EQ(c->x, 20);
    EXPECT_EQ(c->completes, 2);
}

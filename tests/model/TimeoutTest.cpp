/*
 * Runs the countdown timer in its two modes: one adds up the frame times passed to update(), the
 * other reads the clock and also makes up for time spent away. The time left, the running flag and
 * the last tick live in a database table named after the timer, so they outlast the timer object
 * and, for saved timers, a restart. Each counted step changes that table first and then tells the
 * views; a run-out either stops the timer or begins the next period. Tests that need a clean state
 * call rewind() or restart(), because a new timer picks up what the table already holds.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "model/QuestFixture.h"
#include "model/core/Timeout.h"

using namespace zu;
using namespace zu::test;

namespace {

class TimeoutTest : public EngineModelFixture {
  protected:
    // A frame-driven round timer, as the game scene's top bar builds it.
    TimeoutPtr roundTimer(int seconds = 60) {
        // The flags ask for frame time and not the clock, for a stop at the run-out, and for a
        // table that stays out of the save.
        auto t = Timeout::create("level_timeout", seconds, false, true, false);
        t->rewind();
        return t;
    }
};

TEST_F(TimeoutTest, SixtySecondCountdownTicksOncePerSixtyFrames) {
    auto timer = roundTimer();
    ViewProbe view(*timer);
    std::string lastHeardAtFinish;
    timer->start([&] { lastHeardAtFinish = view.ids().back(); });

    std::vector<int> tickFrames;
    std::vector<double> tickValues;
    int frame = 0;
    // The frame limit ends the loop if the timer never stops; the countdown itself needs 3600
    // frames.
    while (timer->running() && frame < 4000) {
        ++frame;
        // Remembering the count lets the loop below look only at the messages of this frame.
        size_t before = view.messages.size();
        timer->update(1.0 / 60);
        for (size_t i = before; i < view.messages.size(); ++i) {
            const auto& [id, params] = view.messages[i];
            if (id == "tick") {
                tickFrames.push_back(frame);
                tickValues.push_back(params->get("timeSeconds").asNumber());
            }
        }
    }

    // The ticks carry 59 down to 1. The sixtieth second sends "stop" and no tick, which is why
    // there are 59 and not 60.
    ASSERT_EQ(tickFrames.size(), 59u);
    EXPECT_EQ(tickFrames.front(), 60);
    EXPECT_EQ(tickValues.front(), 59);
    EXPECT_EQ(tickFrames.back(), 59 * 60);
    EXPECT_EQ(tickValues.back(), 1);
    EXPECT_EQ(frame, 3600);
    EXPECT_EQ(view.count("stop"), 1u);
    // The finish callback runs after the views have heard "stop".
    EXPECT_EQ(lastHeardAtFinish, "stop");
    EXPECT_EQ(timer->time(), 0);
}

TEST_F(TimeoutTest, ViewsHearEachSecondAndTheRunOutInOrder) {
    auto timer = roundTimer(2);
    ViewProbe view(*timer);
    std::vector<std::string> order;
    timer->start([&] {
        order = view.trace();
        order.push_back("callback");
    });
    view.messages.clear();

    // The callback given to update() runs between the table changes and the views' "tick", so it
    // already sees the new time.
    timer->update(1.0, [&] { view.messages.push_back({"onTick", rec()}); });
    EXPECT_EQ(view.trace(),
              (std::vector<std::string>{"setData lastTick", "setData time", "onTick", "tick"}));
    view.messages.clear();

    timer->update(1.0);
    // At the run-out the running flag is cleared before "stop" is sent, so a view that handles
    // "stop" finds the timer no longer running.
    EXPECT_EQ(order, (std::vector<std::string>{"setData lastTick", "setData time",
                                               "setData running", "stop", "callback"}));
}

TEST_F(TimeoutTest, LongFramesCountWholeSecondsRoundedAndDropTheRest) {
    struct Case {
        std::vector<double> frames;
        double timeLeft;
        size_t ticks;
    };
    const Case cases[] = {
        {{2.6}, 57, 1},            // rounds up to three seconds, one tick
        {{1.4}, 59, 1},            // one second; the 0.4 s are lost
        {{1.4, 0.6}, 59, 1},       // so 0.6 s more does not make a second
        {{1.49, 1.0}, 58, 2},      // the next second starts at the tick
        {{0.5, 0.5, 0.5}, 59, 1},  // frames add up
    };
    for (const auto& c : cases) {
        // A fresh database for each case keeps the time and the last tick of the case before from
        // leaking in.
        restart();
        auto timer = roundTimer();
        ViewProbe view(*timer);
        timer->start();
        for (double dt : c.frames) timer->update(dt);
        EXPECT_EQ(timer->time(), c.timeLeft) << c.frames.size() << " frames from " << c.frames[0];
        EXPECT_EQ(view.count("tick"), c.ticks) << c.frames.size() << " frames from " << c.frames[0];
    }
}

TEST_F(TimeoutTest, RestartingTimerCountsItsNextPeriodFromTheRunOut) {
    // The fourth argument is false, so the run-out at 2 seconds sets the time back to 2 and goes
    // on without a "stop".
    auto timer = Timeout::create("bonus_round", 2, false, false, false);
    ViewProbe view(*timer);
    int finished = 0;
    timer->start([&] { ++finished; });
    timer->update(1);
    timer->update(1);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(timer->time(), 2);
    EXPECT_TRUE(timer->running());
    EXPECT_EQ(view.count("stop"), 0u);

    // The new period starts with no leftover: half a second counts nothing, and the second half
    // completes one second.
    timer->update(0.5);
    EXPECT_EQ(timer->time(), 2);
    timer->update(0.5);
    EXPECT_EQ(timer->time(), 1);
    timer->update(1);
    EXPECT_EQ(finished, 2);
    EXPECT_EQ(timer->time(), 2);
}

TEST_F(TimeoutTest, StoppedTimerIgnoresFrames) {
    auto timer = roundTimer();
    ViewProbe view(*timer);
    // Frames before start() are ignored just as those after stop() are, so the time is still 60 at
    // the end.
    timer->update(5);
    timer->start();
    timer->stop();
    view.messages.clear();
    timer->update(5);
    EXPECT_TRUE(view.messages.empty());
    EXPECT_EQ(timer->time(), 60);
}

TEST_F(TimeoutTest, RealTimeStartTakesOffTheAbsence) {
    struct Case {
        const char* what;
        bool stopOnFinish;
        double absentMs;
        double timeAfter;
        bool running;
        bool finishedInStart;
    };
    // 60 - 20.5 leaves 39.5. For an absence of 90 s, 60 - 90 = -30 is kept as it is by a stopping
    // timer, while a restarting one begins a full 60 and does not take off the extra 30.
    const Case cases[] = {
        {"short absence", true, 20500, 39.5, true, false},
        {"stopping timer, absence past the end", true, 90000, -30, false, true},
        {"restarting timer, absence past the end", false, 90000, 60, true, true},
    };
    for (const auto& c : cases) {
        restart();
        auto timer = Timeout::create("lives_timer", 60, true, c.stopOnFinish);
        // Moving the last tick into the past stands for the absence. It has to be done before
        // start(), which works out the time away from it.
        timer->setLastTick(clock->nowMs() - c.absentMs);
        ViewProbe view(*timer);
        bool finished = false;
        timer->start([&] { finished = true; });
        EXPECT_EQ(timer->time(), c.timeAfter) << c.what;
        EXPECT_EQ(timer->running(), c.running) << c.what;
        EXPECT_EQ(finished, c.finishedInStart) << c.what;
        EXPECT_EQ(view.count("stop"), c.stopOnFinish && c.finishedInStart ? 1u : 0u) << c.what;
        // The last tick is moved to the present, so the same absence is not taken off twice.
        EXPECT_EQ(timer->lastTick(), clock->nowMs()) << c.what;
    }
}

TEST_F(TimeoutTest, RealTimeTimerCountsWallTimeBetweenUpdates) {
    auto timer = Timeout::create("quests_timer", 60 * 60 * 24, true, false);
    ViewProbe view(*timer);
    timer->start();
    EXPECT_TRUE(log.contains("lastTick == 0"));

    // 0.4 s rounds to no second, so nothing is sent and the last tick stays where it is.
    clock->advance(400);
    timer->update(100);  // frame time means nothing to a real-time timer
    EXPECT_EQ(view.count("tick"), 0u);

    clock->advance(2800);  // 3.2 s since the start
    // The full 3.2 s since the start count as 3 seconds in a single tick, and the remaining 0.2 s
    // are dropped as the last tick moves to now.
    timer->update();
    EXPECT_EQ(timer->time(), 86400 - 3);
    EXPECT_EQ(view.count("tick"), 1u);
    EXPECT_EQ(timer->lastTick(), clock->nowMs());

    // Closed for an hour: the next start catches up from the last tick.
    clock->advance(3600 * 1000);
    timer->start();
    EXPECT_EQ(timer->time(), 86400 - 3 - 3600);
}

TEST_F(TimeoutTest, SavedTimerKeepsItsStateAcrossARestart) {
    auto timer = Timeout::create("lives_timer", 3599, true, true);
    timer->start();
    clock->advance(10000);
    timer->update();
    db->save(false);

    restart();
    db->load([] {});
    auto again = Timeout::create("lives_timer", 3599, true, true);
    EXPECT_TRUE(again->running());
    // 3599 - 10 = 3589 comes straight from the save; the 5 s that pass afterwards are taken off
    // only when start() is called.
    EXPECT_EQ(again->time(), 3589);
    clock->advance(5000);
    again->start();
    EXPECT_EQ(again->time(), 3584);
}

TEST_F(TimeoutTest, SavedRunningTimerUpdatedBeforeItsStartOnlyCatchesUp) {
    auto timer = Timeout::create("lives_timer", 3599, true, true);
    timer->start();
    db->save(false);

    restart();
    db->load([] {});
    clock->advance(60000);
    auto again = Timeout::create("lives_timer", 3599, true, true);
    // The saved running flag is still set, so update() works without a start() and takes off the
    // whole minute: 3599 - 60 = 3539. The next second is then counted as usual.
    again->update();
    EXPECT_TRUE(again->running());
    EXPECT_EQ(again->time(), 3539);
    clock->advance(1000);
    again->update();
    EXPECT_EQ(again->time(), 3538);
}

TEST_F(TimeoutTest, UnsavedTimerLeavesNothingInTheSave) {
    auto timer = roundTimer();
    timer->start();
    timer->update(3);
    RecordPtr save = db->buildSaveObject(clock->nowMs());
    EXPECT_FALSE(save->get("tables").asRecord()->has("timeout_level_timeout"));
}

TEST_F(TimeoutTest, ASecondTimerOfTheSameNameTakesOverUntilRewound) {
    auto first = roundTimer();
    first->start();
    first->update(7);
    first->dispose();

    // Made directly and not through roundTimer(), whose rewind would hide that the table still
    // holds 60 - 7 = 53 after the first timer is disposed of.
    auto second = Timeout::create("level_timeout", 60, false, true, false);
    EXPECT_EQ(second->time(), 53);
    second->rewind();
    EXPECT_EQ(second->time(), 60);
    EXPECT_EQ(second->lastTick(), 0);
}

TEST_F(TimeoutTest, DroppedTimerNoLongerHearsItsTable) {
    auto timer = roundTimer();
    std::weak_ptr<Timeout> gone = timer;
    timer.reset();
    ASSERT_TRUE(gone.expired());
    // The table outlives the timer; a change must not reach the freed model.
    db->getData("timeout_level_timeout")->inc("time", 15);
    EXPECT_EQ(db->getData("timeout_level_timeout")->select("time").asNumber(), 75);
}

// This needs no fixture, as formatTime() is static and works on its arguments alone.
TEST(TimeoutText, FormatsShortAndLongForms) {
    struct Case {
        double seconds;
        bool showSeconds;
        bool longForm;
        const char* text;
    };
    // 3725 is 3600 + 2 * 60 + 5. Hours are not padded, while minutes and seconds take two digits.
    // Without seconds, anything under a minute reads as less than one minute. Fractions are cut,
    // so 59.9 shows 59, and negative times and NaN count as 0.
    const Case cases[] = {
        {45, true, false, "45s"},
        {5, true, false, "05s"},
        {5, true, true, "05 seconds"},
        {30, false, false, "<1m"},
        {30, false, true, " less than 1 minute"},
        {125, false, false, "02m"},
        {125, true, false, "02m 05s"},
        {125, false, true, "02 minutes"},
        {3725, true, false, "1h 02m 05s"},
        {3725, true, true, "1 hours 02 minutes 05 seconds"},
        {3725, false, false, "1h 02m"},
        {86400, false, false, "24h 00m"},
        {59.9, true, false, "59s"},
        {-30, true, false, "00s"},  // ran out during an absence
        {-30, false, false, "<1m"},
        {-3725, true, true, "00 seconds"},
        // A saved "time" far beyond any count stops at 2^53 seconds.
        {1e300, true, false, "2501999792983h 36m 32s"},
        {INFINITY, false, false, "2501999792983h 36m"},
        {NAN, true, false, "00s"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Timeout::formatTime(c.seconds, c.showSeconds, c.longForm), c.text)
            << c.seconds << " " << c.showSeconds << " " << c.longForm;
}

}  // namespace

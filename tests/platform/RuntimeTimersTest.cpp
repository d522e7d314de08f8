/*
 * Checks when timers fire, in what order, and what a callback may do to other timers while they
 * are being run. Nothing fires by itself: a test advances the fake clock and then calls runDue,
 * which returns how many timers fired. Timers are static, so the fixture clears them before and
 * after each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/time/Clock.h"
#include "base/time/Timers.h"

using namespace zu;

namespace {

class RuntimeTimers : public ::testing::Test {
  protected:
    void SetUp() override { Timers::clearAll(); }
    void TearDown() override { Timers::clearAll(); }
    std::shared_ptr<FakeWallClock> clock_ = std::make_shared<FakeWallClock>();
    ScopedWallClock scoped_{clock_};
    std::vector<std::string> fired_;
};

}  // namespace

// A timer is due from its exact time on: none at 99 ms, two at 100 ms. Equal times keep the order
// in which they were set.
TEST_F(RuntimeTimers, FireOnceWhenDueInOrderOfDueTime) {
    Timers::setTimeout(300, [&] { fired_.push_back("300"); });
    Timers::setTimeout(100, [&] { fired_.push_back("100a"); });
    Timers::setTimeout(100, [&] { fired_.push_back("100b"); });
    clock_->advance(99);
    EXPECT_EQ(Timers::runDue(), 0u);
    clock_->advance(1);
    EXPECT_EQ(Timers::runDue(), 2u);
    clock_->advance(1000);
    Timers::runDue();
    Timers::runDue();
    EXPECT_EQ(fired_, (std::vector<std::string>{"100a", "100b", "300"}));
    EXPECT_EQ(Timers::pending(), 0u);
}

TEST_F(RuntimeTimers, CancelledTimersNeverFire) {
    auto early = Timers::setTimeout(50, [&] { fired_.push_back("early"); });
    // Declared before the canceller because its lambda captures the id by reference; the real id
    // is filled in below, before any timer runs.
    Timers::TimerId later = 0;
    // A callback may cancel a timer that is due in the same frame.
    Timers::setTimeout(10, [&] {
        fired_.push_back("canceller");
        EXPECT_TRUE(Timers::clearTimeout(later));
    });
    later = Timers::setTimeout(20, [&] { fired_.push_back("later"); });
    EXPECT_TRUE(Timers::clearTimeout(early));
    EXPECT_FALSE(Timers::clearTimeout(early));
    // Both remaining timers are due in one runDue, so the cancellation has to take effect while
    // that batch is being worked through.
    clock_->advance(100);
    Timers::runDue();
    EXPECT_EQ(fired_, (std::vector<std::string>{"canceller"}));
    EXPECT_FALSE(Timers::isPending(later));
}

// The clock does not move between the two calls. If new timers joined the running batch, a
// callback that sets itself again with delay 0 would never let runDue return.
TEST_F(RuntimeTimers, ATimerSetByACallbackWaitsForTheNextFrame) {
    Timers::setTimeout(0, [&] {
        fired_.push_back("first");
        Timers::setTimeout(0, [&] { fired_.push_back("second"); });
    });
    Timers::runDue();
    EXPECT_EQ(fired_.size(), 1u);
    Timers::runDue();
    EXPECT_EQ(fired_.size(), 2u);
}

/*
 * These tests cover the tap counter, which turns taps and elapsed time into a rate and a record
 * for the logs. The counter's state is static, so each test starts with a reset and a new start
 * time. The clock is set by hand, which makes every rate exact.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ServicesFixture.h"
#include "services/wrappers/AppInfo.h"
#include "services/wrappers/Cheating.h"

using namespace zu;
using namespace zu::test;

namespace {
class CheatingTest : public ServicesTest {
  protected:
    void SetUp() override {
        ServicesTest::SetUp();
        Cheating::reset();
        Cheating::startMeasuring();
    }
    void tapAt(double ms) {
        // The clock is set first, because incTaps() works out the rate from the time it reads.
        clock_->set(start_ + ms);
        Cheating::incTaps();
    }
    // The base class is constructed first, so clock_ is there to read. Times in the tests are
    // offsets from this moment.
    double start_ = clock_->nowMs();
};
}  // namespace

TEST_F(CheatingTest, ElapsedTimeIsRoundedHalfUpToWholeSeconds) {
    struct Case {
        double stopAfterMs;
        double time;
        double tapsSec;
    };
    // Twelve taps over 3400 ms count as 3 s and give 12 / 3 = 4; 3600 ms count as 4 s and give 3.
    // At 2500 ms rounding half to even would give 2 s and a rate of 6, so this case pins half up.
    for (const Case& c : {Case{3400, 3, 4}, Case{3600, 4, 3}, Case{2500, 3, 4}}) {
        // This clears the taps but not the start time: later passes still measure from start_.
        Cheating::reset();
        for (int i = 0; i < 12; ++i) tapAt(100.0 * i);
        clock_->set(start_ + c.stopAfterMs);
        RecordPtr r = Cheating::stopMeasuring();
        EXPECT_EQ(r->get("time").asNumber(), c.time) << c.stopAfterMs;
        EXPECT_EQ(r->get("taps").asNumber(), 12);
        EXPECT_EQ(r->get("tapsSec").asNumber(), c.tapsSec) << c.stopAfterMs;
    }
}

TEST_F(CheatingTest, RateIsInfiniteInTheFirstHalfSecond) {
    // 400 ms round to 0 s, so one tap is divided by zero. At 600 ms the time is 1 s and two taps
    // give 2.
    tapAt(400);
    EXPECT_TRUE(std::isinf(Cheating::tapsSec));
    tapAt(600);
    EXPECT_EQ(Cheating::tapsSec, 2);
    // reset keeps the last rate until the next tap or result.
    Cheating::reset();
    EXPECT_EQ(Cheating::taps, 0);
    EXPECT_EQ(Cheating::tapsSec, 2);
}

TEST_F(CheatingTest, RecordHoldsScoreAndTheGamesExtraKeys) {
    AppInfo::roundScore = [] { return 98.5; };
    // The game's keys are put in last: "time" becomes 77 in its old place, while the rate still
    // comes from the measured 2 s, 4 / 2 = 2. The score 98.5 is rounded to 99.
    Cheating::gameLogs = rec({{"tapPen", 500}, {"time", 77}});
    for (int i = 0; i < 4; ++i) tapAt(1000);
    clock_->set(start_ + 2000);
    RecordPtr r = Cheating::stopMeasuring();
    EXPECT_EQ(stringifyJson(r), R"({"time":77,"taps":4,"tapsSec":2,"score":99,"tapPen":500})");
    EXPECT_TRUE(log_->contains("Stop measuring cheating: " + stringifyJson(r)));
    // Nothing is reset: a second record measures on from the same start.
    clock_->set(start_ + 4000);
    EXPECT_EQ(Cheating::stopMeasuring()->get("tapsSec").asNumber(), 1);
}

TEST_F(CheatingTest, WithoutAStartTheRateRunsFromTheStartOfTheRun) {
    Cheating::forgetStart();
    // The run began when the fixture started the clock; its first tap comes 10 s later.
    tapAt(10000);
    EXPECT_DOUBLE_EQ(Cheating::tapsSec, 0.1);
    clock_->set(start_ + 20000);
    EXPECT_EQ(Cheating::stopMeasuring()->get("time").asNumber(), 20);
}

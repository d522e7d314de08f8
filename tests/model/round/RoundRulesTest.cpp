/*
 * Pins down when a round may end and which texts and numbers go with its end and its timer. The
 * latch test is one long sequence in which each call depends on the state left by those before it.
 * The rule tests call static functions on tables of inputs, chosen mostly at the edges where the
 * answer changes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "model/round/RoundLatch.h"
#include "model/round/RoundRules.h"

using namespace zu;

// An offer opens only while the round is playing, and resume takes it back to playing. Finishing
// works from an open offer or straight from play, but once, and nothing leaves the finished state.
TEST(RoundLatch, ARoundEndsOnceWhateverComesAfter) {
    RoundLatch round;
    EXPECT_TRUE(round.playing());
    EXPECT_TRUE(round.offer());
    EXPECT_FALSE(round.offer()) << "a second end while the offer is open";
    round.resume();
    EXPECT_TRUE(round.playing());
    EXPECT_TRUE(round.offer());
    EXPECT_TRUE(round.finish()) << "refusing the offer ends the round";
    EXPECT_FALSE(round.finish());
    EXPECT_FALSE(round.offer());
    round.resume();
    EXPECT_TRUE(round.finished()) << "an accept that comes too late plays nothing on";

    RoundLatch won;
    EXPECT_TRUE(won.finish());
    EXPECT_FALSE(won.finish());
}

TEST(RoundRules, TheOfferNamesTheEndAndTheExtensionsLeft) {
    struct Row {
        bool died;
        int timeLeft, extensions;
        const char* text;
    } rows[] = {
        {false, 0, 3, "Time is up! Get extra 30 seconds by watching an ad! 3 extensions left."},
        {true, 12, 2,
         "You died! Get extra life & recharge time to 30 seconds by watching an ad! 2 "
         "extensions left."},
        {true, 29, 1,
         "You died! Get extra life & recharge time to 30 seconds by watching an ad! 1 "
         "extensions left."},
        {true, 30, 3, "You died! Get extra life by watching an ad! 3 extensions left."},
        {true, 40, 3, "You died! Get extra life by watching an ad! 3 extensions left."},
    };
    // Time is recharged up to 30 seconds, so a death with 29 left still mentions it and one with
    // 30 does not. With 12 left the gain is 30 - 12 = 18.
    for (const Row& r : rows)
        EXPECT_EQ(RoundRules::offerText(r.died, r.timeLeft, r.extensions), r.text) << r.timeLeft;
    EXPECT_EQ(RoundRules::extraSeconds(0), 30);
    EXPECT_EQ(RoundRules::extraSeconds(12), 18);
    EXPECT_LE(RoundRules::extraSeconds(40), 0);
}

TEST(RoundRules, TheTitleAndTheSharedTextShowTheSameRoundedScore) {
    struct Row {
        double coins;
        const char* digits;
    } rows[] = {{0, "0"},
                {-3, "0"},
                {12345, "12,345"},
                {1234567, "1,234,567"},
                {2.5, "3"},
                {2.49, "2"},
                {std::numeric_limits<double>::quiet_NaN(), "0"}};
    // Halves round up, so 2.5 shows 3 and 2.49 shows 2. Negative scores and NaN both show 0.
    for (const Row& r : rows) {
        EXPECT_EQ(RoundRules::resultTitle(true, r.coins), std::string("SCORE: ") + r.digits);
        EXPECT_EQ(
            RoundRules::shareText(r.coins, "Stack Tower"),
            std::string("I just scored ") + r.digits + " points in Stack Tower! Try to beat me ;)");
    }
    // With the flag off the title ignores the score.
    EXPECT_EQ(RoundRules::resultTitle(false, 12345), "WELL DONE!");
}

TEST(RoundRules, TheTimerShowsTheTimeGoneAndTicksInTheLastFiveSeconds) {
    EXPECT_DOUBLE_EQ(RoundRules::elapsedRatio(60, 60), 0);
    EXPECT_DOUBLE_EQ(RoundRules::elapsedRatio(30, 60), 0.5);
    EXPECT_DOUBLE_EQ(RoundRules::elapsedRatio(0, 60), 1);
    // The ratio is the time gone over the whole, (60 - 30) / 60 = 0.5. It is held at 0 when more
    // is left than the whole, and a whole of 0 gives 0 instead of a division by zero.
    EXPECT_DOUBLE_EQ(RoundRules::elapsedRatio(40, 30), 0) << "more time than the round had";
    EXPECT_DOUBLE_EQ(RoundRules::elapsedRatio(10, 0), 0) << "before the first change";
    EXPECT_EQ(RoundRules::shownSeconds(4.5), 5);
    EXPECT_EQ(RoundRules::shownSeconds(4.49), 4);

    struct Row {
        double left;
        bool tick, tickShort;
    } rows[] = {
        {6, false, false}, {5, true, true}, {4, false, true}, {2, false, true}, {1, false, true}};
    // The long tick sounds at 5 alone, the short one at 5 and at the lower values listed.
    for (const Row& r : rows) {
        RoundRules::Tick t = RoundRules::tick(r.left);
        EXPECT_EQ(t.tick, r.tick) << r.left;
        EXPECT_EQ(t.tickShort, r.tickShort) << r.left;
    }
}

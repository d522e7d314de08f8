/*
 * Pins the seeded number generator and the shuffles to exact results, so that a given seed keeps
 * giving the same draw and the same order. A seed is cut to 32 bits, turned into a signed 32-bit
 * image by xorShift64, and scaled by random() to a fraction, from which index() and the shuffles
 * pick list positions. The three named seeds reach the top end of the range, where a position has
 * to be held inside the list.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "base/utils/ArrayUtils.h"
#include "base/utils/Random.h"

using namespace zu;

namespace {
// Seeds whose xorshift image is 2147483647, -2147483647 and -2147483648: the
// three for which random() is not below 1.
constexpr double SEED_IMAGE_MAX = 253533340;
constexpr double SEED_IMAGE_MINUS_MAX = 286780545;
constexpr double SEED_IMAGE_MIN = 599186;
}  // namespace

TEST(Random, KnownValuesAreExact) {
    struct Case {
        double seed;
        double xorShift;
        double random;
    };
    // random() is the size of the image, its sign dropped, times MAX_RATIO: both 2147483647 and
    // -2147483647 give 1, and -2147483648 gives 2147483648 / 2147483647, slightly above 1.
    const Case cases[] = {
        {0, 0, 0},
        {1, 40108049, 40108049 * Random::MAX_RATIO},
        {12345, 2072466910, 0.9650676096626872},
        {SEED_IMAGE_MAX, 2147483647, 1},
        {SEED_IMAGE_MINUS_MAX, -2147483647, 1},
        {SEED_IMAGE_MIN, -2147483648.0, 1.0000000004656613},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Random::xorShift64(c.seed), c.xorShift) << c.seed;
        EXPECT_EQ(Random::random(c.seed), c.random) << c.seed;
    }
}

TEST(Random, SeedExpressionsWrapToThirtyTwoBitsBeforeThePass) {
    // 7550625402 * 3 = 22651876206, far beyond 32 bits.
    EXPECT_EQ(Random::random(7550625402.0 * 3), 0.43925795584882515);
    EXPECT_EQ(Random::random(22651876206.0 - 5 * 4294967296.0), 0.43925795584882515);
    // Fractions are cut, negative seeds wrap, NaN and infinities are seed 0.
    EXPECT_EQ(Random::random(12345.99), Random::random(12345));
    EXPECT_EQ(Random::random(-1), Random::random(4294967295.0));
    EXPECT_EQ(Random::random(std::nan("")), 0);
    EXPECT_EQ(Random::random(std::numeric_limits<double>::infinity()), 0);
}

TEST(Random, SeedFromPairGivesThePlayersSeeds) {
    struct Case {
        double a, b, c, seed;
    };
    // The first two seeds are larger than 4294967295, so they must come back as whole doubles; the
    // cut to 32 bits happens later, in random().
    const Case cases[] = {
        {1, 1, 12345, 7550625402},
        {2, 3, 24690, 6696559858},
        {50, 99, 617250, 3930372784},
    };
    for (const auto& c : cases) EXPECT_EQ(Random::seedFromPair(c.a, c.b, c.c), c.seed) << c.a;
}

TEST(Random, RotateLeft) {
    for (double x : {0.0, 1.0, 40108049.0, 2147483648.0, 4294967295.0})
        EXPECT_EQ(Random::rotateLeft(x, 32), x);
    // A negative value is taken as its unsigned pattern.
    EXPECT_EQ(Random::rotateLeft(-1, 32), 4294967295u);
    // The top bit comes round to bit 0: 0x80000001 becomes 2 + 1.
    EXPECT_EQ(Random::rotateLeft(0x80000001u, 1), 3u);
    // The count is taken modulo 32, so 33 turns by one place.
    EXPECT_EQ(Random::rotateLeft(1, 33), 2u);
}

TEST(Random, IndexStaysInsideTheList) {
    // These draws are 1 or more, so 1 * 10 would be index 10, one past the end; the result is held
    // at 9.
    for (double seed : {SEED_IMAGE_MAX, SEED_IMAGE_MINUS_MAX, SEED_IMAGE_MIN})
        EXPECT_EQ(Random::index(seed, 10), 9) << seed;
    EXPECT_EQ(Random::index(12345, 10), 9);  // 9.65
    EXPECT_EQ(Random::index(1, 10), 0);
    EXPECT_EQ(Random::index(SEED_IMAGE_MIN, 1), 0);
}

TEST(ArrayUtils, ShufflesAreFixedBySeed) {
    struct Case {
        std::vector<int32_t> list;
        double seed;
        std::vector<int32_t> shuffled;
    };
    const Case cases[] = {
        {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 1, {7, 2, 3, 4, 5, 6, 0, 8, 9, 1}},
        {{0, 1, 2, 3, 4}, 12345, {1, 4, 2, 0, 3}},
        {{}, 7, {}},
        {{42}, 7, {42}},
    };
    for (const auto& c : cases) {
        // shuffle() reorders the list it is given, so it gets a copy and c.list stays whole for
        // the string run below.
        auto ints = c.list;
        EXPECT_EQ(ArrayUtils::shuffle(ints, c.seed), c.shuffled) << c.seed;
        // The generic shuffle makes the same moves on any element type.
        std::vector<std::string> texts;
        std::vector<std::string> expected;
        for (int32_t v : c.list) texts.push_back(std::to_string(v));
        for (int32_t v : c.shuffled) expected.push_back(std::to_string(v));
        EXPECT_EQ(ArrayUtils::shuffleVector(texts, c.seed), expected) << c.seed;
    }
}

TEST(ArrayUtils, ShuffleDefaultsToSeedOneAndTruncatesTheSeedFirst) {
    std::vector<int32_t> a = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    EXPECT_EQ(ArrayUtils::shuffle(a), (std::vector<int32_t>{7, 2, 3, 4, 5, 6, 0, 8, 9, 1}));
    // The seed is a 32-bit integer before it is multiplied by the length.
    std::vector<int32_t> b = {0, 1, 2, 3, 4};
    std::vector<int32_t> c = b;
    // Adding 2 to the 32nd leaves the low 32 bits, and thus the order, unchanged.
    ArrayUtils::shuffle(b, 12345 + 4294967296.0);
    ArrayUtils::shuffle(c, 12345);
    EXPECT_EQ(b, c);
}

TEST(ArrayUtils, AFirstDrawOfOneDoesNotRunPastTheEnd) {
    // 299593 * 2 = 599186, whose random() is above 1: the first draw would be
    // index 2 of a list of two.
    std::vector<int32_t> ints = {10, 20};
    EXPECT_EQ(ArrayUtils::shuffle(ints, SEED_IMAGE_MIN / 2), (std::vector<int32_t>{10, 20}));
    std::vector<std::string> texts = {"a", "b"};
    EXPECT_EQ(ArrayUtils::shuffleVector(texts, SEED_IMAGE_MIN / 2),
              (std::vector<std::string>{"a", "b"}));
}

/*
 * Checks the number helpers against tables of exact doubles, and countProperties for empty, filled
 * and null input.
 */
#include <gtest/gtest.h>

#include "base/utils/Assert.h"
#include "base/utils/NumberUtils.h"
#include "base/utils/ObjectUtils.h"

using namespace zu;

TEST(NumberUtils, AddCommaGroupsUnsignedDigits) {
    struct Case {
        double value;
        const char* text;
    };
    // Fractions are cut, not rounded, and a negative value is shown as its unsigned 32-bit
    // pattern: -1 becomes 4294967296 - 1.
    const Case cases[] = {
        {0, "0"},
        {12, "12"},
        {12.9, "12"},
        {999, "999"},
        {1000, "1,000"},
        {1005, "1,005"},
        {20000, "20,000"},
        {100000, "100,000"},
        {1234567, "1,234,567"},
        {-1, "4,294,967,295"},
    };
    for (const auto& c : cases) EXPECT_EQ(NumberUtils::addComma(c.value), c.text) << c.value;
}

TEST(NumberUtils, RoundToTakesHalvesUpward) {
    struct Case {
        double value, step, rounded;
    };
    // -7.5 is -1.5 steps, and the half goes up to -1 step, thus -5. The value just under 0.5 must
    // give 0, though adding 0.5 to it in doubles yields exactly 1, so a plain floor(x + 0.5) would
    // fail here.
    const Case cases[] = {
        {12.5, 5, 15},  {-7.5, 5, -5},   {2.4, 5, 0},        {7.4, 5, 5},
        {125, 50, 150}, {149, 100, 100}, {1500, 1000, 2000}, {0.49999999999999994, 1, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NumberUtils::roundTo(c.value, c.step), c.rounded) << c.value << " " << c.step;
    EXPECT_EQ(NumberUtils::roundTo5(12.5), 15);
    EXPECT_EQ(NumberUtils::roundTo50(74.9), 50);
    EXPECT_EQ(NumberUtils::roundTo100(150), 200);
    EXPECT_EQ(NumberUtils::roundTo1000(-1500), -1000);
}

TEST(ObjectUtils, CountsTheKeysOfARecord) {
    EXPECT_EQ(ObjectUtils::countProperties(rec()), 0);
    EXPECT_EQ(ObjectUtils::countProperties(rec({{"a", 1}, {"b", rec()}, {"c", nullptr}})), 3);
    EXPECT_EQ(ObjectUtils::countProperties(nullptr), 0);
    Assert::assert_("never fails", false);
}

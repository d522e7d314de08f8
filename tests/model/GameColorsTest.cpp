/*
 * Calls GameColors::at with indices inside and outside the table and compares red, green and blue;
 * the tried indices 9, 10 and -1 all give the colour of index 0.
 */
#include <gtest/gtest.h>

#include "model/core/GameColors.h"

using namespace zu;

TEST(GameColors, GroupsBeyondTheFourColouredOnesAndOffTheTableTakeTheFirst) {
    struct Case {
        int index, r, g, b;
    };
    for (Case c :
         {Case{0, 226, 76, 84}, Case{1, 39, 121, 209}, Case{2, 83, 163, 53}, Case{3, 185, 127, 36},
          Case{9, 226, 76, 84}, Case{10, 226, 76, 84}, Case{-1, 226, 76, 84}}) {
        GameColors::Color color = GameColors::at(c.index);
        EXPECT_EQ(color.r, c.r) << c.index;
        EXPECT_EQ(color.g, c.g) << c.index;
        EXPECT_EQ(color.b, c.b) << c.index;
    }
}

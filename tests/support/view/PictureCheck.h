#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/display/Stage.h"

namespace zu::test {

// What a player would find wrong on the stage as drawn, one line per fault:
// a shown text whose font is not registered, that lacks a glyph of the text
// or that drew nothing; a text that reaches past the stage; and, for every
// shown popup, a text of its panel that comes up to the art's inner border at
// the sides or leaves the art, or a button that leaves the art. Hidden
// objects and objects at alpha 0 are not looked at. Empty when all is well.
std::vector<std::string> pictureFaults(Stage& stage);
// The same as a test's verdict, with the faults for its message:
// EXPECT_TRUE(looksRight(stage)) after each picture.
::testing::AssertionResult looksRight(Stage& stage);

}  // namespace zu::test

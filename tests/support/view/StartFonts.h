#pragma once

#include <string>

#include "platform/runtime/FontGenerator.h"

namespace zu::test {

// The start-up's two fonts rendered from the built tree's TrueType files,
// as the screens are drawn in the picture tests: "Segoe" (light) and
// "Hallo" (bold), size 80, with the glyphs given. False if either fails.
inline bool generateStartFonts(const char* glyphs) {
    const std::string dir = std::string(ZU_BUILD_DIR) + "/assets/fonts/";
    FontGenerator::Options font;
    font.size = 80;
    const auto light = FontGenerator::generate(dir + "OpenSans-Light.ttf", "Segoe", glyphs, font);
    const auto bold = FontGenerator::generate(dir + "OpenSans-Bold.ttf", "Hallo", glyphs, font);
    return light && bold;
}

}  // namespace zu::test

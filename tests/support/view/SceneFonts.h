#pragma once

#include "platform/DisplayFixtures.h"
#include "platform/display/BitmapFont.h"

namespace zu::test {

// Every bitmap font the screens name, as the block font of the display
// tests (size 10, line height 12, glyphs advancing 7), for the life of the
// object. The start-up fonts and the asset fonts alike.
struct SceneFonts {
    static constexpr const char* NAMES[] = {"Segoe", "Hallo", "Hobo Std Shadow",
                                            "Hobo Std Outlined", "goldenfont"};
    SceneFonts() {
        for (const char* font : NAMES) BitmapFont::registerFont(font, blockFont());
    }
    ~SceneFonts() {
        for (const char* font : NAMES) BitmapFont::unregisterFont(font);
    }
    SceneFonts(const SceneFonts&) = delete;
    SceneFonts& operator=(const SceneFonts&) = delete;
};

}  // namespace zu::test

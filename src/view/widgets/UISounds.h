#pragma once

#include <string>

namespace zu {

// The sounds of the widget kit, played by name from the sounds the app
// registered with the sound manager.
struct UISounds {
    static constexpr const char* CLICK_POP = "click_pop";
    static void play(const std::string& name);
};

}  // namespace zu

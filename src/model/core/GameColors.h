#pragma once

#include <array>

namespace zu {

// The colour of each game and map group, by index: what white art is tinted
// with (button faces, the tutorial's play button).
struct GameColors {
    struct Color {
        int r, g, b;
    };
    static constexpr std::array<Color, 10> GAME_COLORS = {{{226, 76, 84},
                                                           {39, 121, 209},
                                                           {83, 163, 53},
                                                           {185, 127, 36},
                                                           {226, 76, 84},
                                                           {226, 76, 84},
                                                           {226, 76, 84},
                                                           {226, 76, 84},
                                                           {226, 76, 84},
                                                           {226, 76, 84}}};
    // The entry of the index; an index off the table (a group the data does
    // not know) takes the first.
    static constexpr Color at(int index) {
        return index >= 0 && index < static_cast<int>(GAME_COLORS.size()) ? GAME_COLORS[index]
                                                                          : GAME_COLORS[0];
    }
};

using GameColor = GameColors::Color;

}  // namespace zu

/*
 * Turns an index into the game colour table into fractions, a packed integer or a button tint,
 * with one shared lookup that bounds the index.
 */
#include "game/hub/HubColors.h"

#include "model/core/GameColors.h"
#include "view/widgets/UIButton.h"
#include "view/widgets/UICustomButton.h"

namespace zu {

namespace {
// An index of -1 or of the table's size gives entry 0, not the nearest end, so the table must not
// be empty.
const GameColor& entry(int index) {
    const auto& table = GameColors::GAME_COLORS;
    if (index < 0 || index >= static_cast<int>(table.size())) index = HubColors::MENU;
    return table[static_cast<size_t>(index)];
}
}  // namespace

UIPopup::Color HubColors::color(int index) {
    const GameColor& c = entry(index);
    return {c.r / 255.0, c.g / 255.0, c.b / 255.0};
}

// Packs red highest: 255, 128, 0 becomes 0xFF8000.
uint32_t HubColors::rgb(int index) {
    const GameColor& c = entry(index);
    return (static_cast<uint32_t>(c.r) << 16) | (static_cast<uint32_t>(c.g) << 8) |
           static_cast<uint32_t>(c.b);
}

void HubColors::tint(UIButton& button, int index) {
    const GameColor& c = entry(index);
    button.setRGBFromWhite(c.r, c.g, c.b);
}

void HubColors::tint(UICustomButton& button, int index) {
    const GameColor& c = entry(index);
    button.setRGBFromWhite(c.r, c.g, c.b);
}

}  // namespace zu

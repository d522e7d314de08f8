/*
 * Sets up the offers popup for hints, with two fixed offers and a body text that depends on how
 * many hints the player has.
 */
#include "game/domino/UIPopup_AddHints.h"

#include "game/domino/UIPopup_UseHint.h"
#include "model/core/MyPlayer.h"

namespace zu {

std::string UIPopup_AddHints::bodyText(int hints) {
    if (hints > 0) return "You have " + std::to_string(hints) + " hints";
    return NO_HINTS_TEXT;
}

UIPopup_AddHints::UIPopup_AddHints(const std::shared_ptr<SceneObject>& scene, int colourIndex)
    : UIPopup_Offers(scene, TITLE, UIPopup_UseHint::buttonColor(colourIndex),
                     {{3, AD, "hint", 0}, {5, COINS, "hint", 2500}}, ICON_ATLAS, ICON) {}

void UIPopup_AddHints::construct() {
    UIPopup_Offers::construct();
    setName(NAME);
}

void UIPopup_AddHints::init() {
    UIPopup_Offers::init();
    // The count is read at this point, so the text doesn't follow later changes to it.
    layOutWithBody(bodyText(MyPlayer::getInstance()->hints()));
}

}  // namespace zu

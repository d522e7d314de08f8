/*
 * Fills the shared offers popup with two coin offers on "maxLives" and, once the base has built
 * its parts, has it laid out again around a body text.
 */
#include "game/domino/UIPopup_UpgradeLives.h"

#include "game/domino/UIPopup_UseHint.h"
#include "model/domino/level/Levels.h"

namespace zu {

UIPopup_UpgradeLives::UIPopup_UpgradeLives(const std::shared_ptr<SceneObject>& scene)
    : UIPopup_Offers(
          scene, TITLE, UIPopup_UseHint::buttonColor(Levels::getInstance()->mapGroupIndex()),
          {{1, COINS, "maxLives", 20000}, {2, COINS, "maxLives", 30000}}, ICON_ATLAS, ICON) {}

void UIPopup_UpgradeLives::construct() {
    UIPopup_Offers::construct();
    setName(NAME);
}

void UIPopup_UpgradeLives::init() {
    UIPopup_Offers::init();
    layOutWithBody(BODY_TEXT);
}

}  // namespace zu

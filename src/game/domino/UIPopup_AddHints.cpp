#include "game/domino/UIPopup_AddHints.h"

#include <string>

#include "game/domino/UIPopup_UseHint.h"
#include "model/core/MyPlayer.h"
#include "model/domino/level/Levels.h"
#include "view/layout/AlignUtils.h"
#include "view/widgets/UILabel.h"

namespace zu {

namespace {
constexpr const char* ICON_ATLAS = "ui_core_icons";
constexpr double BODY_SIZE = 50;
constexpr uint32_t BODY_COLOR = 0x564949;
constexpr double BODY_INSET = 100;
constexpr double BODY_DROP = 120;

// Fits the panel to the stage and puts the body text near its top, then the rows.
void layOut(UIPopup_Offers& popup, const UIObjectPtr& panel, const std::string& text) {
    AlignUtils::fitStage(*panel, AlignUtils::CENTER, AlignUtils::CENTER);
    auto body = GameObject::create<UILabel>(panel->width() / panel->scaleX() - BODY_INSET, 0, text,
                                            BODY_SIZE, BODY_COLOR, "segoe");
    panel->addChild(body);
    AlignUtils::alignToObjectHoriz(*body, *panel->baseContainer(), AlignUtils::CENTER);
    AlignUtils::alignToObjectVert(*body, *panel->baseContainer(), "top");
    body->setY(body->y() + BODY_DROP);
    popup.renderOffers();
}
}  // namespace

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
    layOut(*this, _popup, bodyText(MyPlayer::getInstance()->hints()));
}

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
    layOut(*this, _popup, BODY_TEXT);
}

}  // namespace zu

/*
 * Asks whether to spend a hint, with the current count in a label that the dialog shows as its
 * content. The label is made before the dialog and kept, so each show() can renew its text, while
 * init() moves it only once.
 */
#include "game/domino/UIPopup_UseHint.h"

#include <string>

#include "model/core/GameColors.h"
#include "model/core/MyPlayer.h"
#include "model/domino/level/Levels.h"
#include "view/scene/SceneObject.h"

namespace zu {

namespace {
std::string hintsText() {
    return UIPopup_UseHint::PREFIX + std::to_string(MyPlayer::getInstance()->hints());
}
}  // namespace

UIPopup_UseHint::Color UIPopup_UseHint::buttonColor(int index) {
    const auto& colors = GameColors::GAME_COLORS;
    // An index past the table wraps round: with 10 colours, index 12 takes colour 2.
    const GameColor& c = colors[size_t(index) % colors.size()];
    return {c.r / 255.0, c.g / 255.0, c.b / 255.0};
}

// The dialog's constructor already needs the label, so it is made here and handed on to both the
// base and _hintLabel.
UIPopup_UseHint::UIPopup_UseHint(const std::shared_ptr<SceneObject>& scene, Action onYes)
    : UIPopup_UseHint(scene,
                      GameObject::create<UILabel>(0, 0, hintsText(), LABEL_SIZE, LABEL_COLOR),
                      std::move(onYes)) {}

UIPopup_UseHint::UIPopup_UseHint(const std::shared_ptr<SceneObject>& scene, UILabelPtr label,
                                 Action onYes)
    : UIPopup_Dialog(scene, label, TITLE, "Yes", "No",
                     buttonColor(Levels::getInstance()->mapGroupIndex()), std::move(onYes)),
      _hintLabel(std::move(label)) {}

void UIPopup_UseHint::construct() {
    UIPopup_Dialog::construct();
    setName(NAME);
}

void UIPopup_UseHint::init() {
    UIPopup_Dialog::init();
    _hintLabel->setY(_hintLabel->y() - LABEL_LIFT);
}

void UIPopup_UseHint::show() {
    // The hints of this moment; the label keeps the place it was given.
    _hintLabel->setText(hintsText());
    UIPopup_Dialog::show();
}

// The flag is ignored: the panel leaves animated even for hide(false).
void UIPopup_UseHint::hide(bool) {
    UIPopup_Dialog::hide(true);
    // The scene may already be gone, and then there is nothing to resume.
    if (auto s = scene()) s->paused = false;
}

}  // namespace zu

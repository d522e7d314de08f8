/*
 * Assembles a one-button notice from the static helpers of UIPopup_Dialog. init has to make the
 * button before it places the content, because the room for the text ends at the button's top.
 */
#include "view/popups/UIPopup_Message.h"

#include "base/message/GameEvent.h"
#include "view/layout/AlignUtils.h"
#include "view/popups/UIPopup_Dialog.h"

namespace zu {

UIPopup_Message::UIPopup_Message(const std::shared_ptr<SceneObject>& scene, UIObjectPtr content,
                                 const std::string& title, std::string buttonCaption, Color color)
    : UIPopup(scene, "", "left", "center", "right", "center", 0, 500, ATLAS, UIPopup_Dialog::PANEL,
              UIPopup_Dialog::titleLabel(title)),
      _content(std::move(content)),
      _buttonCaption(std::move(buttonCaption)),
      _color(color) {}

void UIPopup_Message::construct() {
    UIPopup::construct();
    setName(NAME);
}

void UIPopup_Message::init() {
    UIPopup::init();
    _cancelButton = UIPopup_Dialog::bottomButton(*this, _buttonCaption, 0, _color);
    UIPopup_Dialog::centreContent(*this, _content, *_cancelButton);
    // The popup comes in as the argument, so the handler captures nothing and the button holds no
    // pointer back to its owner.
    _buttonListener = onTap(_cancelButton, [](UIPopup& p) { p.hide(true); });
    AlignUtils::fitStage(*_popup, AlignUtils::CENTER, AlignUtils::CENTER);
}

void UIPopup_Message::destruct() {
    UIPopup::destruct();
    // A popup destroyed before init has made no button to detach from.
    if (_cancelButton) _cancelButton->removeEventListener(GameEvent::BUTTON_TOUCH, _buttonListener);
}

}  // namespace zu

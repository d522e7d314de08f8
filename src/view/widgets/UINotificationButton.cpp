/*
 * Keeps a badge's visibility in step with a yes/no function. init builds the badge hidden,
 * attaches the model and asks once, so the first state needs no message; each later model message
 * asks again through refresh.
 */
#include "view/widgets/UINotificationButton.h"

#include "view/layout/AlignUtils.h"

namespace zu {

UINotificationButton::UINotificationButton(AssetStorePtr assets, std::string atlas,
                                           std::string defaultTexture, std::string pressedTexture,
                                           GameModelPtr model, Evaluator evaluator,
                                           std::string caption)
    : UIButton(std::move(assets), std::move(atlas), std::move(defaultTexture),
               std::move(pressedTexture), std::move(caption)),
      _watched(std::move(model)),
      _evaluator(std::move(evaluator)) {}

void UINotificationButton::init() {
    UIButton::init();
    notification = GameObject::create<UIImage>(_assets, "ui_core", "notification");
    addChild(notification);
    AlignUtils::alignToObjectHoriz(*notification, *_baseContainer, AlignUtils::RIGHT);
    AlignUtils::alignToObjectVert(*notification, *_baseContainer, AlignUtils::TOP);
    notification->setVisible(false);
    // Set before the model is attached, so the button holds it from the start without owning its
    // disposal.
    setAutoDisposeModel(false);
    if (_watched) setModel(_watched);
    _watched.reset();
    refresh();
}

// Without an evaluator the badge stays hidden.
void UINotificationButton::refresh() {
    notification->setVisible(_evaluator && _evaluator());
}

void UINotificationButton::onModelMessage(GameEvent&) {
    refresh();
}

}  // namespace zu

/*
 * Builds a button from a background and an optional caption, and answers a lift with a delayed tap
 * and an eased return to rest. The press itself comes from UIButtonBase, which calls release when
 * the touch ends. _tapTimer and scaleTween hold the two pending actions; a new lift replaces both,
 * and destruct stops both before the base goes.
 */
#include "view/widgets/UIButton.h"

#include "base/time/Tweener.h"
#include "platform/runtime/DisplayTweens.h"
#include "view/layout/AlignUtils.h"

namespace zu {

UIButton::UIButton(AssetStorePtr assets, std::string atlas, std::string defaultTexture,
                   std::string pressedTexture, std::string caption)
    : UIButtonBase("UIButton", std::move(assets), std::move(atlas), std::move(defaultTexture),
                   std::move(pressedTexture)),
      _caption(std::move(caption)) {}

void UIButton::init() {
    UIButtonBase::init();
    _background = GameObject::create<UIImage>(_assets, _atlas, _defaultTextureName);
    _baseContainer->addChild(_background);
    if (!_caption.empty()) {
        // Sized from the background, which is already in place. The label is added beside
        // _baseContainer, not in it, so the alignment below measures the background alone.
        label = GameObject::create<UILabel>(width(), height(), _caption, CAPTION_SIZE,
                                            UILabel::WHITE, CAPTION_FONT);
        addChild(label);
        AlignUtils::alignToObjectHoriz(*label, *_baseContainer, AlignUtils::CENTER);
        AlignUtils::alignToObjectVert(*label, *_baseContainer, AlignUtils::CENTER);
    }
    alignPivotCenter();
}

void UIButton::setRGBFromWhite(double r, double g, double b) {
    _background->img()->setColorTransform(UIImage::tintFromWhite(r, g, b));
}

void UIButton::release() {
    // A second lift within the wait is still the one tap: it gives one
    // event, not one for each lift.
    Timers::clearTimeout(_tapTimer);
    std::weak_ptr<UIButton> self = sharedAs<UIButton>();
    _tapTimer = Timers::setTimeout(TAP_DELAY_MS, [self] {
        // A button destroyed during the wait has no one to tell.
        auto button = self.lock();
        if (!button) return;
        // Cleared before the tap, since a listener may bring about destruct, which would otherwise
        // clear a timer that has already fired.
        button->_tapTimer = 0;
        button->dispatchTap();
    });
    setDepressed();
}

void UIButton::setDepressed() {
    showTexture(_defaultTextureName);
    stopScaleTween(true);
    // A button resting at 1 is shown at 0.9 while pressed and grows back to 1 from there.
    scaleTween = tween(sharedAs<DisplayObject>(), RETURN_SECONDS, Scale{_lastScale});
    scaleTween->setTransition(Transitions::EASE_OUT);
    Tweener::add(scaleTween);
}

void UIButton::destruct() {
    stopScaleTween(true);
    // A tap still waiting is dropped with the button.
    Timers::clearTimeout(_tapTimer);
    UIButtonBase::destruct();
}

}  // namespace zu

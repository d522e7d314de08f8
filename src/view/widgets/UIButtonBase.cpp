/*
 * Turns touches into the press and release steps that the button classes complete. onTouch calls
 * setPressed when a touch begins and release when it ends; release belongs to the subclass, which
 * calls dispatchTap at once or later. _lastScale keeps the resting scale throughout, so a press
 * can be undone.
 */
#include "view/widgets/UIButtonBase.h"

#include "base/message/GameEvent.h"
#include "platform/display/TouchEvent.h"
#include "view/widgets/UISounds.h"

namespace zu {

UIButtonBase::UIButtonBase(std::string name, AssetStorePtr assets, std::string atlas,
                           std::string defaultTexture, std::string pressedTexture)
    : UIObject(std::move(name)),
      _assets(std::move(assets)),
      _atlas(std::move(atlas)),
      _defaultTextureName(std::move(defaultTexture)),
      _pressedTextureName(std::move(pressedTexture)) {}

void UIButtonBase::construct() {
    UIObject::construct();
    // The listener lives on the button itself, so it cannot outlive it.
    _touchListener = addEventListener(Event::TOUCH, [this](Event& e) { onTouch(e); });
}

void UIButtonBase::onTouch(Event& event) {
    auto* touches = dynamic_cast<TouchEvent*>(&event);
    Touch* touch = touches ? touches->getTouch(this) : nullptr;
    if (!touch || isDisposed()) return;
    auto keep = weak_from_this().lock();  // a tap's listener may drop the button
    if (touch->phase() == TouchPhase::Began) {
        UISounds::play(UISounds::CLICK_POP);
        setPressed();
    } else if (touch->phase() == TouchPhase::Ended) {
        release();
    }
}

void UIButtonBase::dispatchTap() {
    // A tap may come from a timer, after the button was disposed of; it is then dropped.
    if (isDisposed()) return;
    GameEvent tap(GameEvent::BUTTON_TOUCH, rec({{"target", Value(shared_from_this())}}));
    dispatchEvent(tap);
}

void UIButtonBase::setScale(double v) {
    UIObject::setScale(v);
    _lastScale = v;
}

void UIButtonBase::showTexture(const std::string& name) {
    // A name the assets do not know leaves the current texture in place, whereas UIImage::lookup
    // throws.
    if (auto texture = _assets->getTexture(name)) background().setTexture(texture);
}

// With toEnd the tween first jumps to its final scale; without it the scale stays where it was,
// which suits setPressed as it sets its own right after.
void UIButtonBase::stopScaleTween(bool toEnd) {
    if (!scaleTween) return;
    if (toEnd) scaleTween->finish();
    scaleTween->kill();
    scaleTween.reset();
}

void UIButtonBase::setPressed() {
    showTexture(_pressedTextureName);
    stopScaleTween(false);
    // Goes past this class's setScale, which would record 0.9 as the resting scale and make the
    // button a step smaller with each press.
    UIObject::setScale(_lastScale - PRESS_STEP);
}

void UIButtonBase::destruct() {
    removeEventListener(Event::TOUCH, _touchListener);
    UIObject::destruct();
}

}  // namespace zu

/*
 * Tracks one showing with three flags. beginShow() resets them, completeShow() reports the
 * arrival, beginHide() claims the departure and completeHide() ends it. The plain show() and
 * hide() run both halves back to back; animated subclasses put their tweens in between.
 */
#include "view/popups/Popup.h"

#include "view/scene/SceneObject.h"

namespace zu {

Popup::Popup(const std::shared_ptr<SceneObject>& scene, std::string name)
    : UIObject(std::move(name)), _scene(scene), _assets(scene ? scene->assets() : nullptr) {}

void Popup::show() {
    beginShow();
    completeShow();
}

void Popup::hide(bool /*animate*/) {
    if (!beginHide()) return;
    completeHide();
}

void Popup::beginShow() {
    shown_ = true;
    hiding_ = false;
    showCalledBack_ = false;
    setTouchable(true);
}

void Popup::completeShow() {
    if (isDisposed() || hiding_) return;
    onShow();
    // onShow() may itself hide or dispose the popup, so the state is tested again.
    if (showCalledBack_ || hiding_ || isDisposed()) return;
    showCalledBack_ = true;
    if (onShowCallback) onShowCallback();
}

bool Popup::beginHide() {
    if (hiding_) return false;
    hiding_ = true;
    return true;
}

DisplayObject* Popup::hitTest(Point local) {
    DisplayObject* hit = UIObject::hitTest(local);
    return hit && hiding_ ? this : hit;
}

void Popup::completeHide() {
    // The callbacks below may drop the last reference to this popup.
    auto keep = weak_from_this().lock();
    bool wasShown = shown_;
    shown_ = false;
    onHide();
    hiding_ = false;
    if (wasShown && onHideCallback) {
        // Called through a copy, because the callback may replace onHideCallback while it runs.
        Callback callback = onHideCallback;
        callback();
    }
}

}  // namespace zu

#pragma once

#include <functional>
#include <memory>

#include "platform/runtime/AssetStore.h"
#include "view/widgets/UIObject.h"

namespace zu {

class SceneObject;

// What the popup and overlay queues show. The queue installs the two
// callbacks: onShowCallback runs once the item is fully shown, and
// onHideCallback once it has gone, which is when the queue moves on.
//
// An item hides once: the first hide marks it hiding, and every further
// hide before it has gone does nothing, so the queue's callback can never
// run twice for one showing (which would start a second item beside the
// first). Subclasses that animate keep the same rule by calling beginHide()
// first and completeHide() when they have gone.
//
// A hiding item still stands over what lies under it until it has gone: a
// touch on any part of it (a dialog's backdrop covers the stage) is its
// own, so it neither reaches the item's buttons nor the scene below.
class Popup : public UIObject {
  public:
    using Callback = std::function<void()>;

    explicit Popup(const std::shared_ptr<SceneObject>& scene, std::string name = "Popup");

    std::shared_ptr<SceneObject> scene() const { return _scene.lock(); }
    const AssetStorePtr& assets() const { return _assets; }

    // Runs onShow, then onShowCallback (at most once per showing).
    virtual void show();
    // Runs onHide, then onHideCallback; animated subclasses slide out first.
    virtual void hide(bool animate);
    // A hide as the popup itself does it by default: instant here, animated
    // in the dialogs that slide.
    void hide() { hide(hidesAnimated()); }
    virtual bool hidesAnimated() const { return false; }

    bool isShown() const { return shown_; }
    bool isHiding() const { return hiding_; }

    // While hiding, the popup itself is the target of a touch on any of its parts.
    DisplayObject* hitTest(Point local) override;

    Callback onShowCallback;
    Callback onHideCallback;

  protected:
    virtual void onShow() {}
    virtual void onHide() {}

    // Marks the start of a showing: touchable, not hiding.
    void beginShow();
    // The end of a showing's arrival: onShow, then the show callback.
    void completeShow();
    // False when a hide is already under way; otherwise marks the popup
    // hiding.
    bool beginHide();
    // The popup has gone: onHide, then the hide callback when it had been
    // shown. The callback may dispose the popup.
    void completeHide();

    std::weak_ptr<SceneObject> _scene;
    AssetStorePtr _assets;

  private:
    bool shown_ = false;
    bool hiding_ = false;
    bool showCalledBack_ = false;
};

using PopupPtr = std::shared_ptr<Popup>;

}  // namespace zu

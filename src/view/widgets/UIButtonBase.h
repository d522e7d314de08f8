#pragma once

#include <string>

#include "base/message/EventDispatcher.h"
#include "platform/display/Image.h"
#include "platform/runtime/AssetStore.h"
#include "view/widgets/UIObject.h"

namespace zu {

// What the two push buttons share: a default and a pressed texture, the
// resting scale, and the touch that presses and releases them.
//
// A touch that begins plays "click_pop" and presses the button; its end,
// wherever the finger is by then, releases it and taps it. Moves change
// nothing. An untouchable button gets no touches: no sound, no press look,
// no tap. The tap is a "buttonTouch" GameEvent on the button itself (it does
// not bubble) whose result holds the button as `target`.
class UIButtonBase : public UIObject {
  public:
    static constexpr double PRESS_STEP = 0.1;

    UIButtonBase(std::string name, AssetStorePtr assets, std::string atlas,
                 std::string defaultTexture, std::string pressedTexture);

    // Sets the scale and takes it as the resting scale.
    void setScale(double v) override;
    double lastScale() const { return _lastScale; }

    // The pressed texture, shown a step smaller than the resting scale (an
    // absolute step: 1.2 shows 1.1); the resting scale stays.
    virtual void setPressed();
    virtual void setDepressed() = 0;

  protected:
    void construct() override;
    void destruct() override;
    // The touch ended.
    virtual void release() = 0;
    void dispatchTap();
    // The background's texture by name, looked up across every texture and
    // atlas the assets hold.
    void showTexture(const std::string& name);
    virtual Image& background() = 0;
    void stopScaleTween(bool toEnd);

    AssetStorePtr _assets;
    std::string _atlas, _defaultTextureName, _pressedTextureName;
    double _lastScale = 1;

  public:
    // The running return to the resting scale, or null.
    TweenPtr scaleTween;

  private:
    void onTouch(Event& event);
    ListenerId _touchListener = 0;
};

}  // namespace zu

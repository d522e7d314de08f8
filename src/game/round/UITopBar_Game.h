#pragma once

#include <functional>
#include <memory>

#include "game/round/UITimer.h"
#include "model/core/MyPlayer.h"
#include "platform/display/Quad.h"
#include "view/popups/PopupOpener.h"
#include "view/widgets/UIButton.h"
#include "view/widgets/UIImage.h"
#include "view/widgets/UIObject.h"

namespace zu {

class SceneObject;
class UITopBarData;

// The band across the top of every game: the pause button at its left end
// and, in a tournament round, the round timer at its right end. Each game's
// bar adds its own counters. The game fits the bar to the stage's width.
//
// The timer is made in practice too, where it never reaches the stage, so
// the games can call it either way; the bar disposes it in both modes.
class UITopBar_Game : public UIObject {
  public:
    using Callback = std::function<void()>;
    static constexpr const char* NAME = "UI_Top";
    static constexpr double WIDTH = 1080;
    static constexpr double HEIGHT = 208;
    static constexpr uint32_t BAND_COLOR = 0x53515A;
    static constexpr double BAND_ALPHA = 0.8;
    static constexpr double INSET = 15;

    // onRoundEnd is the timer's finish callback.
    UITopBar_Game(const std::shared_ptr<SceneObject>& scene, Callback onRoundEnd);

    // Greys the pause button and makes it deaf to taps.
    void disablePauseButton();

    UIButtonPtr _closeButton;
    UITimerPtr timer;
    std::shared_ptr<UITopBarData> coins, lives;
    std::shared_ptr<MyPlayer> player;

  protected:
    void construct() override;
    void init() override;
    void destruct() override;
    // Queues the settings popup on the scene's dialog queue, unless the one
    // it opened before has not closed yet.
    virtual void onPauseTouch();

    QuadPtr topQuad;
    std::weak_ptr<SceneObject> _scene;

  private:
    Callback _onRoundEnd;
    UIImagePtr _menuIcon;
    ListenerId _pauseListener = 0;
    PopupOpener _settings;
};

using UITopBar_GamePtr = std::shared_ptr<UITopBar_Game>;

}  // namespace zu

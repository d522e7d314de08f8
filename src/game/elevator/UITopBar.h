#pragma once

#include <functional>
#include <memory>

#include "view/popups/PopupOpener.h"
#include "view/widgets/UIButton.h"
#include "view/widgets/UIObject.h"

namespace zu {

class SceneObject;

namespace elevator {

// The elevator's bar: an invisible area the size of the game bars with the
// pause button at its left.
class UITopBar : public UIObject {
  public:
    static constexpr const char* NAME = "UI_Top";
    static constexpr double WIDTH = 1080;
    static constexpr double HEIGHT = 208;

    UITopBar(const std::shared_ptr<SceneObject>& scene, std::function<void()> onTimerFinished);

    void disablePauseButton();
    void onModelMessage(GameEvent& event) override;

    const UIButtonPtr& pauseButton() const { return _pauseButton; }

  protected:
    void construct() override;
    void init() override;
    void destruct() override;

  private:
    std::weak_ptr<SceneObject> _scene;
    AssetStorePtr _assets;
    UIButtonPtr _pauseButton;
    ListenerId _pauseListener = 0;
    PopupOpener _settings;
};

}  // namespace elevator
}  // namespace zu

#pragma once

#include <memory>

#include "game/hub/MenuTopBar.h"
#include "view/popups/PopupOpener.h"

namespace zu {

// The game-select hub's top bar: settings at the left, the global top 10
// at the right, "Select a game" between them.
class UITopBar_Menu : public MenuTopBar {
  public:
    static constexpr const char* TITLE = "Select a game";

    explicit UITopBar_Menu(const std::shared_ptr<SceneObject>& scene);

    const UIButtonPtr& settingsButton() const { return _settingsButton; }
    const UIButtonPtr& top10Button() const { return _top10Button; }

  protected:
    void init() override;
    void destruct() override;

  private:
    UIButtonPtr _settingsButton, _top10Button;
    ListenerId _settingsListener = 0, _top10Listener = 0;
    // Each button opens its popup once until that has closed.
    PopupOpener _settings, _top10;
};

using UITopBar_MenuPtr = std::shared_ptr<UITopBar_Menu>;

}  // namespace zu

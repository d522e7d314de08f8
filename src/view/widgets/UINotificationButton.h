#pragma once

#include <functional>

#include "view/widgets/UIButton.h"

namespace zu {

// A button with a badge at the top right of its art that shows while the
// evaluator says so, asked again on every message of the watched model.
// The model outlives the button: disposing the button leaves it alone.
class UINotificationButton : public UIButton {
  public:
    using Evaluator = std::function<bool()>;

    UINotificationButton(AssetStorePtr assets, std::string atlas, std::string defaultTexture,
                         std::string pressedTexture, GameModelPtr model, Evaluator evaluator,
                         std::string caption = "");

    void onModelMessage(GameEvent& event) override;

    UIImagePtr notification;

  protected:
    void init() override;

  private:
    void refresh();
    GameModelPtr _watched;
    Evaluator _evaluator;
};

}  // namespace zu

#pragma once

#include <memory>

#include "game/round/UITopBar_Game.h"

namespace zu {

class DominoGameObject;

// The puzzle's top bar: the round frame's bar with the round score counted
// in its middle. Its lives counter is made but never shown.
class UITopBar : public UITopBar_Game {
  public:
    static constexpr double SCORE_SHIFT = 30;

    UITopBar(const std::shared_ptr<SceneObject>& scene,
             const std::shared_ptr<DominoGameObject>& game, Callback onTimerFinished);

  protected:
    void init() override;
    void destruct() override;

  private:
    std::weak_ptr<DominoGameObject> _game;
};

using UITopBarPtr = std::shared_ptr<UITopBar>;

}  // namespace zu

#pragma once

#include "game/hub/GameMenuSceneObject.h"

namespace zu {

// The domino game's menu: the game menu every game has, over the domino
// game's definitions.
class DominoMenuSceneObject : public GameMenuSceneObject {
  public:
    using GameMenuSceneObject::GameMenuSceneObject;
    std::string className() const override;
};

}  // namespace zu

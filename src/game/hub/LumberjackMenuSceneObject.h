#pragma once

#include "game/hub/GameMenuSceneObject.h"

namespace zu {

// The menu of the game as every game menu is; the game's art comes from
// the scene's game id.
class LumberjackMenuSceneObject : public GameMenuSceneObject {
  public:
    using GameMenuSceneObject::GameMenuSceneObject;
    std::string className() const override;
};

}  // namespace zu

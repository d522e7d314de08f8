#pragma once

#include <string>
#include <vector>

#include "model/core/GameScene.h"

namespace zu {

// The stack tower's scene model: a game scene with nothing of its own. The
// play itself is TowerStack's, which the screen holds.
class TowerScene : public GameScene {
  public:
    TowerScene(std::vector<std::string> folders, LoadedCallback loaded, SceneData sceneDefs);

    std::string className() const override { return "TowerScene"; }
};

}  // namespace zu

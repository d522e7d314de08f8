#pragma once

#include <string>
#include <vector>

#include "model/core/GameScene.h"

namespace zu {

// The lumberjack's scene model: a game scene with nothing of its own. The
// tree and the chops are LumberjackTree's, which the screen holds.
class LumberjackScene : public GameScene {
  public:
    LumberjackScene(std::vector<std::string> folders, LoadedCallback loaded, SceneData sceneDefs);

    std::string className() const override { return "LumberjackScene"; }
};

}  // namespace zu

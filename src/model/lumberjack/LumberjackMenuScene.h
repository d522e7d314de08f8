#pragma once

#include <string>
#include <vector>

#include "model/core/Scene.h"

namespace zu {

// The menu of the lumberjack game: it holds no state of its own and signs the player in
// to the cloud once loaded.
class LumberjackMenuScene : public Scene {
  public:
    LumberjackMenuScene(std::vector<std::string> folders, LoadedCallback loaded,
                        SceneData sceneDefs);
    std::string className() const override { return "LumberjackMenuScene"; }

  protected:
    void onLoad() override;
};

}  // namespace zu

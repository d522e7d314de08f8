#pragma once

#include <string>
#include <vector>

#include "model/core/Scene.h"

namespace zu {

// The menu of the stack tower: it holds no state of its own and signs the player in
// to the cloud once loaded.
class TowerMenuScene : public Scene {
  public:
    TowerMenuScene(std::vector<std::string> folders, LoadedCallback loaded, SceneData sceneDefs);
    std::string className() const override { return "TowerMenuScene"; }

  protected:
    void onLoad() override;
};

}  // namespace zu

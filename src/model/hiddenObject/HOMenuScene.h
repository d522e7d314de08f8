#pragma once

#include <string>
#include <vector>

#include "model/core/Scene.h"

namespace zu {

// The menu of the hidden-object search: it holds no state of its own and signs the player in
// to the cloud once loaded.
class HOMenuScene : public Scene {
  public:
    HOMenuScene(std::vector<std::string> folders, LoadedCallback loaded, SceneData sceneDefs);
    std::string className() const override { return "HOMenuScene"; }

  protected:
    void onLoad() override;
};

}  // namespace zu

#pragma once

#include <string>

#include "model/core/Scene.h"

namespace zu {

// The base model of a playable game's scene: each one plays with the next of
// the player's seeds and starts with a score of 0.
class GameScene : public Scene {
  public:
    GameScene(std::vector<std::string> folders, LoadedCallback loaded, SceneData sceneDefs);

    // Enters the scene at once, with the whole part of the variants; the flag
    // is the callers' and changes nothing here.
    void goToScene(const std::string& key, bool flag = false, double variants = 0);

    std::string className() const override { return "GameScene"; }

  protected:
    void onLoad() override;
};

}  // namespace zu

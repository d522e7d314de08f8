#pragma once

#include <string>
#include <vector>

#include "model/core/Scene.h"

namespace zu {

// The scene model of the elevator experiment: a plain scene, with no round,
// score or seed of its own. Its play is ElevatorRun's, which the screen holds.
class ElevatorScene : public Scene {
  public:
    ElevatorScene(std::vector<std::string> folders, LoadedCallback loaded, SceneData sceneDefs);

    // Enters the scene at once; the flag is the callers' and changes nothing.
    void goToScene(const std::string& key, bool showInterstitial = false);

    std::string className() const override { return "ElevatorScene"; }
};

}  // namespace zu

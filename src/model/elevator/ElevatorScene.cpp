/*
 * Hands its constructor arguments on to Scene and turns each goToScene() call into a plain
 * loadScene(), leaving the flag unnamed and unread.
 */
#include "model/elevator/ElevatorScene.h"

#include "base/core/Debug.h"

namespace zu {

ElevatorScene::ElevatorScene(std::vector<std::string> folders, LoadedCallback loaded,
                             SceneData sceneDefs)
    : Scene(std::move(folders), std::move(loaded), std::move(sceneDefs)) {
    Debug::log("ElevatorScene model constructor");
}

void ElevatorScene::goToScene(const std::string& key, bool) {
    loadScene(key);
}

}  // namespace zu

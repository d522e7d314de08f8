/*
 * Forwards its constructor arguments to GameScene and logs the construction, adding no play logic.
 */
#include "model/tower/TowerScene.h"

#include "base/core/Debug.h"

namespace zu {

TowerScene::TowerScene(std::vector<std::string> folders, LoadedCallback loaded, SceneData sceneDefs)
    : GameScene(std::move(folders), std::move(loaded), std::move(sceneDefs)) {
    Debug::log("TowerScene model constructor");
}

}  // namespace zu

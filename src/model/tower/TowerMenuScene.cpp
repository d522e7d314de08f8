/*
 * Passes its arguments to Scene and extends onLoad() so that the base class's step runs before
 * signInAnonymouslyWhenSignedOut() is called.
 */
#include "model/tower/TowerMenuScene.h"

#include "base/core/Debug.h"
#include "model/core/CloudSignIn.h"

namespace zu {

TowerMenuScene::TowerMenuScene(std::vector<std::string> folders, LoadedCallback loaded,
                               SceneData sceneDefs)
    : Scene(std::move(folders), std::move(loaded), std::move(sceneDefs)) {
    Debug::log("TowerMenuScene model constructor");
}

void TowerMenuScene::onLoad() {
    Scene::onLoad();
    signInAnonymouslyWhenSignedOut();
}

}  // namespace zu

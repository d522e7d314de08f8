/*
 * Passes its constructor arguments to Scene, and on load lets Scene finish its own step first,
 * then calls signInAnonymouslyWhenSignedOut().
 */
#include "model/lumberjack/LumberjackMenuScene.h"

#include "base/core/Debug.h"
#include "model/core/CloudSignIn.h"

namespace zu {

LumberjackMenuScene::LumberjackMenuScene(std::vector<std::string> folders, LoadedCallback loaded,
                                         SceneData sceneDefs)
    : Scene(std::move(folders), std::move(loaded), std::move(sceneDefs)) {
    Debug::log("LumberjackMenuScene model constructor");
}

void LumberjackMenuScene::onLoad() {
    Scene::onLoad();
    signInAnonymouslyWhenSignedOut();
}

}  // namespace zu

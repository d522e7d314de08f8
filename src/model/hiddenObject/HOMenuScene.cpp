/*
 * Runs the base scene's loading step first and then starts the anonymous cloud sign-in, meant for
 * a player who is not signed in.
 */
#include "model/hiddenObject/HOMenuScene.h"

#include "base/core/Debug.h"
#include "model/core/CloudSignIn.h"

namespace zu {

HOMenuScene::HOMenuScene(std::vector<std::string> folders, LoadedCallback loaded,
                         SceneData sceneDefs)
    : Scene(std::move(folders), std::move(loaded), std::move(sceneDefs)) {
    Debug::log("HOMenuScene model constructor");
}

void HOMenuScene::onLoad() {
    Scene::onLoad();
    signInAnonymouslyWhenSignedOut();
}

}  // namespace zu

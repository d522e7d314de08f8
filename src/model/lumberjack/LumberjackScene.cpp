/*
 * Moves its constructor arguments on to GameScene and logs the construction; play logic is not
 * kept here.
 */
#include "model/lumberjack/LumberjackScene.h"

#include "base/core/Debug.h"

namespace zu {

LumberjackScene::LumberjackScene(std::vector<std::string> folders, LoadedCallback loaded,
                                 SceneData sceneDefs)
    : GameScene(std::move(folders), std::move(loaded), std::move(sceneDefs)) {
    Debug::log("LumberjackScene model constructor");
}

}  // namespace zu

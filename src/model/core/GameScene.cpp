/*
 * Moves the player on to the next seed when a scene model is built and zeroes the score once the
 * scene has loaded; both steps are skipped while the runtime supplies no player.
 */
#include "model/core/GameScene.h"

#include "model/core/GamePlayer.h"
#include "base/utils/IntConv.h"

namespace zu {

GameScene::GameScene(std::vector<std::string> folders, LoadedCallback loaded, SceneData sceneDefs)
    : Scene(std::move(folders), std::move(loaded), std::move(sceneDefs)) {
    auto& rt = runtime();
    if (auto player = rt.player ? rt.player() : nullptr) player->incRandSeedIndex();
}

void GameScene::goToScene(const std::string& key, bool, double variants) {
    loadScene(key, toInt32(variants));
}

void GameScene::onLoad() {
    Scene::onLoad();
    auto& rt = runtime();
    if (auto player = rt.player ? rt.player() : nullptr) player->setCoins(0);
}

}  // namespace zu

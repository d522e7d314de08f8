/*
 * Prepares the shared data of the puzzle when the menu loads, and moves the player between the
 * menu, the map and the puzzle. The level catalogue and the item registry live in shared
 * instances, so the scenes hand nothing to each other directly. The menu has to load first: it
 * fills both, and the puzzle's way out then asks the same catalogue whether another level follows.
 * The map's top bar model is apart from this and holds a connection to the player table from
 * construction until dispose().
 */
#include "model/domino/DominoScenes.h"

#include <stdexcept>

#include "base/core/Debug.h"
#include "model/core/GamePlayer.h"
#include "model/core/ItemsDatabase.h"
#include "model/database/GameDatabase.h"
#include "model/domino/DominoItem_Bomb.h"
#include "model/domino/DominoItem_Coins.h"
#include "model/domino/DominoItem_Hint.h"
#include "model/domino/DominoItem_Key.h"
#include "model/domino/DominoItem_Life.h"
#include "model/domino/level/Levels.h"
#include "services/wrappers/ZuFirebaseAuth.h"

namespace zu {

namespace {
constexpr int ITEM_WORLDS = 3;
}

DominoMenuScene::DominoMenuScene(std::vector<std::string> folders, LoadedCallback loaded,
                                 SceneData sceneDefs)
    : Scene(std::move(folders), std::move(loaded), std::move(sceneDefs)) {
    Debug::log("DominoMenuScene model constructor");
}

void DominoMenuScene::fillItemsDatabase() {
    auto items = ItemsDatabase::getInstance();
    // A fresh record replaces the whole registry, so a second call drops what the first one put
    // in.
    items->itemsDB = rec();
    for (int world = 0; world < ITEM_WORLDS; ++world) {
        // The record starts empty, so the world's entry looked up below has to come from this
        // load.
        items->load(world);
        const auto& entry = items->itemsDB->get(ItemsDatabase::worldKey(world)).asRecord();
        auto put = [&](int id, std::shared_ptr<GameItem> item) {
            entry->set(ItemsDatabase::itemKey(id), std::move(item));
        };
        put(ItemsDatabase::ITEM_LIFE, std::make_shared<DominoItem_Life>(0, DominoItem::ATLAS));
        put(ItemsDatabase::ITEM_COINS, std::make_shared<DominoItem_Coins>(0, DominoItem::ATLAS));
        put(ItemsDatabase::ITEM_HINT, std::make_shared<DominoItem_Hint>(0, DominoItem::ATLAS));
        put(ItemsDatabase::ITEM_KEY, std::make_shared<DominoItem_Key>(0, DominoItem::ATLAS));
        put(ItemsDatabase::ITEM_BOMB, std::make_shared<DominoItem_Bomb>(0, DominoItem::ATLAS, ""));
    }
}

void DominoMenuScene::onLoad() {
    Scene::onLoad();
    auto auth = ZuFirebaseAuth::instance();
    // Without an auth instance the login is skipped. Both callbacks only log, so a failed login
    // changes nothing in the loading.
    if (auth && !auth->authenticated()) {
        auth->loginAnonymous([](RecordPtr) { Debug::log("Logged into Firebase anonymously"); },
                             [](RecordPtr) { Debug::log("Couldn't login to Firebase"); });
    }
    // The registry doubles as the mark of a finished first load: once it exists, neither the
    // levels nor the items are loaded again.
    if (ItemsDatabase::getInstance()->itemsDB) {
        Debug::log("Items database detected");
        return;
    }
    const auto& store = Scene::classAssets();
    // Without a store the catalogue is handed an empty Value, so load() runs either way.
    const Value balance = store ? store->getObject(Levels::dataObjectName("balance")) : Value();
    try {
        Levels::getInstance()->load(balance);
    } catch (const std::invalid_argument& e) {
        // A broken data file leaves the puzzle without levels; the rest of the
        // game goes on.
        Debug::log(std::string("ERROR: ") + e.what());
    }
    Debug::log("Creating items database...");
    fillItemsDatabase();
}

DominoScene::DominoScene(std::vector<std::string> folders, LoadedCallback loaded,
                         SceneData sceneDefs)
    : GameScene(std::move(folders), std::move(loaded), std::move(sceneDefs)) {
    Debug::log("DominoScene model constructor");
}

void DominoScene::nextLevel(bool flag) {
    if (Levels::getInstance()->nextLevel()) {
        goToScene(GAME_SCENE_ID(), flag);
    } else {
        goToScene(MENU_SCENE_ID(), flag);
    }
}

void DominoScene::replayLevel(bool flag) {
    goToScene(MENU_SCENE_ID(), flag);
}

DominoMapScene::DominoMapScene(std::vector<std::string> folders, LoadedCallback loaded,
                               SceneData sceneDefs)
    : Scene(std::move(folders), std::move(loaded), std::move(sceneDefs)) {
    Debug::log("MapScene model constructor");
}

void DominoMapScene::startGame() {
    loadScene("dominoGame");
}

UITopBar_MapModel::UITopBar_MapModel() {
    // The table and this object together name the connection, so dispose() has to pass the same
    // pair to close it.
    table_ = GameDatabase::getInstance()->createConnection(GamePlayer::PLAYER_TABLE, *this);
}

void UITopBar_MapModel::dispose() {
    GameDatabase::getInstance()->closeConnection(GamePlayer::PLAYER_TABLE, *this);
}

}  // namespace zu

/*
 * Sets up the root of the game: it describes the scenes, ties their class names to C++ classes and
 * connects the player with the services. TABLE is the common source: sceneTable turns its rows
 * into scene entries with assets and game details, and registerSceneClasses registers factories
 * under the same names. The constructor does both, so Settings::current() and ZuGame::ETCVersion
 * must be set before a root is made. onStart later fills the particle pools and starts two
 * services whose callbacks write into the shared MyPlayer.
 */
#include "game/app/MyGameSprite.h"

#include "base/core/Debug.h"
#include "game/app/PlainSceneObject.h"
#include "game/app/ZuGame.h"
#include "game/domino/DominoMapSceneObject.h"
#include "game/domino/DominoMenuSceneObject.h"
#include "game/domino/DominoSceneObject.h"
#include "game/elevator/ElevatorSceneObject.h"
#include "game/hiddenObject/HOSceneObject.h"
#include "game/hub/GameSelectSceneObject.h"
#include "game/hub/HOMenuSceneObject.h"
#include "game/hub/LeaderboardScreen.h"
#include "game/hub/LumberjackMenuSceneObject.h"
#include "game/hub/TowerMenuSceneObject.h"
#include "game/lumberjack/LumberjackSceneObject.h"
#include "game/round/GameSceneObject.h"
#include "game/tower/TowerSceneObject.h"
#include "model/core/GameScene.h"
#include "model/core/MyPlayer.h"
#include "model/domino/DominoScenes.h"
#include "model/elevator/ElevatorScene.h"
#include "model/hiddenObject/HOMenuScene.h"
#include "model/hiddenObject/HOScene.h"
#include "model/lumberjack/LumberjackMenuScene.h"
#include "model/lumberjack/LumberjackScene.h"
#include "model/tower/TowerMenuScene.h"
#include "model/tower/TowerScene.h"
#include "services/sdk/Settings.h"
#include "services/wrappers/AppInfo.h"
#include "services/wrappers/ZuGameServices.h"
#include "services/wrappers/ZuPushNotifications.h"

namespace zu {

namespace {

// The particle pools every scene draws its effects from.
struct ParticlePool {
    const char* name;
    const char* config;
    const char* texture;
    int count;
};
constexpr ParticlePool PARTICLE_POOLS[] = {
    {"star_explosion", "star_particle_config", "star_particle", 10},
    {"star_explosion_red", "star_particle_red_config", "star_particle", 1},
    {"fairydust", "fire_particle_config", "particle_sparkle", 3},
    {"fairies", "fairies_particle_config", "particle_sparkle", 3},
    {"bomb_explosion", "bomb_explosion_config", "dust_particle", 3},
};

// One row of the scene table.
struct TableRow {
    const char* key;
    // The view and model strings must match the names in registerSceneClasses letter for letter,
    // since text is the link between a row and its class. The compiler does not notice a mismatch.
    const char* view;
    const char* model;
    const char* game;  // "" for none
};
constexpr TableRow TABLE[] = {
    {"gameSelect", "game.gameobject.GameSelectSceneObject", "game.model.GameSelectScene", ""},
    {"dominoMenu", "game.gameobject.domino.DominoMenuSceneObject",
     "game.model.domino.DominoMenuScene", "domino"},
    {"dominoMap", "game.gameobject.domino.DominoMapSceneObject", "game.model.domino.DominoMapScene",
     "domino"},
    {"dominoGame", "game.gameobject.domino.DominoSceneObject", "game.model.domino.DominoScene",
     "domino"},
    {"HOGame", "game.gameobject.hiddenObject.HOSceneObject", "game.model.hiddenObject.HOScene",
     "HO"},
    {"HOMenu", "game.gameobject.hiddenObject.HOMenuSceneObject",
     "game.model.hiddenObject.HOMenuScene", "HO"},
    {"towerMenu", "game.gameobject.tower.TowerMenuSceneObject", "game.model.tower.TowerMenuScene",
     "tower"},
    {"towerGame", "game.gameobject.tower.TowerSceneObject", "game.model.tower.TowerScene", "tower"},
    {"lumberjackMenu", "game.gameobject.lumberjack.LumberjackMenuSceneObject",
     "game.model.lumberjack.LumberjackMenuScene", "lumberjack"},
    {"lumberjackGame", "game.gameobject.lumberjack.LumberjackSceneObject",
     "game.model.lumberjack.LumberjackScene", "lumberjack"},
    {"elevatorScene", "game.gameobject.elevator.ElevatorSceneObject",
     "game.model.elevator.ElevatorScene", "elevator"},
};

// Builds the details of one game from its id. An id without a branch, such as "elevator", keeps
// the default name of GameDefs, and only "tower" and "lumberjack" set GAME_TIME here.
GameDefs gameDefs(const std::string& id, const Settings& settings) {
    GameDefs defs;
    defs.GAME_ID = id;
    if (id == "domino") {
        defs.GAME_NAME = "Domino";
    } else if (id == "HO") {
        defs.GAME_NAME = "Hidden Object";
    } else if (id == "tower") {
        defs.GAME_NAME = "Stack Tower";
        defs.GAME_TIME = 30;
    } else if (id == "lumberjack") {
        defs.GAME_NAME = "Lumberjack";
        defs.GAME_TIME = 30;
    }
    // The leaderboard ids and share links are settings, keyed by the game's
    // scene; the elevator has neither.
    auto lookUp = [&](const char* table) {
        const Value& record = settings.value(table);
        // A setting that is not a record, or an entry that is not a string, gives "", so
        // incomplete settings do not stop the table from being built.
        if (!record.isRecord()) return std::string();
        const Value& v = record.asRecord()->get(defs.GAME_SCENE_ID());
        return v.isString() ? v.toString() : std::string();
    };
    defs.LEADERBOARD_ID = lookUp("leaderboardIds");
    defs.GAME_LINK = lookUp("gameLinks");
    return defs;
}

}  // namespace

std::shared_ptr<MyGameSprite> MyGameSprite::create() {
    auto root = std::make_shared<MyGameSprite>();
    return root;
}

// The roundScore callback set here holds no pointer to this root, so it stays usable after the
// root is gone; a later root sets it again.
MyGameSprite::MyGameSprite() {
    // The player model exists before anything loads.
    gameBeans.push_back({"player", MyPlayer::getInstance()});
    // The tap-rate record of a tournament round reports the round score,
    // which is the player's; any root, the shell's or a test's, hands it on.
    AppInfo::roundScore = [] { return static_cast<double>(MyPlayer::getInstance()->coins()); };
    initialSceneName = "gameSelect";
    registerSceneClasses();
    // The asset paths are built with the ETCVersion of this moment; changing it later does not
    // alter them.
    sceneDefs = sceneTable(ZuGame::ETCVersion);
}

std::map<std::string, SceneData> MyGameSprite::sceneTable(const std::string& etc) {
    const Settings& settings = Settings::current();
    std::map<std::string, SceneData> table;
    for (const TableRow& row : TABLE) {
        SceneData entry;
        entry.gameObjectClass = row.view;
        entry.modelClass = row.model;
        // An empty list, which is not the same as no list: HOGame below resets its own to none.
        entry.assets.emplace();
        if (*row.game) entry.gameDefs = gameDefs(row.game, settings);
        table[row.key] = std::move(entry);
    }
    // operator[] adds an entry for an unknown key, so the names used from here on must match TABLE
    // exactly. A misspelt one would create a scene without classes and leave the real one without
    // its assets.
    auto& ho = table["HOGame"];
    ho.assets.reset();
    ho.assetVariants.emplace();
    // Each pass adds one variant, a scene folder and an item folder of the same number. With etc
    // "x", i = 2 gives "assets/games/hiddenObject/scene2" and
    // "assets/games/hiddenObject/items2/x".
    for (int i = 0; i < 5; ++i)
        ho.assetVariants->push_back(
            {"assets/games/hiddenObject/scene" + std::to_string(i),
             "assets/games/hiddenObject/items" + std::to_string(i) + "/" + etc});
    table["towerGame"].assets = {"assets/games/tower/" + etc};
    table["lumberjackGame"].assets = {"assets/games/lumberjack/" + etc,
                                      "assets/games/lumberjack/animations",
                                      "assets/games/lumberjack/audio"};
    table["elevatorScene"].assets = {"assets/games/elevator"};
    return table;
}

void MyGameSprite::registerSceneClasses() {
    registerModel<GameSelectScene>("game.model.GameSelectScene");
    registerModel<DominoMenuScene>("game.model.domino.DominoMenuScene");
    registerModel<DominoMapScene>("game.model.domino.DominoMapScene");
    registerModel<DominoScene>("game.model.domino.DominoScene");
    registerModel<HOScene>("game.model.hiddenObject.HOScene");
    registerModel<HOMenuScene>("game.model.hiddenObject.HOMenuScene");
    registerModel<TowerMenuScene>("game.model.tower.TowerMenuScene");
    registerModel<TowerScene>("game.model.tower.TowerScene");
    registerModel<LumberjackMenuScene>("game.model.lumberjack.LumberjackMenuScene");
    registerModel<LumberjackScene>("game.model.lumberjack.LumberjackScene");
    registerModel<ElevatorScene>("game.model.elevator.ElevatorScene");
    registerView<GameSelectSceneObject>("game.gameobject.GameSelectSceneObject");
    registerView<HOMenuSceneObject>("game.gameobject.hiddenObject.HOMenuSceneObject");
    registerView<HOSceneObject>("game.gameobject.hiddenObject.HOSceneObject");
    registerView<TowerMenuSceneObject>("game.gameobject.tower.TowerMenuSceneObject");
    registerView<LumberjackMenuSceneObject>("game.gameobject.lumberjack.LumberjackMenuSceneObject");
    registerView<DominoMenuSceneObject>("game.gameobject.domino.DominoMenuSceneObject");
    registerView<DominoSceneObject>("game.gameobject.domino.DominoSceneObject");
    registerView<DominoMapSceneObject>("game.gameobject.domino.DominoMapSceneObject");
    registerView<ElevatorSceneObject>("game.gameobject.elevator.ElevatorSceneObject");
    registerView<TowerSceneObject>("game.gameobject.tower.TowerSceneObject");
    registerView<LumberjackSceneObject>("game.gameobject.lumberjack.LumberjackSceneObject");
    // Screens still to come stand in as a plain scene that names itself;
    // a screen that lands registers its own class over its entry.
    for (const TableRow& row : TABLE) {
        if (viewClasses().has(row.view)) continue;
        // The key is captured as a std::string, so the stored factory owns its copy. The
        // parameters must stay in step with the signature that the view registry calls.
        viewClasses().add(row.view,
                          [key = std::string(row.key)](
                              std::shared_ptr<DisplayObjectContainer> root,
                              std::vector<std::string> folders, SceneObject::ModelClass model,
                              Scene::LoadedCallback loaded, SceneData defs) -> SceneObjectPtr {
                              return GameObject::create<PlainSceneObject>(
                                  std::move(root), std::move(folders), std::move(model),
                                  std::move(loaded), std::move(defs), key);
                          });
    }
}

void MyGameSprite::onStart() {
    GameSprite::onStart();
    if (auto effects = particles()) {
        for (const ParticlePool& pool : PARTICLE_POOLS) {
            // Caught per pool, so one that fails does not keep the later pools or the services
            // below from being set up.
            try {
                effects->poolParticles(pool.name, pool.config, pool.texture, pool.count);
            } catch (const std::exception& e) {
                // Effects of a missing pool are skipped where they are asked for.
                Debug::log(std::string("ERROR: particle pool ") + pool.name + ": " + e.what());
            }
        }
    }
    // No service screen on the desktop: the boards are drawn by the game.
    LeaderboardScreen::install();
    // The callback captures nothing and looks up the service and the player when it runs, so it
    // does not depend on this root still existing.
    ZuGameServices::instance()->initService([] {
        auto services = ZuGameServices::instance();
        // Without a service player, the id, icon and name already stored stay untouched.
        if (!services->player()) return;
        auto p = MyPlayer::getInstance();
        p->setGP_id(services->player()->id);
        p->setGP_iconURL(services->player()->imageUrl);
        p->setGP_name(services->player()->displayName);
    });
    ZuPushNotifications::instance()->initService([] {
        Debug::log("OneSignal initialized and registered, setting ID for player");
        // The token is read when the callback runs, not when initService is called.
        MyPlayer::getInstance()->setOneSignal_id(ZuPushNotifications::instance()->serviceToken());
    });
}

// Passes the score on unchanged; how it is sent is decided in GameSceneObject.
void MyGameSprite::sendScore(const std::string& gameSceneId, const std::string& leaderboardId,
                             double score) {
    GameSceneObject::sendScore(gameSceneId, leaderboardId, score);
}

}  // namespace zu

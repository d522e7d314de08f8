/*
 * Drives the game's root sprite through scene switches on the headless stage and checks what
 * remains: the current scene and its key, the saves written, the log lines and the leaderboard
 * records. Most tests call start(), which enters the hub, then request() a key and run frames
 * until that scene is on the stage. Saves and loads are counted from log lines, so the expected
 * numbers add up over a whole test. The player, the backends, the settings and the model registry
 * are shared by the process, so a test changes them before the code that reads them runs.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <typeindex>
#include <typeinfo>

#include "base/core/Storage.h"
#include "base/core/ValueJson.h"
#include "base/message/GameEvent.h"
#include "base/time/TaskQueue.h"
#include "game/RootFixture.h"
#include "game/app/MyGameSprite.h"
#include "game/app/PlainSceneObject.h"
#include "game/domino/DominoMapSceneObject.h"
#include "game/domino/DominoMenuSceneObject.h"
#include "game/domino/DominoSceneObject.h"
#include "game/elevator/ElevatorSceneObject.h"
#include "game/hiddenObject/HOSceneObject.h"
#include "game/hub/GameSelectSceneObject.h"
#include "game/hub/HOMenuSceneObject.h"
#include "game/hub/LumberjackMenuSceneObject.h"
#include "game/hub/TowerMenuSceneObject.h"
#include "game/lumberjack/LumberjackSceneObject.h"
#include "game/tower/TowerSceneObject.h"
#include "model/core/MyPlayer.h"
#include "model/core/Quests.h"
#include "model/database/GameDatabase.h"
#include "model/tower/TowerScene.h"
#include "platform/runtime/NativeOverlay.h"
#include "services/sdk/Backends.h"
#include "services/sdk/OfflineBackends.h"
#include "services/sdk/Settings.h"
#include "services/wrappers/ZuFirebaseAuth.h"
#include "services/wrappers/ZuGameServices.h"
#include "services/wrappers/ZuPushNotifications.h"
#include "support/base/LogCapture.h"
#include "support/view/SceneHarness.h"

using namespace zu;
using namespace zu::test;

namespace {

constexpr const char* TOWER_MODEL = "game.model.tower.TowerScene";

// A tower game whose model writes to the player table when it goes, as a
// game writes its last state: the save after the switch must hold it.
class WritingTowerScene : public TowerScene {
  public:
    using TowerScene::TowerScene;
    // Writes before the base class is torn down. The player must still exist here, which is why
    // the fixture disposes the root before it resets the singletons.
    void dispose() override {
        MyPlayer::getInstance()->setVolume(0.25);
        TowerScene::dispose();
    }
};

class RootSpriteTest : public RootFixture {};

TEST_F(RootSpriteTest, TheStartEntersTheHubWithoutASaveAndASwitchSavesOnceAfterTheOldScene) {
    start();
    EXPECT_EQ(root->sceneKey(), "gameSelect");
    EXPECT_EQ(saves(), 0);
    EXPECT_EQ(MyPlayer::getInstance()->numLaunches(), 1);

    // Registered before the request, so that the tower entered next is built with the writing
    // model. TearDown registers the scene classes again.
    GameSprite::modelClasses().add(TOWER_MODEL, SceneObject::modelClass<WritingTowerScene>());
    request("towerGame");
    waitForScene("towerGame");
    EXPECT_EQ(saves(), 1);
    // Holding the old scene keeps its address from being reused, so the comparison below can't
    // match a new scene by chance.
    const auto first = root->scene();

    request("towerMenu");
    // The old scene fades out first: it is still the current one meanwhile.
    harness.frame();
    EXPECT_EQ(root->scene(), first);
    waitForScene("towerMenu");
    EXPECT_EQ(root->sceneKey(), "towerMenu");
    EXPECT_EQ(saves(), 2);
    // Read from the file on disk, not from the live player: a save made before the old model's
    // dispose() would lack this volume.
    EXPECT_NE(saveFile().find("\"vol\":0.25"), std::string::npos)
        << "the save comes after the game's model is gone";
    EXPECT_EQ(root->numChildren(), 1) << "one scene view only";
}

TEST_F(RootSpriteTest, EveryKeyOfTheTableBuildsItsSceneAndModel) {
    start();
    // A view class left out of the registry would fall back to the plain
    // stand-in without a word: each key must build its own screen.
    struct Entry {
        const char* model;
        std::type_index view;
    };
    // The map is walked in key order, capitals first: HOGame comes first and gameSelect only after
    // elevatorScene. The hub is thus asked for from another scene; asked for first, it would
    // already be on the stage and waitForScene() would return at once.
    const std::map<std::string, Entry> entries = {
        {"gameSelect", {"GameSelectScene", typeid(GameSelectSceneObject)}},
        {"dominoMenu", {"DominoMenuScene", typeid(DominoMenuSceneObject)}},
        {"dominoMap", {"DominoMapScene", typeid(DominoMapSceneObject)}},
        {"dominoGame", {"DominoScene", typeid(DominoSceneObject)}},
        {"HOGame", {"HOScene", typeid(HOSceneObject)}},
        {"HOMenu", {"HOMenuScene", typeid(HOMenuSceneObject)}},
        {"towerMenu", {"TowerMenuScene", typeid(TowerMenuSceneObject)}},
        {"towerGame", {"TowerScene", typeid(TowerSceneObject)}},
        {"lumberjackMenu", {"LumberjackMenuScene", typeid(LumberjackMenuSceneObject)}},
        {"lumberjackGame", {"LumberjackScene", typeid(LumberjackSceneObject)}},
        {"elevatorScene", {"ElevatorScene", typeid(ElevatorSceneObject)}},
    };
    // Equal sizes, with each key below entered in turn, mean that a scene added to the table
    // without a row here fails the test.
    ASSERT_EQ(root->getSceneDefs().size(), entries.size());
    for (const auto& [key, entry] : entries) {
        // HOGame's table entry has asset variants in place of a plain asset list, so its request
        // says how many to choose.
        request(key, key == "HOGame" ? 3 : 0);
        waitForScene(key);
        EXPECT_EQ(root->sceneKey(), key);
        const SceneObject& view = *root->scene();
        // typeid of a reference gives the object's dynamic class; typeid of the pointer would give
        // only the pointer's own type.
        EXPECT_EQ(std::type_index(typeid(view)), entry.view) << key << ": " << view.className();
        ASSERT_TRUE(root->scene()->sceneModel()) << key;
        EXPECT_EQ(root->scene()->sceneModel()->className(), entry.model) << key;
    }
    EXPECT_FALSE(log.contains("ERROR: no "));
}

TEST_F(RootSpriteTest, TheTableCarriesEachGamesConstantsAndTheRoomVariants) {
    Settings settings;
    settings.set("leaderboardIds", rec({{"towerGame", "LB-tower"}}));
    settings.set("gameLinks", rec({{"towerGame", "https://links.example.invalid/tower"}}));
    Settings::setCurrent(settings);
    auto table = MyGameSprite::sceneTable("etc2");
    // Put back as soon as the table is built, because TearDown doesn't reset the settings. The
    // checks below thus also show that the table keeps the values it read.
    Settings::setCurrent(Settings());

    ASSERT_TRUE(table["towerGame"].gameDefs);
    const GameDefs& tower = *table["towerGame"].gameDefs;
    EXPECT_EQ(tower.GAME_NAME, "Stack Tower");
    EXPECT_EQ(tower.GAME_TIME, 30);
    EXPECT_EQ(tower.LEADERBOARD_ID, "LB-tower");
    EXPECT_EQ(tower.GAME_LINK, "https://links.example.invalid/tower");
    EXPECT_EQ(tower.MENU_SCENE_ID(), "towerMenu");
    EXPECT_EQ(*table["towerGame"].assets, std::vector<std::string>{"assets/games/tower/etc2"});
    EXPECT_FALSE(table["gameSelect"].gameDefs);
    // The game's own scene id differs here from its key in the table, elevatorScene.
    EXPECT_EQ(table["elevatorScene"].gameDefs->GAME_SCENE_ID(), "elevatorGame");
    EXPECT_EQ(table["elevatorScene"].gameDefs->LEADERBOARD_ID, "");

    const SceneData& ho = table["HOGame"];
    EXPECT_FALSE(ho.assets);
    // Stops the test before index 4, the last of the five, is read. Rooms count from zero, so that
    // index goes with scene4 and items4.
    ASSERT_EQ(ho.assetVariants->size(), 5u);
    EXPECT_EQ((*ho.assetVariants)[4],
              (std::vector<std::string>{"assets/games/hiddenObject/scene4",
                                        "assets/games/hiddenObject/items4/etc2"}));
}

TEST_F(RootSpriteTest, AGameWithVariantsHandsItsModelTheSeededRoomOrder) {
    start();
    // The choice is made with the seed of the moment; the game's model then
    // moves the player on to the next seed.
    const double seed = MyPlayer::getInstance()->randSeed();
    request("HOGame", 3);
    waitForScene("HOGame");
    EXPECT_NE(MyPlayer::getInstance()->randSeed(), seed);
    // A copy, so that choosing again leaves the root's own table alone. The same count and the
    // seed read before the request must give the same rooms in the same order.
    SceneData copy = root->getSceneDefs()["HOGame"];
    copy.chooseRandomAssetVariants(3, seed);
    EXPECT_EQ(root->scene()->sceneModel()->assetVariantIndexes, copy.assetVariantIndexes);
    // Without the size, two empty lists would pass as equal.
    EXPECT_EQ(copy.assetVariantIndexes.size(), 3u);
}

TEST_F(RootSpriteTest, RequestsDuringASwitchAreNotLostAndOnlyTheLastIsEntered) {
    start();
    request("towerMenu");
    request("lumberjackMenu");  // during the fade out
    request("HOMenu");          // the last one wins
    // The switch already under way is completed first; the waiting request is entered after it, so
    // the two waits must stand in this order.
    waitForScene("towerMenu");
    waitForScene("HOMenu");
    EXPECT_EQ(root->sceneKey(), "HOMenu");
    EXPECT_FALSE(log.contains("Loading scene: 'lumberjackMenu'"));
    EXPECT_EQ(root->numChildren(), 1);
    // One save for leaving the hub and one for leaving towerMenu; the replaced request adds none.
    EXPECT_EQ(saves(), 2);
}

// A fast double tap asks twice for the scene it opens, before the fade
// covers the button: the switch under way serves both.
TEST_F(RootSpriteTest, ARequestForTheSceneBeingEnteredDoesNotEnterItAgain) {
    start();
    request("towerGame", 3);
    request("towerGame", 3);  // during the fade out
    // Watches the key alone, since waitForScene() would also wait for the stage and run past the
    // loading phase that the third request must hit.
    for (int i = 0; i < 120 && root->sceneKey() != "towerGame"; ++i) harness.frame();
    ASSERT_EQ(root->sceneKey(), "towerGame");
    ASSERT_FALSE(root->scene()->stage()) << "still loading";
    request("towerGame", 3);  // while its assets load
    waitForScene("towerGame");
    // Extra frames give a wrongly queued second entry time to show up in the counts below.
    for (int i = 0; i < 120; ++i) harness.frame();
    EXPECT_EQ(log.count("Loading scene: 'towerGame'"), 1);
    EXPECT_EQ(saves(), 1);
    EXPECT_EQ(root->numChildren(), 1);

    // The last request wins, and it is the one under way.
    request("towerMenu");
    request("lumberjackMenu");
    // Asking again for the scene under way also drops the lumberjackMenu request that was waiting.
    request("towerMenu");
    waitForScene("towerMenu");
    for (int i = 0; i < 120; ++i) harness.frame();
    EXPECT_EQ(root->sceneKey(), "towerMenu");
    EXPECT_EQ(log.count("Loading scene: 'towerMenu'"), 1);
    EXPECT_FALSE(log.contains("Loading scene: 'lumberjackMenu'"));

    // Once it is shown, the same scene can be asked for again (a replay).
    request("towerMenu");
    // waitForScene() would return without running a frame here, as towerMenu is already on the
    // stage.
    for (int i = 0; i < 120; ++i) harness.frame();
    EXPECT_EQ(log.count("Loading scene: 'towerMenu'"), 2);
}

TEST_F(RootSpriteTest, AKeyOutsideTheTableLeavesTheCurrentSceneBe) {
    start();
    const auto hub = root->scene();
    request("nowhereMenu");
    for (int i = 0; i < 120; ++i) harness.frame();
    EXPECT_TRUE(log.contains("ERROR: no scene 'nowhereMenu' in the scene table"));
    EXPECT_EQ(root->scene(), hub) << "not even faded out";
    EXPECT_EQ(hub->numChildren(), 5);
    EXPECT_EQ(root->numChildren(), 1);
    // The switch is over: the next request goes through.
    request("towerMenu");
    waitForScene("towerMenu");
    EXPECT_EQ(root->sceneKey(), "towerMenu");
}

TEST_F(RootSpriteTest, AStartWithoutBeansThrowsAndTheRootTakesItsLoadingBarAlongWhenDisposed) {
    struct Bare : GameSprite {
        using GameSprite::onStart;
    };
    Bare bare;
    // Called directly, which the using declaration in Bare makes possible from outside the class.
    EXPECT_THROW(bare.onStart(), std::logic_error);

    // The overlay outlives every root: a root that never got to its scene
    // must not leave its bar over the next one's stage.
    auto overlay = NativeOverlay::instance();
    const int before = overlay->numChildren();
    // This local root hides the fixture's, which stays null, so TearDown won't dispose it and the
    // test must.
    auto root = std::make_shared<Bare>();
    EXPECT_THROW(root->start(AssetStore::create()), std::logic_error);
    EXPECT_EQ(overlay->numChildren(), before + 1) << "the bar shows while the root starts";
    // The start threw after the bar was added, so dispose() has to cope with a half-started root.
    root->dispose();
    EXPECT_EQ(overlay->numChildren(), before);
    SceneObject::setAppParticles(nullptr);
}

}  // namespace

TEST_F(RootSpriteTest, OnlyATournamentScoreIsSubmittedRoundedAndNeverBelowZero) {
    auto games = std::make_shared<OfflineGameServices>();
    Backends backends = Backends::offline(Settings());
    backends.gameServices = games;
    Backends::install(backends);
    // Dropped after the install, so that the next use makes the wrapper anew over these game
    // services.
    ZuGameServices::destroyInstance();
    auto player = MyPlayer::getInstance();
    auto postbacks = [&] {
        std::ifstream in(storage_ / OfflinePostbacks::FILE_NAME);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    };
    struct Case {
        int world;
        double score;
        const char* board;  // what the leaderboard holds after, as JSON
        double stored;
    };
    // The cases share one player and one leaderboard, so their order matters. 123.6 is rounded to
    // 124; then -40 is raised to 0, which replaces the last score and the player's stored one
    // while the best stays 124.
    const Case cases[] = {
        {0, 500, "null", -1},
        {1, 123.6, R"({"best":124,"last":124})", 124},
        {1, -40, R"({"best":124,"last":0})", 0},
    };
    for (const Case& c : cases) {
        player->setSelectedWorld(c.world);
        MyGameSprite::sendScore("towerGame", "LB-tower", c.score);
        // Runs the work queued on the main task queue before the records are read.
        TaskQueue::main().runPending();
        const Value records = games->records();
        const Value board = records.isRecord() ? records.asRecord()->get("leaderboards") : Value();
        EXPECT_EQ(board.isRecord() ? stringifyJson(board.asRecord()->get("LB-tower")) : "null",
                  c.board)
            << c.score;
        const Value stored = player->scores()->get("towerGame");
        // -1 stands for no stored score; a submitted score is never below zero, so the two can't
        // be confused.
        EXPECT_EQ(stored.isNull() ? -1 : stored.toNumber(), c.stored) << c.score;
    }
    const std::string sent = postbacks();
    EXPECT_EQ(sent.find("500"), std::string::npos) << "practice sends no postback";
    EXPECT_NE(sent.find("gameComplete"), std::string::npos);
    EXPECT_NE(sent.find("124"), std::string::npos);
}

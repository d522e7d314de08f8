/*
 * Drives the real game screens frame by frame and saves pictures of the map, the elevator and the
 * domino boards, along with checks on lives, layers and the round's end. Game time is advanced by
 * stepping the application in fixed frames, so a test states how many game seconds to let pass
 * before a picture. Player values such as lives, hints and the selected world live in a shared
 * singleton and are set before the scene that reads them is entered. Touches are sent at positions
 * computed from the live objects' bounds where a button or tile has to be hit.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/time/Timers.h"
#include "base/time/Tweener.h"
#include "game/app/MyGameSprite.h"
#include "game/domino/DominoGameObject.h"
#include "game/domino/DominoHoleObject.h"
#include "game/domino/DominoMapSceneObject.h"
#include "game/domino/DominoSceneObject.h"
#include "game/domino/UIPopup_Lives.h"
#include "game/elevator/ElevatorSceneObject.h"
#include "model/core/ItemsDatabase.h"
#include "model/core/MyPlayer.h"
#include "model/core/Quests.h"
#include "model/database/GameDatabase.h"
#include "model/domino/DominoGame.h"
#include "model/domino/DominoLayer.h"
#include "model/domino/DominoPiece.h"
#include "model/domino/level/Levels.h"
#include "platform/display/TouchProcessor.h"
#include "platform/runtime/Runtime.h"
#include "platform/sdl/Application.h"
#include "services/sdk/Backends.h"
#include "services/sdk/OfflineBackends.h"
#include "services/sdk/Settings.h"
#include "services/wrappers/ZuFirebaseAuth.h"
#include "services/wrappers/ZuGameServices.h"
#include "services/wrappers/ZuPushNotifications.h"
#include "support/view/EngineModels.h"
#include "support/view/PictureCheck.h"
#include "support/view/SceneHarness.h"
#include "support/view/StartFonts.h"
#include "support/view/TouchDriver.h"
#include "view/popups/PopupManagerObject.h"
#include "view/scene/SceneAssetStore.h"

using namespace zu;

namespace {

// The game's root in a headless application with the start-up fonts, the
// common folders the screens draw from and offline services; a scene is
// entered through the root's switch and the stage saved as a PNG into
// build/tests/out/.
class ScreensScreenshot : public ::testing::Test {
  protected:
    // Game seconds per frame. The waiting loops below stop after 600 steps, which is ten game
    // seconds.
    static constexpr double STEP = 1.0 / 60;

    void SetUp() override {
        AppOptions o;
        o.headless = true;
        o.windowWidth = 600;
        o.windowHeight = 800;
        app = std::make_unique<Application>(o);
        ASSERT_TRUE(app->init());
        Runtime::install(*app);
        Backends::install(Backends::offline(Settings()));
        test::generateStartFonts(
            "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz.,!?:-+'/() ");
        // The default root is shared by the whole process, so the old value is kept for TearDown
        // to put back.
        previousRoot = AssetStore::defaultRoot();
        AssetStore::setDefaultRoot(ZU_BUILD_DIR);
        SceneRuntime runtime;
        // Each call builds a new store, and the lambda captures nothing of the fixture.
        runtime.createStore = [] { return SceneAssetStore::create(AssetStore::create()); };
        Scene::setRuntime(runtime);

        auto common = AssetStore::create();
        for (const char* folder :
             {"assets/menu/bg", "assets/common/ui/core/etc1", "assets/common/ui/core_icons/etc1",
              "assets/games/domino/ui/map/etc1", "assets/games/domino/ui/game/etc1",
              "assets/games/domino/game/etc1", "assets/games/domino/data",
              "assets/games/domino/font", "assets/common/effects"})
            common->enqueue(folder);
        // Loading progresses while the application is stepped; the callback raises the flag once
        // the reported ratio reaches 1, which ends the loop below.
        bool loaded = false;
        common->loadQueue([&](double ratio) { loaded = ratio >= 1; });
        for (int i = 0; i < 600 && !loaded; ++i) app->step(STEP);
        root = MyGameSprite::create();
        app->stage()->addChild(root);
        root->start(common);
        run(2);
    }
    void TearDown() override {
        // TearDown runs even when an assertion stopped SetUp early, so the root may still be null
        // here.
        if (root) root->dispose();
        root.reset();
        Runtime::uninstall();
        // Tweens, timers and the service singletons are static state that would otherwise carry
        // over into the next test of the process. The application itself goes last, after
        // everything that was built on it.
        Tweener::killAll();
        Timers::clearAll();
        Scene::setRuntime({});
        Scene::setClassAssets(nullptr);
        AssetStore::setDefaultRoot(previousRoot);
        ZuFirebaseAuth::destroyInstance();
        ZuGameServices::destroyInstance();
        ZuPushNotifications::destroyInstance();
        Levels::resetInstance();
        app.reset();
    }

    void run(double seconds) {
        // Rounds to whole frames: 2.5 s is 150 steps and 0.3 s is 18. Truncating could lose a
        // frame when the division lands just under a whole number.
        for (long i = std::lround(seconds / STEP); i > 0; --i) app->step(STEP);
    }
    void enter(const std::string& key) {
        GameEvent load(GameEvent::LOAD_SCENE, rec({{"name", key}, {"assetVariants", 0}}));
        root->dispatchEvent(load);
        // The key is compared first, so the scene is asked for its stage only once it is the
        // requested one. Both must hold, as a scene may be current before it is on display.
        for (int i = 0; i < 600 && !(root->sceneKey() == key && root->scene()->stage()); ++i)
            app->step(STEP);
        ASSERT_EQ(root->sceneKey(), key);
    }
    // Writes the picture and checks it as a player would look at it.
    bool save(const std::string& fileName) {
        std::filesystem::path out = std::filesystem::path(ZU_BUILD_DIR) / "tests" / "out";
        std::filesystem::create_directories(out);
        // A non-fatal check, so a picture that fails it is still written and can be looked at.
        EXPECT_TRUE(test::looksRight(*app->stage())) << fileName;
        return app->saveScreenshot((out / fileName).string());
    }

    // The puzzle of the world (0 practice, 1 tournament), entered from its
    // menu, once the board has come in and every popup is closed.
    std::shared_ptr<DominoGameObject> enterPuzzle(int world) {
        ItemsDatabase::getInstance()->itemsDB = nullptr;
        enter("dominoMenu");
        // The world is chosen after the menu is entered and before the game scene, which is then
        // built for it.
        MyPlayer::getInstance()->setSelectedWorld(world);
        enter("dominoGame");
        auto scene = std::dynamic_pointer_cast<DominoSceneObject>(root->scene());
        // Null tells the caller that another scene came up; the tests assert on the result.
        if (!scene) return nullptr;
        auto view = scene->domino();
        for (int i = 0; i < 600 && view->entering(); ++i) app->step(STEP);
        if (world > 0) run(4);  // the countdown takes every touch meanwhile
        // Closes up to five popups in turn. The wait before each look gives a new popup time to
        // open and a hidden one time to leave; the first look that finds none ends the loop.
        for (int i = 0; i < 5; ++i) {
            run(1.5);
            auto active = scene->popupManager->activePopup();
            if (!active) break;
            active->hide();
        }
        return view;
    }

    // Declared before the application, so it is constructed first and destroyed after it.
    test::EngineModels models{"screens_shot"};
    std::unique_ptr<Application> app;
    std::shared_ptr<MyGameSprite> root;
    std::string previousRoot;
};

TEST_F(ScreensScreenshot, ThePracticeMap) {
    enter("dominoMap");
    run(2.5);
    EXPECT_TRUE(save("domino_map.png"));
}

TEST_F(ScreensScreenshot, TheMapOffersLivesWhenNoneAreLeft) {
    // Set before the map is entered, so that the map finds no lives left on arrival.
    MyPlayer::getInstance()->setLives(0);
    enter("dominoMap");
    run(3.5);
    EXPECT_TRUE(save("domino_map_lives.png"));

    // The offline video is granted: the life arrives on the reward overlay.
    auto popup =
        std::dynamic_pointer_cast<UIPopup_Lives>(root->scene()->popupManager->activePopup());
    ASSERT_TRUE(popup);
    Rectangle b = popup->buyButton()->getBounds(nullptr);
    // Press and release fall on the button's centre with no frame between them: bounds at x 100
    // and 80 wide give a touch at 140.
    app->touches().began(0, b.x + b.width / 2, b.y + b.height / 2, 0);
    app->touches().ended(0, b.x + b.width / 2, b.y + b.height / 2, 0);
    run(1.3);
    EXPECT_TRUE(save("domino_map_life_reward.png"));
    EXPECT_EQ(MyPlayer::getInstance()->lives(), 1);
}

TEST_F(ScreensScreenshot, TheElevatorAfterAFullLaunch) {
    enter("elevatorScene");
    run(1.0);
    EXPECT_TRUE(save("elevator_charging.png"));
    auto scene = std::dynamic_pointer_cast<ElevatorSceneObject>(root->scene());
    ASSERT_TRUE(scene);
    while (scene->run().car().energy() <= 98.5) app->step(STEP);
    // The loop above has just seen the energy pass 98.5, so this tap launches the car almost fully
    // charged.
    app->touches().began(0, 600, 900, 0);
    app->touches().ended(0, 600, 900, 0);
    run(0.8);
    EXPECT_TRUE(save("elevator_launched.png"));
}

TEST_F(ScreensScreenshot, ThePracticeBoard) {
    ASSERT_TRUE(enterPuzzle(0));
    EXPECT_TRUE(save("domino_practice.png"));
}

TEST_F(ScreensScreenshot, TheTenLayerTournamentBoardAndADragInProgress) {
    auto view = enterPuzzle(1);
    ASSERT_TRUE(view);
    EXPECT_EQ(view->game()->layers().size(), 10u);
    EXPECT_TRUE(save("domino_tournament.png"));
    // The hinted tile pulled up over its slot, neighbours lit.
    auto game = view->game();
    // The game picks the piece itself, so the test needs no knowledge of how the board was dealt.
    game->selectBestPiece();
    auto piece = game->selectedPiece();
    ASSERT_TRUE(piece);
    run(1.1);
    auto tile = view->pl->getPieceByID(piece->pieceId);
    auto hole = game->activeLayer()->findHoleForPiece(piece, false);
    ASSERT_TRUE(tile && hole);
    std::shared_ptr<DominoHoleObject> slot;
    // The hole found above belongs to the model; comparing pointers finds the view object that
    // draws it.
    for (const auto& h : view->getActiveLayerObject()->holes())
        if (h->hole() == hole) slot = h;
    ASSERT_TRUE(slot);
    test::TouchDriver fingers(app->stage());
    Rectangle from = tile->getBounds(nullptr);
    Rectangle to = slot->bg->getBounds(nullptr);
    // A dragged tile is held away from the finger by a distance that depends on its orientation.
    // Adding it to the slot's centre puts the tile, not the finger, over the slot: with a centre
    // at y 250 and an offset of 40 the finger goes to 290.
    const double offset = piece->isHorizontal() ? DominoGameObject::FINGER_OFFSET_H
                                                : DominoGameObject::FINGER_OFFSET_V;
    const double fx = from.x + from.width / 2, fy = from.y + from.height / 2;
    fingers.press(fx, fy);
    // A short pull upwards starts the drag before the finger heads for the slot.
    fingers.move(fx, fy - 60);
    run(0.3);
    fingers.move(to.x + to.width / 2, to.y + to.height / 2 + offset);
    run(0.3);
    // Without this the picture could show a board on which no drag ever began.
    ASSERT_TRUE(view->draggedPiece());
    EXPECT_TRUE(save("domino_drag.png"));
    fingers.release(to.x + to.width / 2, to.y + to.height / 2 + offset);
    run(0.5);
}

TEST_F(ScreensScreenshot, TheHintPopupAndTheResult) {
    MyPlayer::getInstance()->setHints(3);
    auto view = enterPuzzle(0);
    ASSERT_TRUE(view);
    // Calls the tap handler directly, so the button's position doesn't matter.
    view->_onHintTap();
    run(1.5);
    EXPECT_TRUE(save("domino_hint_popup.png"));
    auto scene = std::dynamic_pointer_cast<DominoSceneObject>(root->scene());
    scene->popupManager->activePopup()->hide();
    run(1.5);
    // The practice board played out by hints.
    for (int i = 0; i < 20 && view->game()->state == DominoGame::STATE_PUZZLE; ++i) {
        // Refilled on every pass, so the hints can't run out before the puzzle does. The loop ends
        // when the game leaves the puzzle state, or after 20 passes.
        MyPlayer::getInstance()->setHints(3);
        view->game()->hint();
        run(1.5);
    }
    // Leaves time for the end of the round to play out before it is checked as finished.
    run(6);
    EXPECT_TRUE(scene->round().finished());
    EXPECT_TRUE(save("domino_result.png"));
}

}  // namespace

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <memory>
#include <string>

#include "base/core/Storage.h"
#include "game/ShellStart.h"
#include "game/app/MyGameSprite.h"
#include "game/app/ZuGame.h"
#include "game/domino/DominoGameObject.h"
#include "game/domino/DominoHoleObject.h"
#include "game/domino/DominoSceneObject.h"
#include "game/hub/GameMenuSceneObject.h"
#include "game/hub/GameSelectSceneObject.h"
#include "model/domino/DominoGame.h"
#include "model/domino/DominoHole.h"
#include "model/domino/DominoLayer.h"
#include "model/domino/DominoPiece.h"
#include "platform/display/Stage.h"
#include "platform/runtime/AssetStore.h"
#include "platform/runtime/FontGenerator.h"
#include "platform/sdl/Application.h"
#include "services/sdk/Backends.h"
#include "services/sdk/Settings.h"
#include "support/base/LogCapture.h"
#include "support/model/GameSingletons.h"
#include "view/popups/PopupManagerObject.h"
#include "view/tutorial/UIPopup_Tutorial.h"

using namespace zu;

namespace {

namespace fs = std::filesystem;

// The whole game on a headless application with the built assets, played
// with SDL mouse events in window pixels through the application's own
// event handling, as a desktop player's mouse reaches it.
class MouseDragTest : public ::testing::Test {
  protected:
    void SetUp() override {
        storage_ = fs::temp_directory_path() /
                   ("zu_mouse_" + std::to_string(::getpid()) + "_" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(storage_);
        fs::create_directories(storage_);
        Storage::setDirectory(storage_.string());
        previousRoot_ = AssetStore::defaultRoot();
        AssetStore::setDefaultRoot(ZU_BUILD_DIR);
        FontGenerator::registerFamily(ZuGame::FONT_FAMILY_NORMAL,
                                      ZU_BUILD_DIR "/assets/fonts/OpenSans-Light.ttf");
        FontGenerator::registerFamily(ZuGame::FONT_FAMILY_BOLD,
                                      ZU_BUILD_DIR "/assets/fonts/OpenSans-Bold.ttf");
        test::resetGameSingletons();
        Backends::install(Backends::offline(Settings()));
    }

    void TearDown() override {
        test::stopShell(app, game);
        test::resetGameSingletons();
        AssetStore::setDefaultRoot(previousRoot_);
        fs::remove_all(storage_);
    }

    // The application's own stepped wall clock keeps time with the frames.
    bool frames(
        int cap, const std::function<bool()>& done = [] { return false; }) {
        return test::stepFrames(*app, cap, done);
    }
    void run(double seconds) { frames(static_cast<int>(seconds * 60)); }

    // Frames until the scene of the key is on the stage and has faded in.
    void waitForScene(const std::string& key) {
        auto shown = [&] {
            auto root = game->root();
            return root && root->scene() && root->scene()->stage() && root->sceneKey() == key;
        };
        ASSERT_TRUE(frames(60 * 30, shown)) << key;
        run(1.6);
    }

    // Stage points to window pixels: the inverse of the application's own
    // mapping, through the viewport the game set.
    Point toWindow(Point stage) const {
        const Rectangle& vp = app->viewport();
        return {vp.x + stage.x * vp.width / app->stage()->stageWidth(),
                vp.y + stage.y * vp.height / app->stage()->stageHeight()};
    }
    static Point centre(DisplayObject& o) {
        Rectangle b = o.getBounds(nullptr);
        return {b.x + b.width / 2, b.y + b.height / 2};
    }

    void button(Uint32 type, Point stage) {
        const Point w = toWindow(stage);
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = static_cast<int>(std::lround(w.x));
        e.button.y = static_cast<int>(std::lround(w.y));
        app->handleEvent(e);
    }
    void motion(Point stage) {
        const Point w = toWindow(stage);
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.state = SDL_BUTTON_LMASK;
        e.motion.x = static_cast<int>(std::lround(w.x));
        e.motion.y = static_cast<int>(std::lround(w.y));
        app->handleEvent(e);
    }
    void click(DisplayObject& o) {
        const Point p = centre(o);
        motion(p);
        button(SDL_MOUSEBUTTONDOWN, p);
        frames(6);
        button(SDL_MOUSEBUTTONUP, p);
        frames(6);
    }
    // Pressed on the tile, pulled up out of the tray, moved across in
    // small steps a frame apart, let go at `lift`.
    void drag(Point from, Point lift) {
        button(SDL_MOUSEBUTTONDOWN, from);
        app->step(Application::FIXED_STEP);
        const Point up{from.x, from.y - 80};
        for (int i = 1; i <= 4; ++i) {
            motion({from.x, from.y - 20.0 * i});
            app->step(Application::FIXED_STEP);
        }
        for (int i = 1; i <= 12; ++i) {
            motion({up.x + (lift.x - up.x) * i / 12, up.y + (lift.y - up.y) * i / 12});
            app->step(Application::FIXED_STEP);
        }
        button(SDL_MOUSEBUTTONUP, lift);
        app->step(Application::FIXED_STEP);
    }

    // From the hub by mouse to the first practice level, its tutorial
    // closed with its play button.
    void enterFirstLevel() {
        waitForScene("gameSelect");
        auto hub = std::dynamic_pointer_cast<GameSelectSceneObject>(game->root()->scene());
        ASSERT_TRUE(hub);
        ASSERT_EQ(hub->_buttons.at(0)->name(), "domino");
        click(*hub->_buttons[0]);
        waitForScene("dominoMenu");
        auto menu = std::dynamic_pointer_cast<GameMenuSceneObject>(game->root()->scene());
        ASSERT_TRUE(menu);
        click(*menu->_buttonPractise);
        waitForScene("dominoGame");
        scene = std::dynamic_pointer_cast<DominoSceneObject>(game->root()->scene());
        ASSERT_TRUE(scene);
        view = scene->domino();
        ASSERT_TRUE(view);
        std::shared_ptr<UIPopup_Tutorial> tutorial;
        ASSERT_TRUE(frames(60 * 15, [&] {
            tutorial = std::dynamic_pointer_cast<UIPopup_Tutorial>(
                scene->popupManager->activePopup());
            return tutorial && !view->entering();
        }));
        run(1.2);  // the popup's drop
        click(*tutorial->playButton());
        // Closed, it leaves the hand showing the move on the selected tile.
        ASSERT_TRUE(frames(60 * 10, [&] {
            return !scene->popupManager->activePopup() && view->game()->selectedPiece();
        }));
        run(1.2);
    }

    std::unique_ptr<Application> app;
    std::unique_ptr<ZuGame> game;
    std::shared_ptr<DominoSceneObject> scene;
    std::shared_ptr<DominoGameObject> view;
    test::LogCapture log;

  private:
    fs::path storage_;
    std::string previousRoot_;
};

// Where the mouse lets go of the first level's hinted tile, and whether
// the tile lands. A dragged tile rides above the pointer by its finger
// offset, so the pointer lifts that far below the slot; lifted on the
// slot's centre itself, where the helping hand points, the tile hangs
// above the slot and goes back to the tray.
struct DropCase {
    const char* name;
    int width, height;
    bool belowTheSlot;
    bool lands;
};
void PrintTo(const DropCase& c, std::ostream* os) {
    *os << c.name;
}

class MouseDrop : public MouseDragTest, public ::testing::WithParamInterface<DropCase> {};

TEST_P(MouseDrop, AMouseDragFromTheTrayLandsTheTileOnlyWhereItRidesOverItsSlot) {
    const DropCase& c = GetParam();
    test::startShell(app, game, c.width, c.height);
    if (HasFatalFailure()) return;
    enterFirstLevel();
    if (HasFatalFailure()) return;

    auto piece = view->game()->selectedPiece();
    auto tile = view->pl->getPieceByID(piece->pieceId);
    ASSERT_TRUE(tile);
    auto hole = view->game()->activeLayer()->findHoleForPiece(piece, false);
    ASSERT_TRUE(hole);
    std::shared_ptr<DominoHoleObject> slot;
    for (const auto& h : view->getActiveLayerObject()->holes())
        if (h->hole() == hole) slot = h;
    ASSERT_TRUE(slot);
    // The tutorial's move is a horizontal tile, the one that rides highest.
    ASSERT_TRUE(piece->isHorizontal());
    const Point slotCentre = slot->localToGlobal(
        {DominoPieceObject::borderW, DominoPieceObject::borderH / 2});
    const Point lift = c.belowTheSlot
                           ? Point{slotCentre.x, slotCentre.y + DominoGameObject::FINGER_OFFSET_H}
                           : slotCentre;
    EXPECT_TRUE(log.contains("Helping hand: tile " + std::to_string(piece->pieceId)));

    drag(centre(*tile), lift);
    run(1.5);

    EXPECT_FALSE(view->draggedPiece());
    EXPECT_EQ(piece->hole() == hole, c.lands);
    EXPECT_EQ(view->pl->getPieceByID(piece->pieceId) == nullptr, c.lands) << "in the tray";
    EXPECT_EQ(log.contains("'goodMove'"), c.lands);
}

INSTANTIATE_TEST_SUITE_P(Windows, MouseDrop,
                         ::testing::Values(DropCase{"DesignShape", 600, 800, true, true},
                                           DropCase{"WideWithBars", 1400, 1000, true, true},
                                           DropCase{"OnTheSlotsCentre", 600, 800, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

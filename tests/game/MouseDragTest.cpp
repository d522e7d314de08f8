#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "base/core/Storage.h"
#include "game/ShellStart.h"
#include "game/app/MyGameSprite.h"
#include "game/app/ZuGame.h"
#include "game/domino/DominoGameObject.h"
#include "game/domino/DominoHoleObject.h"
#include "game/domino/DominoSceneObject.h"
#include "game/hub/GameMenuSceneObject.h"
#include "game/hub/GameSelectSceneObject.h"
#include "game/round/UITopBar_Game.h"
#include "game/tower/TowerPlayObject.h"
#include "game/tower/TowerSceneObject.h"
#include "model/domino/DominoGame.h"
#include "model/domino/DominoHole.h"
#include "model/domino/DominoLayer.h"
#include "model/domino/DominoPiece.h"
#include "model/tower/TowerStack.h"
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

    std::shared_ptr<GameSelectSceneObject> hub() {
        return std::dynamic_pointer_cast<GameSelectSceneObject>(game->root()->scene());
    }
    std::shared_ptr<UIButton> hubButton(const std::string& id) {
        for (const auto& b : hub()->_buttons)
            if (b->name() == id) return b;
        return nullptr;
    }
    // From the hub by mouse through the game's button and its menu's
    // "Practice" into its round.
    void enterPractice(const std::string& id) {
        waitForScene("gameSelect");
        ASSERT_TRUE(hub());
        auto button = hubButton(id);
        ASSERT_TRUE(button) << id;
        click(*button);
        waitForScene(id + "Menu");
        auto menu = std::dynamic_pointer_cast<GameMenuSceneObject>(game->root()->scene());
        ASSERT_TRUE(menu);
        click(*menu->_buttonPractise);
        waitForScene(id + "Game");
    }
    // From the hub by mouse to the first practice level, its tutorial
    // closed with its play button.
    void enterFirstLevel() {
        enterPractice("domino");
        if (HasFatalFailure()) return;
        scene = std::dynamic_pointer_cast<DominoSceneObject>(game->root()->scene());
        ASSERT_TRUE(scene);
        view = scene->domino();
        ASSERT_TRUE(view);
        std::shared_ptr<UIPopup_Tutorial> tutorial;
        ASSERT_TRUE(frames(60 * 15, [&] {
            tutorial =
                std::dynamic_pointer_cast<UIPopup_Tutorial>(scene->popupManager->activePopup());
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

    // Where the mouse lets go of the hinted tile so that it rides over its
    // slot (lifted on the slot's centre itself when not `belowTheSlot`).
    Point hintedDrop(bool belowTheSlot = true) {
        auto piece = view->game()->selectedPiece();
        auto hole = view->game()->activeLayer()->findHoleForPiece(piece, false);
        std::shared_ptr<DominoHoleObject> slot;
        for (const auto& h : view->getActiveLayerObject()->holes())
            if (h->hole() == hole) slot = h;
        EXPECT_TRUE(slot);
        if (!slot) return {};
        const Point slotCentre =
            slot->localToGlobal({DominoPieceObject::borderW, DominoPieceObject::borderH / 2});
        return belowTheSlot ? Point{slotCentre.x, slotCentre.y + DominoGameObject::FINGER_OFFSET_H}
                            : slotCentre;
    }

    // The window dragged to another shape: SDL sizes it and the next
    // frame's events bring the change to the game.
    void resizeWindow(int width, int height) {
        SDL_SetWindowSize(app->window(), width, height);
        frames(2);
        ASSERT_EQ(app->windowWidth(), width);
        ASSERT_EQ(app->windowHeight(), height);
    }
    Rectangle inWindow(DisplayObject& o) const {
        const Rectangle b = o.getBounds(nullptr);
        const Point a = toWindow({b.x, b.y}), z = toWindow({b.x + b.width, b.y + b.height});
        return {a.x, a.y, z.x - a.x, z.y - a.y};
    }
    using Parts = std::vector<std::pair<std::string, DisplayObject*>>;
    // How much of each part the window shows, as a share of its area.
    std::vector<double> shownShares(const Parts& parts) const {
        std::vector<double> shares;
        for (const auto& [what, part] : parts) {
            const Rectangle r = part ? inWindow(*part) : Rectangle{};
            const double w =
                std::min(r.x + r.width, double(app->windowWidth())) - std::max(r.x, 0.0);
            const double h =
                std::min(r.y + r.height, double(app->windowHeight())) - std::max(r.y, 0.0);
            shares.push_back(
                r.width > 0 && r.height > 0 && w > 0 && h > 0 ? w * h / (r.width * r.height) : 0);
        }
        return shares;
    }
    // The screen is whole in the window: the stage is shown undistorted
    // inside it, the backdrop fills the stage's place there, and each part
    // shows as much of itself as it did in the window it was built for
    // (`built`; all of it when none is given).
    void expectWhole(DisplayObject& backdrop, const Parts& parts, std::vector<double> built = {}) {
        const Rectangle& vp = app->viewport();
        const double ww = app->windowWidth(), wh = app->windowHeight();
        EXPECT_NEAR(vp.width / app->stage()->stageWidth(), vp.height / app->stage()->stageHeight(),
                    1e-9);
        EXPECT_TRUE(vp.x >= 0 && vp.y >= 0 && vp.x + vp.width <= ww + 1e-6 &&
                    vp.y + vp.height <= wh + 1e-6)
            << vp.x << "," << vp.y << " " << vp.width << "x" << vp.height;
        const Rectangle back = inWindow(backdrop);
        EXPECT_TRUE(back.x <= vp.x + 0.5 && back.y <= vp.y + 0.5 &&
                    back.x + back.width >= vp.x + vp.width - 0.5 &&
                    back.y + back.height >= vp.y + vp.height - 0.5)
            << "the backdrop spans " << back.y << " to " << back.y + back.height << " of a window "
            << wh << " high";
        built.resize(parts.size(), 1.0);
        const std::vector<double> shown = shownShares(parts);
        for (size_t i = 0; i < parts.size(); ++i) {
            ASSERT_TRUE(parts[i].second) << parts[i].first;
            EXPECT_GE(shown[i], built[i] - 0.005)
                << parts[i].first << " in a window of " << ww << "x" << wh;
        }
    }

    // How light the window looks: the mean of its red, green and blue
    // (0 to 255) over a grid of points, read from a screenshot.
    double lightness() {
        const std::string file = (storage_ / "frame.png").string();
        if (!app->saveScreenshot(file)) return -1;
        SDL_Surface* raw = IMG_Load(file.c_str());
        if (!raw) return -1;
        SDL_Surface* shot = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(raw);
        double sum = 0;
        int n = 0;
        for (int gy = 1; gy < 10; ++gy)
            for (int gx = 1; gx < 10; ++gx, ++n) {
                const auto* p = static_cast<const uint8_t*>(shot->pixels) +
                                (shot->h * gy / 10) * shot->pitch + (shot->w * gx / 10) * 4;
                sum += (p[0] + p[1] + p[2]) / 3.0;
            }
        SDL_FreeSurface(shot);
        return sum / n;
    }
    // Clicks `button` and follows the switch to the scene of `key`, frame by
    // frame until that has faded in: the switch fades through white, so no
    // frame of it is darker than the screens on either side of it.
    void expectSwitchThroughWhite(DisplayObject& button, const std::string& key) {
        const double before = lightness();
        double darkest = 255;
        click(button);
        auto shown = [&] {
            auto root = game->root();
            return root && root->scene() && root->scene()->stage() && root->sceneKey() == key;
        };
        for (int i = 0; i < 60 * 20 && !shown(); ++i) {
            app->step(Application::FIXED_STEP);
            if (i % 10 == 0) darkest = std::min(darkest, lightness());
        }
        ASSERT_TRUE(shown()) << key;
        for (int i = 0; i < 100; ++i) {
            app->step(Application::FIXED_STEP);
            if (i % 10 == 0) darkest = std::min(darkest, lightness());
        }
        const double after = lightness();
        EXPECT_GE(darkest, std::min(before, after) - 4)
            << "into " << key << ": " << before << " before, " << after << " after";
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
    // The tutorial's move is a horizontal tile, the one that rides highest.
    ASSERT_TRUE(piece->isHorizontal());
    const Point lift = hintedDrop(c.belowTheSlot);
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

// The shapes a player drags the window to from the design shape, one after
// the other: a wide one, then a tall narrow one.
struct WindowShape {
    int width, height;
};
constexpr WindowShape RESIZES[] = {{900, 700}, {400, 900}};

TEST_F(MouseDragTest, AResizedWindowShowsTheHubWholeAndTheNextSceneTakesItsShapeUndistorted) {
    test::startShell(app, game, 600, 800);
    waitForScene("gameSelect");
    ASSERT_TRUE(hub());
    Parts parts{{"top bar", hub()->UI_TopBar.get()}};
    for (const auto& b : hub()->_buttons) parts.emplace_back(b->name(), b.get());
    for (const WindowShape& shape : RESIZES) {
        ASSERT_NO_FATAL_FAILURE(resizeWindow(shape.width, shape.height));
        expectWhole(*hub()->bg, parts);
    }
    // A click lands on the button where it is drawn.
    click(*hub()->_buttons.at(0));
    waitForScene("dominoMenu");
    // The menu is built for the window's shape: it fills the window, and its
    // picture covers the taller stage evenly.
    auto menu = std::dynamic_pointer_cast<GameMenuSceneObject>(game->root()->scene());
    ASSERT_TRUE(menu);
    EXPECT_DOUBLE_EQ(app->stage()->stageHeight(), 1200.0 * 900 / 400);
    EXPECT_EQ(app->viewport(), (Rectangle{0, 0, 400, 900}));
    EXPECT_DOUBLE_EQ(menu->bg->scaleX(), menu->bg->scaleY());
    expectWhole(*menu->bg, {{"practice", menu->_buttonPractise.get()},
                            {"tournament", menu->_buttonTournament.get()}});
}

TEST_F(MouseDragTest, AResizedWindowKeepsTheDominoRoundWholeAndATileDropsWhereItIsDrawn) {
    test::startShell(app, game, 600, 800);
    enterFirstLevel();
    if (HasFatalFailure()) return;
    // The tray's upright tiles stand a little over the bottom edge.
    const Parts parts{{"top bar", scene->UI_TopBar.get()},
                      {"tray", view->pl.get()},
                      {"board", view->getActiveLayerObject().get()}};
    const std::vector<double> built = shownShares(parts);
    for (const WindowShape& shape : RESIZES) {
        ASSERT_NO_FATAL_FAILURE(resizeWindow(shape.width, shape.height));
        expectWhole(*scene->bg, parts, built);
    }
    auto piece = view->game()->selectedPiece();
    auto tile = view->pl->getPieceByID(piece->pieceId);
    ASSERT_TRUE(tile);
    drag(centre(*tile), hintedDrop());
    run(1.5);
    EXPECT_TRUE(log.contains("'goodMove'"));
    EXPECT_FALSE(view->pl->getPieceByID(piece->pieceId)) << "still in the tray";
}

TEST_F(MouseDragTest, AResizedWindowKeepsTheTowerRoundWholeAndAClickDropsTheBlock) {
    test::startShell(app, game, 600, 800);
    enterPractice("tower");
    if (HasFatalFailure()) return;
    auto tower = std::dynamic_pointer_cast<TowerSceneObject>(game->root()->scene());
    ASSERT_TRUE(tower);
    TowerPlayObject& play = *tower->play();
    ASSERT_TRUE(frames(60 * 3, [&] { return play.state() == TowerStack::State::Play; }));
    const Parts parts{{"top bar", tower->UI_TopBar.get()},
                      {"field", play.tempQuad.get()},
                      {"tower's base", play.stack.front().get()}};
    for (const WindowShape& shape : RESIZES) {
        ASSERT_NO_FATAL_FAILURE(resizeWindow(shape.width, shape.height));
        expectWhole(*play.bgContainer, parts);
    }
    click(*play.tempQuad);
    EXPECT_NE(play.state(), TowerStack::State::Play) << "the block sweeps on";
}

TEST_F(MouseDragTest, AScenesSwitchGoesThroughWhiteNeverThroughDark) {
    test::startShell(app, game, 600, 800);
    waitForScene("gameSelect");
    ASSERT_TRUE(hub());
    auto tower = hubButton("tower");
    ASSERT_TRUE(tower);
    expectSwitchThroughWhite(*tower, "towerMenu");
    auto menu = std::dynamic_pointer_cast<GameMenuSceneObject>(game->root()->scene());
    ASSERT_TRUE(menu);
    run(1.5);  // the buttons slide in
    // The tournament's countdown stands over the round as it rises.
    expectSwitchThroughWhite(*menu->_buttonTournament, "towerGame");
}

}  // namespace

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/time/Timers.h"
#include "game/RootFixture.h"
#include "game/domino/DominoGameObject.h"
#include "game/domino/DominoHoleObject.h"
#include "game/domino/DominoItemObject.h"
#include "game/domino/DominoMenuSceneObject.h"
#include "game/domino/DominoSceneObject.h"
#include "game/domino/DominoTutorialObject.h"
#include "game/domino/FlyingBonusObject.h"
#include "game/domino/UIPopup_AddHints.h"
#include "game/domino/UIPopup_UpgradeLives.h"
#include "game/domino/UIPopup_UseHint.h"
#include "game/domino/UITopBar.h"
#include "game/round/ResultOverlay.h"
#include "game/round/RoundFixture.h"
#include "game/round/UIPopup_AddTime.h"
#include "model/core/ItemsDatabase.h"
#include "model/core/MyPlayer.h"
#include "model/core/Timeout.h"
#include "model/core/Tutorial.h"
#include "model/domino/DominoGame.h"
#include "model/domino/DominoHole.h"
#include "model/domino/DominoItem.h"
#include "model/domino/DominoLayer.h"
#include "model/domino/DominoPiece.h"
#include "model/domino/DominoPieceList.h"
#include "model/domino/PiecesGroup.h"
#include "model/domino/level/Levels.h"
#include "model/domino/level/MapLevel.h"
#include "platform/runtime/SoundManager.h"
#include "services/wrappers/Cheating.h"
#include "view/popups/PopupManagerObject.h"
#include "view/popups/UIPopup_Message.h"
#include "view/tutorial/UIPopup_Tutorial.h"
#include "view/widgets/UILabel.h"
#include "view/widgets/UITopBarData.h"

using namespace zu;
using namespace zu::test;

namespace {

// The puzzle screen entered through the root's own scene switch, played
// with the stage's own touch input.
class DominoGameTest : public RootFixture {
  protected:
    // tweak changes the catalogue's level before the board is built.
    void enterGame(int world, int seedSteps = 0,
                   const std::function<void(MapLevel&)>& tweak = nullptr) {
        // A fresh run: the menu builds the items and the catalogue again.
        ItemsDatabase::getInstance()->itemsDB = nullptr;
        Backends backends = Backends::offline(Settings());
        backends.analytics = analytics;
        Backends::install(backends);
        ZuFirebaseAnalytics::destroyInstance();
        start({"assets/common/effects"});
        // The way a player comes: the domino menu loads the catalogue.
        request("dominoMenu");
        waitForScene("dominoMenu");
        ASSERT_TRUE(std::dynamic_pointer_cast<DominoMenuSceneObject>(root->scene()));
        auto player = MyPlayer::getInstance();
        for (int i = 0; i < seedSteps; ++i) player->incRandSeedIndex();
        player->setSelectedWorld(world);
        if (tweak) tweak(*Levels::getInstance()->getCurrentLevel());
        request("dominoGame", GameMenuSceneObject::GAME_VARIANTS);
        waitForScene("dominoGame");
        scene = std::dynamic_pointer_cast<DominoSceneObject>(root->scene());
        ASSERT_TRUE(scene);
        view = scene->domino();
        ASSERT_TRUE(view);
    }
    // Frames until the board has come in and any countdown is over.
    void waitForBoard() {
        for (int i = 0; i < 60 * 10 && view->entering(); ++i) harness.frame();
        ASSERT_FALSE(view->entering());
        closePopups();
    }
    // Taps away whatever the dialog queue shows (tutorials, warnings).
    void closePopups() {
        for (int round = 0; round < 10; ++round) {
            harness.run(1.2);
            auto active = scene->popupManager->activePopup();
            if (!active) return;
            active->hide();
            harness.run(1.2);
        }
    }
    TouchDriver& fingers() { return harness.stage.fingers; }
    // The texts of every label in the view, in drawing order.
    static std::vector<std::string> labelTexts(DisplayObject& o) {
        std::vector<std::string> out;
        if (auto* label = dynamic_cast<UILabel*>(&o)) out.push_back(label->text());
        if (auto* container = o.asContainer())
            for (const auto& c : container->children())
                for (auto& t : labelTexts(*c)) out.push_back(std::move(t));
        return out;
    }
    static Point centre(DisplayObject& o) {
        Rectangle b = o.getBounds(nullptr);
        return {b.x + b.width / 2, b.y + b.height / 2};
    }
    std::shared_ptr<DominoHoleObject> slotView(const std::shared_ptr<DominoHole>& hole) {
        auto layer = view->getActiveLayerObject();
        if (!layer) return nullptr;
        for (const auto& h : layer->holes())
            if (h->hole() == hole) return h;
        return nullptr;
    }
    // Drags the tray tile from its centre, up and onto the slot's centre,
    // as a finger does; the tile is held above the finger by its offset.
    void dragTileTo(const DominoPieceObjectPtr& tile, Point target, int steps = 8) {
        const Point from = centre(*tile);
        const double offset = tile->piece()->isHorizontal() ? DominoGameObject::FINGER_OFFSET_H
                                                            : DominoGameObject::FINGER_OFFSET_V;
        // The drag's pivot sits in the middle of the tile's bottom edge.
        fingers().press(from.x, from.y);
        harness.frame();
        fingers().move(from.x, from.y - 60);
        harness.run(0.3);
        const Point to{target.x, target.y + offset};
        for (int i = 1; i <= steps; ++i) {
            fingers().move(from.x + (to.x - from.x) * i / steps,
                           from.y - 60 + (to.y - from.y + 60) * i / steps);
            harness.frame();
        }
        fingers().release(to.x, to.y);
        harness.frame();
    }
    // Where a dragged tile must be held for it to snap onto the slot: the
    // middle of the slot's picture.
    static Point slotPoint(DominoHoleObject& slot) { return centre(*slot.bg); }

    // Plays the hinted move: the tray tile the model names, onto the slot
    // the newest solution puts it in. False when the model names none.
    bool playHintedMove() {
        auto game = view->game();
        if (game->state != DominoGame::STATE_PUZZLE) return false;
        game->selectBestPiece();
        auto piece = game->selectedPiece();
        if (!piece) return false;
        auto hole = game->activeLayer()->findHoleForPiece(piece, false);
        auto slot = hole ? slotView(hole) : nullptr;
        if (!slot) return false;
        harness.run(1.1);  // the tray scrolls to the tile
        auto tile = view->pl->getPieceByID(piece->pieceId);
        if (!tile) return false;
        dragTileTo(tile, slotPoint(*slot));
        return true;
    }
    // Drags a tray tile onto an empty slot of its orientation where the
    // newest solution does not put it: a move that costs a life. False
    // when the board offers none.
    bool playWrongMove() {
        auto game = view->game();
        auto layer = game->activeLayer();
        for (const auto& tile : view->pl->pieces) {
            const auto& piece = tile->piece();
            auto right = layer->findHoleForPiece(piece, false);
            for (const auto& slot : view->getActiveLayerObject()->holes()) {
                const auto& h = *slot->hole();
                if (h.piece || h.locked() || h.bonusItem || slot->hole() == right ||
                    h.orientation() != piece->orientation())
                    continue;
                dragTileTo(tile, slotPoint(*slot));
                return true;
            }
        }
        return false;
    }
    // From now on every message the puzzle model sends the screen lands in
    // `sent` just before the screen reacts to it, so nested answers keep the
    // order in which the reactions begin.
    void recordModelMessages() {
        _probe = std::make_shared<GameObjectEventHub>(-1000);
        _probe->addEventListener(GameEvent::OBJECT_MESSAGE, [this](Event& e) {
            sent.push_back(GameEvent::resultOf(e)->get("id").toString());
        });
        auto game = view->game();
        game->removeGameObjectConnection(view->eventHub());
        game->addGameObjectConnection2(_probe);
        game->addGameObjectConnection2(view->eventHub());
    }
    // Plays until the result shows; counts the moves. With the messages
    // recorded, `drops` gets those of each judged move that tell its outcome.
    int playToResult() {
        int moves = 0;
        for (int i = 0; i < 400; ++i) {
            if (scene->round().finished()) break;
            closePopups();
            sent.clear();
            if (playHintedMove()) {
                ++moves;
                std::vector<std::string> outcome;
                for (const auto& id : sent)
                    if (id == "goodMove" || id == "badMove" || id == "confirmPieces" ||
                        id == "nextLayer" || id == "gameWon")
                        outcome.push_back(id);
                // A drag begun as the time-up offer opens is taken by the
                // popup and judges nothing.
                if (!outcome.empty()) drops.push_back(outcome);
                harness.run(0.6);
            } else {
                harness.run(2.5);  // a layer change, a collect, or the end
            }
        }
        harness.run(3);
        return moves;
    }

    static int plays(const std::string& sound) { return SoundManager::instance().playCount(sound); }
    int count(const std::string& event) const {
        int n = 0;
        for (const auto& e : analytics->events) n += e.name == event;
        return n;
    }

    std::vector<std::string> sent;
    std::vector<std::vector<std::string>> drops;
    GameObjectEventHubPtr _probe;
    std::shared_ptr<RoundAnalytics> analytics = std::make_shared<RoundAnalytics>();
    std::shared_ptr<DominoSceneObject> scene;
    std::shared_ptr<DominoGameObject> view;
};

// A whole level, each move a real drag from the tray onto its slot.
class DominoPlayThrough : public DominoGameTest,
                          public ::testing::WithParamInterface<std::tuple<int, int>> {};

TEST_P(DominoPlayThrough, ABotReachesTheResultDraggingTheHintedTiles) {
    const auto [world, seed] = GetParam();
    enterGame(world, seed);
    waitForBoard();
    const int layers = int(view->game()->layers().size());
    recordModelMessages();
    const int moves = playToResult();
    EXPECT_GT(moves, 0);
    // Each drop is judged, its cluster confirmed and its layer checked
    // before the finger's release has been handled: a move that completes
    // a layer answers "goodMove", "confirmPieces", then "nextLayer", and the
    // last one "gameWon".
    ASSERT_FALSE(drops.empty());
    int layerEnds = 0;
    for (size_t i = 0; i < drops.size(); ++i) {
        const auto& d = drops[i];
        EXPECT_EQ(d[0], "goodMove") << "move " << i;
        if (d.size() > 1) {
            EXPECT_EQ(d[1], "confirmPieces") << "move " << i;
        }
        if (d.size() > 2) {
            EXPECT_EQ(d.size(), 3u) << "move " << i;
            const bool last = i + 1 == drops.size();
            EXPECT_EQ(d[2], last ? "gameWon" : "nextLayer") << "move " << i;
            ++layerEnds;
        }
    }
    EXPECT_EQ(layerEnds, layers);
    EXPECT_EQ(drops.back().size(), 3u);
    EXPECT_EQ(view->game()->state, DominoGame::STATE_GAMEOVER);
    EXPECT_TRUE(scene->round().finished());
    EXPECT_TRUE(view->layers().empty()) << layers << " layers";
    EXPECT_EQ(count("level_start"), 1);
    EXPECT_EQ(count("level_finish"), 1);
    EXPECT_EQ(count("tournament_stats"), world > 0 ? 1 : 0);
    // Only the first practice level logs its taps and tries.
    EXPECT_EQ(count("tap") > 0, world == 0);
    EXPECT_EQ(count("tryPlacingPiece") > 0, world == 0);
}

INSTANTIATE_TEST_SUITE_P(Seeds, DominoPlayThrough,
                         ::testing::Values(std::make_tuple(0, 0), std::make_tuple(0, 3),
                                           std::make_tuple(1, 0), std::make_tuple(1, 5)));

TEST_F(DominoGameTest, TheBoardComesInWithTheTrayDeafUntilItLandsThenTheStartTutorialShowsOnce) {
    enterGame(0);
    ASSERT_TRUE(view->entering());
    EXPECT_FALSE(view->pl->touchable());
    auto tile = view->pl->pieces.front();
    const Point p = centre(*tile);
    fingers().press(p.x, p.y);
    fingers().move(p.x, p.y - 200);
    harness.frame();
    EXPECT_FALSE(view->draggedPiece());
    fingers().release(p.x, p.y - 200);
    for (int i = 0; i < 60 * 10 && view->entering(); ++i) harness.frame();
    EXPECT_TRUE(view->pl->touchable());
    // The landing asks for the tutorial; it is handed on 10 ms later by the
    // wall clock, which a paused scene does not hold back.
    scene->paused = true;
    auto tutorials = Tutorial::getInstance();
    harness.frame(0.009);
    EXPECT_TRUE(tutorials->getVar("start").isNull());
    harness.frame(0.002);
    EXPECT_EQ(tutorials->getVar("start").toString(), "1");
    harness.run(1.5);
    auto tutorial = std::dynamic_pointer_cast<UIPopup_Tutorial>(scene->popupManager->activePopup());
    ASSERT_TRUE(tutorial);
    EXPECT_EQ(DominoTutorialObject::find("start")->animation, std::string("Tutorial_1"));
    EXPECT_EQ(tutorial->caption()->text(), "Drag tiles into empty slots, match adjacent dots");
    EXPECT_EQ(Tutorial::getInstance()->getVar("start").toString(), "1");
}

TEST_F(DominoGameTest, TheStartTutorialTakesEveryTapUntilItHasGoneEvenWhileItSlidesOut) {
    enterGame(0);
    auto shown = [&] {
        return std::dynamic_pointer_cast<UIPopup_Tutorial>(scene->popupManager->activePopup());
    };
    for (int i = 0; i < 60 * 10 && !(shown() && shown()->isShown()); ++i) harness.frame();
    auto tutorial = shown();
    ASSERT_TRUE(tutorial && tutorial->isShown());
    harness.run(1);  // the panel has arrived
    fingers().tapObject(*tutorial->playButton());
    for (int i = 0; i < 60 && !tutorial->isHiding(); ++i) harness.frame();
    ASSERT_TRUE(tutorial->isHiding());

    // Under the panel sliding out: a tray tile and a slot of the board.
    auto tile = view->pl->pieces.front();
    auto slot = view->getActiveLayerObject()->holes().front();
    const Point under[] = {centre(*tile), slotPoint(*slot)};
    const double taps = Cheating::taps;
    for (const Point& p : under) {
        fingers().press(p.x, p.y);
        harness.frame();
        fingers().release(p.x, p.y);
        harness.frame();
    }
    ASSERT_TRUE(tutorial->isHiding()) << "the taps came while it slid out";
    EXPECT_EQ(Cheating::taps, taps);
    EXPECT_FALSE(view->selectedPiece());
    EXPECT_FALSE(scene->popupManager->locked());

    // Once it has gone the same tap reaches the tray.
    for (int i = 0; i < 60 * 2 && !tutorial->isDisposed(); ++i) harness.frame();
    ASSERT_TRUE(tutorial->isDisposed());
    fingers().press(under[0].x, under[0].y);
    harness.frame();
    fingers().release(under[0].x, under[0].y);
    EXPECT_EQ(Cheating::taps, taps + 1);
    EXPECT_EQ(view->selectedPiece(), tile);
}

// The finger's tile lights up: its selected look has a lighter frame than
// the tray's other tiles, and looks the same otherwise.
TEST_F(DominoGameTest, PressingATrayTileLightsItsFrameUp) {
    enterGame(0);
    waitForBoard();
    view->setSelectedPiece(nullptr);
    auto& tiles = view->pl->pieces;
    ASSERT_GE(tiles.size(), 2u);
    // The tint of the frame the tile shows.
    auto frame = [](const DominoPieceObject& tile) {
        const auto& look =
            tile._textureLSelected->visible() ? tile._textureLSelected : tile._textureL;
        auto* image = dynamic_cast<UIImage*>(look->getChildAt(1));
        EXPECT_TRUE(image && look->visible());
        return image ? image->img()->colorTransform() : ColorTransform{};
    };
    const ColorTransform before = frame(*tiles[0]);
    const Point p = centre(*tiles[0]);
    fingers().press(p.x, p.y);
    harness.frame();
    ASSERT_EQ(view->selectedPiece(), tiles[0]);
    const ColorTransform pressed = frame(*tiles[0]), other = frame(*tiles[1]);
    EXPECT_EQ(other.r, before.r);
    EXPECT_EQ(other.g, before.g);
    EXPECT_EQ(other.b, before.b);
    EXPECT_GE(pressed.r, other.r);
    EXPECT_GE(pressed.g, other.g);
    EXPECT_GE(pressed.b, other.b);
    EXPECT_GT(pressed.r + pressed.g + pressed.b, other.r + other.g + other.b + 0.5);
    // The same pictures in the same place.
    EXPECT_NEAR(tiles[0]->_textureLSelected->getBounds(tiles[0].get()).x,
                tiles[0]->_textureL->getBounds(tiles[0].get()).x, 1);
    fingers().release(p.x, p.y);
    harness.frame();
}

TEST_F(DominoGameTest, OnlyTheFirstFingerDragsASecondDoesNothing) {
    enterGame(0);
    waitForBoard();
    auto& tiles = view->pl->pieces;
    ASSERT_GE(tiles.size(), 2u);
    const Point a = centre(*tiles[0]);
    const Point b = centre(*tiles[1]);
    fingers().press(a.x, a.y, 0);
    fingers().press(b.x, b.y, 1);
    fingers().move(b.x, b.y - 200, 1);
    harness.frame();
    EXPECT_FALSE(view->draggedPiece());
    EXPECT_EQ(view->selectedPiece(), tiles[0]);
    fingers().move(a.x, a.y - 200, 0);
    harness.frame();
    ASSERT_TRUE(view->draggedPiece());
    EXPECT_EQ(view->draggedPiece()->piece(), tiles[0]->piece());
    fingers().release(b.x, b.y - 200, 1);
    EXPECT_TRUE(view->draggedPiece());
    fingers().release(a.x, a.y - 200, 0);
    harness.frame();
    // The first practice level counts where every touch begins: two here.
    EXPECT_EQ(count("tap"), 2);
    // Dropped on no slot, the tile is back in the tray.
    EXPECT_FALSE(view->draggedPiece());
    EXPECT_TRUE(view->pl->getPieceByID(tiles[0]->piece()->pieceId) ||
                view->pl->getPieceByID(tiles[1]->piece()->pieceId));
}

TEST_F(DominoGameTest, OnlyAnUpwardPullOfMoreThanFortyUnitsDragsAndADropOffTheBoardReturnsTheTile) {
    enterGame(0);
    waitForBoard();
    auto tile = view->pl->pieces.front();
    const Point p = centre(*tile);
    fingers().press(p.x, p.y);
    fingers().move(p.x + 80, p.y - 30);
    harness.frame();
    EXPECT_FALSE(view->draggedPiece());
    fingers().move(p.x + 80, p.y - 41 - 1);
    harness.frame();
    ASSERT_TRUE(view->draggedPiece());
    fingers().release(p.x + 80, p.y - 42);
    harness.frame();
    EXPECT_FALSE(view->draggedPiece());
}

// A dragged tile snaps onto the first free slot of its orientation under
// the point it is held by, scaled as the slot is and nudged into the slot's
// art; "click2" sounds when it snaps onto a slot other than the last one
// that sounded, so once per change, on the first snap of a drag and again
// after it has left the slots. Locked slots, slots with a bonus and slots
// of the other orientation never take it.
TEST_F(DominoGameTest, ADraggedTileSnapsOnlyOntoFreeSlotsOfItsOrientationClickingOncePerSlot) {
    enterGame(0, 1);
    waitForBoard();
    auto layer = view->getActiveLayerObject();
    ASSERT_TRUE(layer);
    // Two free slots of one orientation and one of the other, and a tray
    // tile of each.
    std::map<std::string, std::vector<std::shared_ptr<DominoHoleObject>>> free;
    for (const auto& slot : layer->holes())
        if (!slot->hole()->piece) free[slot->hole()->orientation()].push_back(slot);
    std::string o;
    for (const auto& [orientation, slots] : free)
        if (slots.size() >= 2) o = orientation;
    ASSERT_FALSE(o.empty());
    const std::string other = o == "-" ? "|" : "-";
    ASSERT_FALSE(free[other].empty());
    auto trayTile = [&](bool same) -> DominoPieceObjectPtr {
        for (const auto& t : view->pl->pieces)
            if ((t->piece()->orientation() == o) == same) return t;
        return nullptr;
    };
    ASSERT_TRUE(trayTile(true) && trayTile(false));
    const std::shared_ptr<DominoHoleObject> slots[] = {free[o][0], free[o][1], free[other][0]};
    auto hole = [&](int i) { return slots[i]->hole(); };
    // Held off every slot: under the top bar, at the stage's left edge.
    const Point off{10, 260};
    for (const auto& slot : layer->holes()) {
        Rectangle b = slot->bg->getBounds(nullptr);
        ASSERT_FALSE(b.contains(off.x, off.y));
    }

    enum { NONE = -1, A = 0, B = 1, C = 2, OFF = -1 };
    struct Step {
        int at;  // the slot the tile is held over, or OFF
        Point nudge;
        int snapsTo;
        int clicks;
    };
    struct Case {
        const char* name;
        bool otherTile;
        std::function<void(bool)> tweak;  // on, then off again
        std::vector<Step> steps;
    };
    auto bonus = std::make_shared<DominoItem>(0, ItemsDatabase::ITEM_COINS, DominoItem::ATLAS,
                                              "bonus_coins_full", "coins");
    const Case cases[] = {
        {"moving between slots",
         false,
         nullptr,
         {{A, {}, A, 1},
          {A, {12, -9}, A, 0},
          {B, {}, B, 1},
          {B, {-10, 20}, B, 0},
          {A, {}, A, 1},
          {OFF, {}, NONE, 0},
          {A, {}, A, 1},
          {C, {}, NONE, 0}}},
        {"a locked slot",
         false,
         [&](bool on) { hole(A)->setLocked(on); },
         {{A, {}, NONE, 0}, {B, {}, B, 1}, {A, {}, NONE, 0}}},
        {"a slot with a bonus",
         false,
         [&](bool on) { hole(A)->bonusItem = on ? bonus : nullptr; },
         {{A, {}, NONE, 0}, {B, {}, B, 1}}},
        {"a tile of the other orientation",
         true,
         nullptr,
         {{A, {}, NONE, 0}, {C, {}, C, 1}, {B, {}, NONE, 0}, {C, {5, 5}, C, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.tweak) c.tweak(true);
        auto tile = trayTile(!c.otherTile);
        const bool horizontal = tile->piece()->isHorizontal();
        const double offset =
            horizontal ? DominoGameObject::FINGER_OFFSET_H : DominoGameObject::FINGER_OFFSET_V;
        // Pulled up out of the tray, its pivot settled, then held off the
        // slots; the snap list is made as the drag starts.
        const Point from = centre(*tile);
        fingers().press(from.x, from.y);
        harness.frame();
        fingers().move(from.x, from.y - 60);
        harness.run(0.3);
        ASSERT_EQ(view->draggedPiece(), tile);
        fingers().move(off.x, off.y);
        harness.frame();
        for (size_t i = 0; i < c.steps.size(); ++i) {
            const Step& step = c.steps[i];
            SCOPED_TRACE("step " + std::to_string(i));
            Point held = off;
            if (step.at != OFF) {
                held = centre(*slots[step.at]->bg);
                held = {held.x + step.nudge.x, held.y + step.nudge.y};
            }
            const int clicks = plays("click2");
            fingers().move(held.x, held.y + offset);
            harness.frame();
            EXPECT_EQ(plays("click2") - clicks, step.clicks);
            if (step.snapsTo == NONE) {
                const Point p = view->aboveLayers->globalToLocal(held);
                EXPECT_NEAR(tile->x(), p.x, 1e-6);
                EXPECT_NEAR(tile->y(), p.y, 1e-6);
                EXPECT_EQ(tile->scaleX(), 1);
                EXPECT_TRUE(tile->shadowSelected->visible());
                continue;
            }
            // The slot's picture in the drag's space and its scale there;
            // the pivot sits in the middle of the tile's bottom edge.
            const auto& slot = *slots[step.snapsTo];
            const Rectangle b = slot.bg->getBounds(view->aboveLayers.get());
            const Matrix m = slot.getTransformationMatrix(view->aboveLayers.get());
            const Point expected =
                horizontal ? Point{b.x + (141 + 14.5 + 14) * m.a, b.y + (142 + 14) * m.d}
                           : Point{b.x + (70.5 + 14.5) * m.a, b.y + (284 + 14 + 12) * m.d};
            EXPECT_NEAR(tile->x(), expected.x, 1e-6);
            EXPECT_NEAR(tile->y(), expected.y, 1e-6);
            EXPECT_NEAR(tile->scaleX(), m.a, 1e-9);
            EXPECT_NEAR(tile->scaleY(), m.d, 1e-9);
            EXPECT_FALSE(tile->shadowSelected->visible());
        }
        // Let go off the slots: back to the tray, nothing judged.
        fingers().move(off.x, off.y);
        harness.frame();
        fingers().release(off.x, off.y);
        harness.frame();
        EXPECT_FALSE(view->draggedPiece());
        EXPECT_EQ(view->pl->getPieceByID(tile->piece()->pieceId), tile);
        if (c.tweak) c.tweak(false);
        harness.run(0.6);
    }
    EXPECT_EQ(MyPlayer::getInstance()->lives(), 1);
}

// The game has no automove: the lost life of a practice move is told by the
// warning alone, with no tutorial of a control that is not there.
TEST_F(DominoGameTest, AWrongMoveInPracticeShowsOnlyTheWarningOnceTheFingerLifts) {
    enterGame(0);
    waitForBoard();
    auto player = MyPlayer::getInstance();
    ASSERT_EQ(player->lives(), 1);
    const size_t tray = view->pl->pieces.size();
    ASSERT_TRUE(playWrongMove());
    EXPECT_EQ(player->lives(), 0);
    harness.run(1.5);
    EXPECT_EQ(view->pl->pieces.size(), tray);
    EXPECT_FALSE(view->draggedPiece());
    // Every dialog that comes up, in order, each with the texts it shows
    // (in any order on its panel).
    std::vector<std::vector<std::string>> shown;
    for (int i = 0; i < 4; ++i) {
        auto active = scene->popupManager->activePopup();
        if (!active) break;
        ASSERT_TRUE(std::dynamic_pointer_cast<UIPopup_Message>(active)) << active->name();
        shown.push_back(labelTexts(*active));
        std::sort(shown.back().begin(), shown.back().end());
        active->hide();
        harness.run(1.5);
    }
    const std::vector<std::vector<std::string>> careful = {
        {"Careful", "OK", "Wrong move causes time penalty in tournament"}};
    EXPECT_EQ(shown, careful);
    EXPECT_TRUE(Tutorial::getInstance()->getVar("automoves").isNull());
}

TEST_F(DominoGameTest, AWrongMoveInATournamentTakesFiveSeconds) {
    enterGame(1);
    waitForBoard();
    harness.run(4);  // the countdown before the round
    auto countdown = view->topBar->timer->model();
    ASSERT_TRUE(countdown && countdown->running());
    // Lives are gone after the first one; every wrong move then costs time.
    MyPlayer::getInstance()->setLives(0);
    const double before = countdown->time();
    ASSERT_TRUE(playWrongMove());
    // Less the second the drag itself took.
    EXPECT_NEAR(countdown->time(), before - DominoGameObject::TIME_PENALTY, 1.1);
    countdown->setTime(3);
    ASSERT_TRUE(playWrongMove());
    EXPECT_LE(countdown->time(), 0.01);
}

TEST_F(DominoGameTest, TheSceneFadesWhiteAndAnExtensionLeavesOneLife) {
    enterGame(1);
    waitForBoard();
    EXPECT_EQ(scene->name(), "DominoScene");
    MyPlayer::getInstance()->setLives(0);
    scene->revive();
    EXPECT_EQ(MyPlayer::getInstance()->lives(), 1);
    const double barY = scene->UI_TopBar->y();
    scene->fadeOut(0x000000, {});
    harness.run(0.7);
    EXPECT_LT(scene->UI_TopBar->y(), barY - scene->UI_TopBar->height() + 1);
}

TEST_F(DominoGameTest, TheIdleHintShowsATileAfterThreeSecondsInPractice) {
    enterGame(0);
    waitForBoard();
    EXPECT_EQ(DominoGameObject::idleHintDelay(0), 3);
    EXPECT_EQ(DominoGameObject::idleHintDelay(50), 15);
    EXPECT_EQ(DominoGameObject::idleHintDelay(60), 16);
    // Just before the delay nothing is shown; just after a tile is.
    auto game = view->game();
    view->setSelectedPiece(nullptr);
    harness.run(2.9);
    EXPECT_FALSE(view->selectedPiece());
    harness.run(0.2);
    ASSERT_TRUE(view->selectedPiece());
    EXPECT_TRUE(view->_helpingHand);
    // A paused scene holds the timer.
    view->setSelectedPiece(nullptr);
    scene->paused = true;
    harness.run(5);
    EXPECT_FALSE(view->selectedPiece());
    scene->paused = false;
    harness.run(3.1);
    EXPECT_TRUE(view->selectedPiece());
}

// An item collected as the time runs out flies on above the board but
// under the dialogs and overlays: the offer of more time covers it.
TEST_F(DominoGameTest, AnItemCollectedAtTimeUpFliesUnderTheOfferOfMoreTime) {
    enterGame(1, 0, [](MapLevel& level) { level.bonuses.assign(10, 1); });
    waitForBoard();
    harness.run(4);  // the countdown before the round
    std::vector<DominoItemObjectPtr> items;
    for (const auto& h : view->getActiveLayerObject()->holes())
        if (h->bonusItem) items.push_back(h->bonusItem);
    ASSERT_FALSE(items.empty());
    auto flying = [&]() -> DominoItemObjectPtr {
        for (const auto& item : items)
            if (item->parent() && !view->contains(item.get())) return item;
        return nullptr;
    };
    for (int i = 0; i < 100 && !flying(); ++i) {
        closePopups();
        if (!playHintedMove()) harness.run(1);
    }
    auto item = flying();
    ASSERT_TRUE(item) << "no bonus was collected";
    view->topBar->timer->model()->setTime(0.01);
    harness.run(1);
    ASSERT_TRUE(std::dynamic_pointer_cast<UIPopup_AddTime>(scene->popupManager->activePopup()));
    ASSERT_TRUE(item->parent()) << "still on its way";
    // Which of the scene's layers holds it, in drawing order.
    const DisplayObject* layer = item.get();
    while (layer && layer->parent() != scene.get()) layer = layer->parent();
    ASSERT_TRUE(layer);
    EXPECT_LT(scene->getChildIndex(layer), scene->getChildIndex(scene->overlayManager.get()));
    EXPECT_LT(scene->getChildIndex(layer), scene->getChildIndex(scene->popupManager.get()));
}

// The time runs out while a finger holds a tile over the board: the tile is
// back in the tray before the offer of more time or the result covers the
// board, and the finger moving on and lifting places nothing.
class DominoTimeUpMidDrag : public DominoGameTest, public ::testing::WithParamInterface<int> {};

TEST_P(DominoTimeUpMidDrag, TheHeldTileIsBackInTheTrayBeforeAnythingCoversTheBoard) {
    const int extensions = GetParam();
    enterGame(1);
    waitForBoard();
    harness.run(4);
    scene->timeExtensions = extensions;
    auto tile = view->pl->pieces.front();
    auto piece = tile->piece();
    const Point p = centre(*tile);
    fingers().press(p.x, p.y);
    harness.frame();
    fingers().move(p.x, p.y - 300);
    harness.frame();
    ASSERT_EQ(view->draggedPiece(), tile);

    view->topBar->timer->model()->setTime(0.01);
    for (int i = 0; i < 60 * 2 && scene->round().playing(); ++i) harness.frame();
    ASSERT_FALSE(scene->round().playing()) << "the time is up";
    EXPECT_FALSE(view->draggedPiece());
    EXPECT_EQ(view->pl->getPieceByID(piece->pieceId), tile);
    const double trayTop = view->UI_BottomContainer->getBounds(nullptr).y;
    EXPECT_GE(centre(*tile).y, trayTop) << "in the tray's row, not over the board";

    fingers().move(p.x, p.y - 400);
    harness.frame();
    EXPECT_FALSE(view->draggedPiece()) << "the finger drags nothing more";
    harness.run(2);
    fingers().release(p.x, p.y - 400);
    harness.run(1.5);
    EXPECT_FALSE(piece->hole());
    EXPECT_GE(centre(*tile).y, trayTop);
    EXPECT_FALSE(scene->popupManager->locked());
    if (extensions > 0)
        EXPECT_TRUE(std::dynamic_pointer_cast<UIPopup_AddTime>(scene->popupManager->activePopup()));
    else
        EXPECT_TRUE(std::dynamic_pointer_cast<ResultOverlay>(scene->overlayManager->activePopup()));
}

INSTANTIATE_TEST_SUITE_P(ExtensionsLeft, DominoTimeUpMidDrag, ::testing::Values(0, 1));

// A finger held on a slot while its finished layer is lifted away lifts
// where the board no longer hears it; the next layer's slots take taps.
TEST_F(DominoGameTest, ASlotHeldWhileItsLayerGoesLeavesTheNextLayersSlotsTappable) {
    enterGame(0, 0, [](MapLevel& level) { level.numLayers = std::max(level.numLayers, 2); });
    waitForBoard();
    auto first = view->getActiveLayerObject();
    ASSERT_GE(view->layers().size(), 2u);
    auto liveSlot = [&](const DominoLayerObjectPtr& layer) -> std::shared_ptr<DominoHoleObject> {
        for (const auto& h : layer->holes())
            if (!h->hole()->piece && h->visible() && h->touchable()) return h;
        return nullptr;
    };
    auto held = liveSlot(first);
    ASSERT_TRUE(held);
    const Point at = slotPoint(*held);
    constexpr int FINGER = 1;
    fingers().press(at.x, at.y, FINGER);
    harness.frame();
    // The other finger plays the layer out.
    for (int i = 0; i < 100 && view->getActiveLayerObject() == first; ++i) {
        closePopups();
        if (!playHintedMove()) harness.run(1);
    }
    ASSERT_NE(view->getActiveLayerObject(), first);
    for (int i = 0; i < 60 * 5 && first->parent(); ++i) harness.frame();
    ASSERT_FALSE(first->parent()) << "lifted away";
    fingers().release(at.x, at.y, FINGER);
    harness.frame();
    closePopups();

    auto next = liveSlot(view->getActiveLayerObject());
    ASSERT_TRUE(next);
    const double taps = Cheating::taps;
    const Point tap = slotPoint(*next);
    fingers().tap(tap.x, tap.y);
    harness.frame();
    EXPECT_EQ(Cheating::taps, taps + 1);
}

// Leaving the scene at a moment when callbacks of the puzzle view are
// still pending: each case sets the moment up, then the hub is entered.
class DominoLeaveMidAnimation;
struct LeaveCase {
    const char* name;
    int world;
    void (DominoLeaveMidAnimation::*setUp)();
};

class DominoLeaveMidAnimation : public DominoGameTest,
                                public ::testing::WithParamInterface<LeaveCase> {
  public:
    void flyingIn() { harness.run(0.5); }
    void tutorialPending() {
        GameEvent e(GameEvent::MODEL_MESSAGE,
                    rec({{"id", "tutorial"}, {"params", rec({{"id", "bomb"}})}}));
        view->onModelMessage(e);
    }
    void holdDrag() {
        auto tile = view->pl->pieces.front();
        const Point p = centre(*tile);
        fingers().press(p.x, p.y);
        fingers().move(p.x, p.y - 300);
        harness.frame();
    }
    void flyHint() {
        MyPlayer::getInstance()->setHints(3);
        view->game()->hint();
        harness.run(0.3);
    }
    void goodMoveShining() {
        playHintedMove();
        harness.run(0.1);
    }
    void lastMoveOfALayer() {
        // Up to the last tile of the active layer, then that move.
        for (int i = 0; i < 100 && view->game()->pl()->pieces->list.size() > 1; ++i) {
            closePopups();
            if (!playHintedMove()) harness.run(2);
            harness.run(0.6);
        }
        playHintedMove();
        harness.run(0.5);
    }
};

TEST_P(DominoLeaveMidAnimation, LeavingIsClean) {
    const LeaveCase& c = GetParam();
    enterGame(c.world);
    if (std::string(c.name) != "flyIn") waitForBoard();
    (this->*c.setUp)();
    request("gameSelect");
    waitForScene("gameSelect");
    fingers().release(0, 0);
    harness.run(3);
    EXPECT_EQ(root->sceneKey(), "gameSelect");
}

INSTANTIATE_TEST_SUITE_P(
    Moments, DominoLeaveMidAnimation,
    ::testing::Values(LeaveCase{"flyIn", 1, &DominoLeaveMidAnimation::flyingIn},
                      LeaveCase{"drag", 0, &DominoLeaveMidAnimation::holdDrag},
                      LeaveCase{"hintFlight", 0, &DominoLeaveMidAnimation::flyHint},
                      LeaveCase{"shine", 0, &DominoLeaveMidAnimation::goodMoveShining},
                      LeaveCase{"layerRising", 0, &DominoLeaveMidAnimation::lastMoveOfALayer},
                      LeaveCase{"tutorialTimer", 0, &DominoLeaveMidAnimation::tutorialPending}),
    [](const ::testing::TestParamInfo<LeaveCase>& info) { return std::string(info.param.name); });

TEST_F(DominoGameTest, StoppingAfterAResultThatHidItselfSubmitsOnce) {
    enterGame(1);
    waitForBoard();
    scene->timeExtensions = 0;
    // The time runs out; the result shows and its completion stops the game.
    view->topBar->timer->model()->setTime(0.05);
    harness.run(12);
    view->stopGame();
    harness.run(5);
    EXPECT_EQ(count("level_finish"), 1);
    EXPECT_EQ(count("tournament_stats"), 1);
    EXPECT_TRUE(scene->round().finished());
}

TEST_F(DominoGameTest, TheUseHintPopupIsPooledAndTheAddHintsPopupTakesItsPlaceWithoutHints) {
    enterGame(0);
    waitForBoard();
    auto player = MyPlayer::getInstance();
    player->setHints(2);
    view->_onHintTap();
    harness.run(1.5);
    auto active = scene->popupManager->activePopup();
    ASSERT_TRUE(active);
    EXPECT_EQ(active->name(), UIPopup_UseHint::NAME);
    auto useHint = std::dynamic_pointer_cast<UIPopup_UseHint>(active);
    ASSERT_TRUE(useHint);
    EXPECT_EQ(useHint->hintLabel()->text(), "Hints left: 2");
    // Yes: the hint is spent on the board and play resumes at once.
    const size_t trayBefore = view->game()->pl()->pieces->list.size();
    fingers().tapObject(*useHint->acceptButton());
    harness.run(0.15);
    EXPECT_FALSE(scene->paused);
    harness.run(3);
    EXPECT_LT(view->game()->pl()->pieces->list.size(), trayBefore);
    EXPECT_EQ(player->hints(), 1);
    // The same pooled popup, its text refreshed.
    view->_onHintTap();
    harness.run(1.5);
    EXPECT_EQ(scene->popupManager->activePopup(), active);
    EXPECT_EQ(useHint->hintLabel()->text(), "Hints left: 1");
    fingers().tapObject(*useHint->cancelButton());
    harness.run(1.5);
    EXPECT_EQ(player->hints(), 1);
    // Without hints: the offers.
    player->setHints(0);
    view->_onHintTap();
    harness.run(1.5);
    auto offers = scene->popupManager->activePopup();
    ASSERT_TRUE(std::dynamic_pointer_cast<UIPopup_AddHints>(offers));
    EXPECT_EQ(UIPopup_AddHints::bodyText(0), "Prevent losing lives");
    EXPECT_EQ(UIPopup_AddHints::bodyText(1), "You have 1 hints");
}

}  // namespace

namespace {

TEST_F(DominoGameTest, TheTopBarCountsTheScoreAndShowsNoLives) {
    enterGame(0);
    waitForBoard();
    auto bar = view->topBar;
    ASSERT_TRUE(bar->coins && bar->lives);
    EXPECT_EQ(bar->coins->parent(), bar.get());
    EXPECT_EQ(bar->lives->parent(), nullptr);
    EXPECT_EQ(MyPlayer::getInstance()->coins(), 0);
}

TEST_F(DominoGameTest, TheOffersAreGreyedBelowTheirCost) {
    enterGame(0);
    waitForBoard();
    auto player = MyPlayer::getInstance();
    struct Case {
        double coins;
        bool hintCoinsRow;
        bool firstUpgrade, secondUpgrade;
    };
    for (const Case& c : {Case{2499, false, false, false}, Case{2500, true, false, false},
                          Case{20000, true, true, false}, Case{30000, true, true, true}}) {
        player->setCoins(c.coins);
        auto hints = GameObject::create<UIPopup_AddHints>(scene, 0);
        ASSERT_EQ(hints->offerButtons().size(), 2u);
        EXPECT_TRUE(hints->offerButtons()[0]->touchable()) << c.coins;
        EXPECT_EQ(hints->offerButtons()[1]->touchable(), c.hintCoinsRow) << c.coins;
        EXPECT_EQ(hints->name(), UIPopup_AddHints::NAME);
        auto upgrade = GameObject::create<UIPopup_UpgradeLives>(scene);
        ASSERT_EQ(upgrade->offerButtons().size(), 2u);
        EXPECT_EQ(upgrade->offerButtons()[0]->touchable(), c.firstUpgrade) << c.coins;
        EXPECT_EQ(upgrade->offerButtons()[1]->touchable(), c.secondUpgrade) << c.coins;
        hints->dispose();
        upgrade->dispose();
    }
}

TEST_F(DominoGameTest, AFlyingBonusRisesFadesAndGoes) {
    enterGame(0);
    waitForBoard();
    auto image = GameObject::create<UIImage>(scene->assets(), "ui_core_icons", "icon_hint");
    auto tile = view->pl->pieces.front();
    view->flyBonus(image, "+3", tile);
    ASSERT_EQ(view->aboveLayers->numChildren() > 0, true);
    auto* bonus = dynamic_cast<FlyingBonusObject*>(
        view->aboveLayers->getChildAt(view->aboveLayers->numChildren() - 1));
    ASSERT_TRUE(bonus);
    std::weak_ptr<DisplayObject> weak = bonus->sharedAs<FlyingBonusObject>();
    const double y = bonus->y();
    harness.run(1.5);
    ASSERT_FALSE(weak.expired());
    EXPECT_LT(bonus->y(), y);
    EXPECT_LT(bonus->alpha(), 1);
    harness.run(1.7);
    EXPECT_TRUE(weak.expired() || !weak.lock()->parent());
}

}  // namespace

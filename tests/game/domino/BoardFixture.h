#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "game/domino/DominoHoleObject.h"
#include "game/domino/DominoLayerObject.h"
#include "model/core/Inventory.h"
#include "model/domino/DominoGame.h"
#include "model/domino/DominoHole.h"
#include "model/domino/DominoItem.h"
#include "model/domino/DominoLayer.h"
#include "model/domino/DominoPiece.h"
#include "model/domino/DominoPieceList.h"
#include "model/domino/PiecesGroup.h"
#include "model/domino/level/Levels.h"
#include "model/domino/level/MapLevel.h"
#include "model/domino/map/MapGroup.h"
#include "model/domino/map/MapWorld.h"
#include "platform/runtime/SoundManager.h"
#include "support/base/LogCapture.h"
#include "support/game/BoardBuild.h"
#include "support/game/TestBoard.h"
#include "support/model/DominoBot.h"
#include "support/model/DominoDriver.h"
#include "support/view/SceneHarness.h"
#include "view/anim/Animate.h"

namespace zu::test {

// The headless driver with the board's views in the loop: a bonus the model
// gives up is collected by its slot view (which grants it), and bombs are
// left to their views, which tick and explode them.
class ViewDriver : public DominoDriver {
  public:
    using DominoDriver::DominoDriver;
    std::function<void(const std::shared_ptr<DominoItem>&, bool)> onCollect;

  protected:
    void answerBonus(const std::shared_ptr<DominoItem>&, const std::string&,
                     const RecordPtr&) override {}
    void collected(const std::shared_ptr<DominoItem>& item, bool byPlayer) override {
        if (onCollect) onCollect(item, byPlayer);
    }
};

// A fresh run of the app with a stand-in puzzle screen in a scene on the
// stage: the board art, the scene's clocks and pools, and a game of the catalogue's
// first level of a world (0 practice, 1 tournament), generated and played
// by the driver.
class BoardFixture : public ::testing::Test {
  protected:
    using LevelTweak = std::function<void(MapLevel&)>;

    static void SetUpTestSuite() { Animate::registerTransitions(); }

    // A coins bonus and a bomb asked for on every layer of the level.
    static void withBonuses(MapLevel& level) {
        level.bonuses.assign(10, 1);
        level.bombs.assign(10, 1);
    }

    void SetUp() override {
        run = std::make_unique<DominoRun>();
        Inventory::resetInstance();
        board = TestBoard::create(harness.stage.stage, ZU_BUILD_DIR);
    }
    void TearDown() override {
        driver.reset();
        layerView.reset();
        if (auto scene = board->scene()) scene->removeFromParent(true);
        board.reset();
        SceneObject::setAppParticles(nullptr);
        game.reset();
        run.reset();
    }

    // Generates the level of the world (changed first by tweak) and opens
    // it for play, with the driver on the game.
    void startGame(int world, const LevelTweak& tweak = nullptr) {
        game = run->newGame(world);
        if (tweak) tweak(*Levels::getInstance()->worlds[size_t(world)]->groups[0]->levels[0]);
        game->generateLevel();
        game->state = DominoGame::STATE_PUZZLE;
        board->game = game;
        driver = std::make_unique<ViewDriver>(game);
        driver->buildLayerViews();
        driver->onCollect = [this](const std::shared_ptr<DominoItem>& item, bool byPlayer) {
            auto view =
                layerView && item->hole() ? layerView->getHoleByID(item->hole()->mId()) : nullptr;
            if (view) view->collectItem(nullptr, byPlayer);
        };
    }
    // The layer view of the active layer with a built view of every slot,
    // in the scene.
    DominoLayerObjectPtr buildActiveLayer() {
        layerView = GameObject::create<DominoLayerObject>(board, game->activeLayer());
        for (const auto& hole : game->activeLayer()->holes()) {
            auto view = GameObject::create<DominoHoleObject>(layerView, hole);
            view->display();
            view->update();
            layerView->addHole(view);
        }
        board->addChild(layerView);
        board->activeLayer = layerView;
        return layerView;
    }

    const std::vector<std::shared_ptr<DominoPiece>>& tray() const {
        return game->pl()->pieces->list;
    }
    // The first slot of the active layer with a bonus of that kind.
    DominoHolePtr bonusSlot(int itemId) const {
        for (const auto& h : game->activeLayer()->holes())
            if (h->bonusItem && h->bonusItem->val == itemId) return h;
        return nullptr;
    }
    // Drops into the empty slot the tray tile that the newest solution puts
    // there; false when the drop was refused or judged wrong.
    bool fill(const DominoHolePtr& hole) {
        const auto& solution = game->activeLayer()->solutions().back();
        for (const auto& entry : solution) {
            if (entry->boardX != hole->boardX || entry->boardY != hole->boardY) continue;
            for (const auto& t : tray()) {
                if (t->orientation() == entry->orientation() && t->left->val == entry->left->val &&
                    t->right->val == entry->right->val && t->left->scale == entry->left->scale &&
                    t->right->scale == entry->right->scale) {
                    auto tile = t;
                    if (!driver->drop(tile, hole)) return false;
                    return tile->hole() == hole;
                }
            }
        }
        return false;
    }
    // Fills every empty neighbour slot of the slot, one after another.
    bool fillNeighbours(const DominoHolePtr& hole, size_t leave = 0) {
        std::vector<DominoHolePtr> empty;
        for (const auto* side : {&hole->neighborsLeft, &hole->neighborsRight})
            for (const auto& w : *side)
                if (auto n = w.lock(); n && !n->piece) empty.push_back(n);
        for (size_t i = 0; i + leave < empty.size(); ++i)
            if (!fill(empty[i])) return false;
        return true;
    }
    static int plays(const std::string& sound) { return SoundManager::instance().playCount(sound); }

    LogCapture log;
    SceneHarness harness;
    std::unique_ptr<DominoRun> run;
    std::shared_ptr<TestBoard> board;
    std::shared_ptr<DominoGame> game;
    std::unique_ptr<ViewDriver> driver;
    DominoLayerObjectPtr layerView;
};

}  // namespace zu::test

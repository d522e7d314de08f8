#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "model/domino/DominoGame.h"
#include "model/domino/DominoLayer.h"
#include "model/domino/DominoPieceList.h"
#include "model/domino/PiecesGroup.h"
#include "platform/runtime/SoundManager.h"
#include "support/base/LogCapture.h"
#include "support/game/TestBoard.h"
#include "support/model/DominoBot.h"
#include "support/view/StageHarness.h"
#include "view/anim/Animate.h"

namespace zu::test {

// A fresh run of the app with a stand-in puzzle screen on a stage: the
// board art, the scene's clocks and pools, and a game of the catalogue's
// first level of a world (0 practice, 1 tournament), generated and played
// by the headless driver where a test needs moves.
class BoardFixture : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { Animate::registerTransitions(); }

    void SetUp() override {
        run = std::make_unique<DominoRun>();
        board = TestBoard::create(ZU_BUILD_DIR);
        harness.stage->addChild(board);
    }
    void TearDown() override {
        board->removeFromParent(true);
        board.reset();
        game.reset();
        run.reset();
    }

    // Generates the level of the world and opens it for play.
    void startGame(int world) {
        game = run->newGame(world);
        game->generateLevel();
        game->state = DominoGame::STATE_PUZZLE;
        board->game = game;
    }
    const std::vector<std::shared_ptr<DominoPiece>>& tray() const {
        return game->pl()->pieces->list;
    }
    static int plays(const std::string& sound) { return SoundManager::instance().playCount(sound); }

    LogCapture log;
    StageHarness harness;
    std::unique_ptr<DominoRun> run;
    std::shared_ptr<TestBoard> board;
    std::shared_ptr<DominoGame> game;
};

}  // namespace zu::test

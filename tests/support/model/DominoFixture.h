#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "model/domino/DominoGame.h"
#include "model/domino/DominoLayer.h"
#include "model/domino/level/MapLevel.h"
#include "model/domino/map/MapGroup.h"
#include "model/domino/map/MapWorld.h"
#include "support/base/LogCapture.h"

namespace zu::test {

// Every domino test starts on an empty database in a private storage
// directory, a fresh player and an item registry filled as the domino menu
// fills it (faces 0 to 5 and the five bonus prototypes of worlds 0 to 2).
class DominoFixture : public ::testing::Test {
  protected:
    // The first seed of the player's list.
    static constexpr double FIRST_SEED = 7550625402.0;

    void SetUp() override;
    void TearDown() override;

    // The player's current seed, as a game scene leaves it.
    void setRandSeed(double seed);
    void setSelectedWorld(int world);

    // A level record at (world, group, index) of a fresh world; the world
    // counter never goes back, so its id is written over.
    std::shared_ptr<MapLevel> makeLevel(int worldId, int groupId, int levelIndex);
    // A game playing that level, without a generated board.
    std::shared_ptr<DominoGame> makeGame(int worldId = 0, int groupId = 0, int levelIndex = 0);
    // A layer of the game built from board rows, paired into holes and tiles
    // whose faces are all 0.
    std::shared_ptr<DominoLayer> makeLayer(const std::shared_ptr<DominoGame>& game,
                                           const std::vector<std::string>& rows, int id = 0);

    // What generation does after the faces: the tiles with those creation
    // indexes become the missing tiles (stored as solution 0), leave the
    // board, and the empty holes are linked into clusters.
    void takeAway(const std::shared_ptr<DominoLayer>& layer, const std::vector<size_t>& indexes);
    // Gives a tile new faces, on its cells too.
    static void setFaces(const std::shared_ptr<DominoPiece>& tile, int left, int right);

    LogCapture log;
    std::vector<std::shared_ptr<MapWorld>> worlds;

  private:
    std::filesystem::path dir_;
};

}  // namespace zu::test

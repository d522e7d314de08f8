#pragma once

#include <memory>

namespace zu {

class DominoGame;
class DominoLayer;
class MapLevel;

// Builds every layer of the game's current level from the player's seed:
// layout, tiles and holes, faces, the tiles taken away, scaled faces, the
// first solution, clusters, then bombs, coins bonuses, locks and keys.
class DominoLevelGenerator {
  public:
    explicit DominoLevelGenerator(DominoGame& game) : game_(game) {}

    void generate();
    std::shared_ptr<DominoLayer> generateLayer(MapLevel& level, int a);

  private:
    DominoGame& game_;
};

}  // namespace zu

#pragma once

#include <memory>
#include <vector>

#include "game/domino/DominoLayerObject.h"
#include "game/domino/DominoPieceListObject.h"
#include "support/game/TestBoard.h"

namespace zu::test {

// The board's views built the way the puzzle screen builds them: a layer
// view per layer with its slot and tile views, batched and given its rim
// (every slot batched below the top layer, only filled ones on it), each in
// a container scaled 0.05 less per layer below the top, of which the top
// four are shown; and the tray of loose tiles.
struct BoardBuild {
    // The board's game must be generated.
    explicit BoardBuild(const std::shared_ptr<TestBoard>& board);

    std::shared_ptr<Sprite> layersContainer;
    std::vector<SpritePtr> layerContainers;
    std::vector<DominoLayerObjectPtr> layers;
    DominoPieceListObjectPtr tray;
};

}  // namespace zu::test

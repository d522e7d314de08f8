#pragma once

#include <memory>
#include <vector>

#include "base/message/GameModel.h"
#include "model/domino/PiecesGroup.h"

namespace zu {

// The tray of loose tiles at the bottom of the puzzle screen.
class DominoPieceList : public GameModel {
  public:
    explicit DominoPieceList(const std::shared_ptr<DominoGame>& game);

    void addPieces(const std::vector<std::shared_ptr<DominoPiece>>& tiles) {
        pieces->addPieces(tiles);
    }

    std::string className() const override { return "DominoPieceList"; }

    std::shared_ptr<PiecesGroup> pieces;
};

using DominoPieceListPtr = std::shared_ptr<DominoPieceList>;

}  // namespace zu

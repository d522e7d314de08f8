#pragma once

#include <memory>
#include <vector>

#include "base/message/GameModel.h"

namespace zu {

class DominoGame;
class DominoPiece;

// An ordered list that owns its tiles; a tile is in one group at most.
class PiecesGroup : public GameModel {
  public:
    explicit PiecesGroup(const std::shared_ptr<DominoGame>& game);

    void addPieces(const std::vector<std::shared_ptr<DominoPiece>>& tiles,
                   bool takeFromOldGroup = true);
    std::shared_ptr<DominoPiece> removePieceByID(int id);
    std::vector<std::shared_ptr<DominoPiece>> removePieces(size_t start, size_t count);
    std::shared_ptr<DominoPiece> getPieceByID(int id) const;
    // Every tile lies on the board; an empty group is complete.
    bool checkComplete() const;
    // Empties the list and leaves the tiles' group fields alone.
    void clear() { list.clear(); }
    void highlightPieceByID(int id);

    std::shared_ptr<DominoGame> game() const { return game_.lock(); }

    std::string className() const override { return "PiecesGroup"; }

    std::vector<std::shared_ptr<DominoPiece>> list;

  private:
    std::weak_ptr<DominoGame> game_;
};

using PiecesGroupPtr = std::shared_ptr<PiecesGroup>;

}  // namespace zu

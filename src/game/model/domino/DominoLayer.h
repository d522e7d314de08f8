#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameModel.h"
#include "game/model/domino/DominoCell.h"

namespace zu {

class DominoGame;
class DominoHole;
class DominoHoleCluster;
class DominoItem;
class DominoPiece;
class PiecesGroup;

// One board layer of a domino level: the grid of cells, the holes that
// cover it, the tiles on it and the tiles taken away from it. This file
// holds the board itself, its lookups, the pairing of cells into holes and
// tiles, and the connection of a tile to a hole.
class DominoLayer : public GameModel {
  public:
    static std::shared_ptr<DominoLayer> create(const std::shared_ptr<DominoGame>& game, int id);
    DominoLayer(const std::shared_ptr<DominoGame>& game, int id);

    // The code of a tile half: its face plus 1000 times its scale, so that two
    // halves match exactly when their codes are equal.
    static int halfCode(const DominoItem& half);
    static constexpr int EMPTY_CODE = -1;

    void drawBoardFromStrings(const std::vector<std::string>& rows);
    void getHolesFromStrings(const std::vector<std::string>& rows);
    void updateDimensions();

    bool onBoard(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
    int cellIndex(int x, int y) const { return y * width_ + x; }
    DominoCell* getObjectAtXY(int x, int y, DominoCellGrid& cells) const;
    const DominoCell* getObjectAtXY(int x, int y, const DominoCellGrid& cells) const;
    // The tile on the cell; null off the board and on an empty cell.
    const std::shared_ptr<DominoPiece>& getPieceAtXY(int x, int y,
                                                     const DominoCellGrid& cells) const;
    const std::shared_ptr<DominoPiece>& getPieceAtYX(int y, int x,
                                                     const DominoCellGrid& cells) const {
        return getPieceAtXY(x, y, cells);
    }
    int getPieceValAtYX(int y, int x, const DominoCellGrid& cells) const;
    std::shared_ptr<DominoHole> getHoleAtBoardYX(
        int y, int x, const std::vector<std::shared_ptr<DominoHole>>& holeBoard) const;

    // Pairs the board's cells into holes, one tile with faces 0 in each.
    void generateHolesAndPieces();

    // Puts the tile into the hole and writes its cells; false when their
    // orientations differ.
    bool connectPieceToHole(const std::shared_ptr<DominoPiece>& tile,
                            const std::shared_ptr<DominoHole>& hole);
    void setConnection(int x, int y, const std::shared_ptr<DominoPiece>& ref,
                       const std::shared_ptr<DominoItem>& side, const char* sideName);

    std::shared_ptr<DominoGame> game() const { return game_.lock(); }
    int id() const { return id_; }
    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<std::string>& board() const { return board_; }
    const std::vector<std::string>& gaps() const { return gaps_; }
    DominoCellGrid& imageXY() { return imageXY_; }
    const DominoCellGrid& imageXY() const { return imageXY_; }
    const std::vector<std::shared_ptr<DominoHole>>& holes() const { return holes_; }
    const std::shared_ptr<PiecesGroup>& pieces() const { return pieces_; }
    std::vector<std::shared_ptr<DominoHole>>& holesBoard() { return holesBoard_; }

    std::string className() const override { return "DominoLayer"; }

    std::vector<std::shared_ptr<DominoPiece>> missingPieces;
    std::vector<std::shared_ptr<DominoHoleCluster>> holeClusters;
    int time = 0;

  private:
    char boardChar(int x, int y) const;

    std::weak_ptr<DominoGame> game_;
    int id_;
    int width_ = 0;
    int height_ = 0;
    std::vector<std::string> board_;
    std::vector<std::string> gaps_;
    DominoCellGrid imageXY_;
    std::vector<std::shared_ptr<DominoHole>> holes_;
    std::shared_ptr<PiecesGroup> pieces_;
    std::vector<std::shared_ptr<DominoHole>> holesBoard_;
};

using DominoLayerPtr = std::shared_ptr<DominoLayer>;

}  // namespace zu

#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/message/GameModel.h"
#include "model/domino/DominoCell.h"
#include "model/domino/DominoHoleGenerator.h"

namespace zu {

class DominoGame;
class DominoHole;
class DominoHoleCluster;
class DominoItem;
class DominoItem_Bomb;
class DominoPiece;
class PiecesGroup;

// The result of a cluster walk: the clusters (null when a hole turned out
// unfillable) and, per cell, the empty hole covering it.
struct HoleRemap {
    std::shared_ptr<std::vector<std::shared_ptr<DominoHoleCluster>>> clusters;
    std::vector<std::shared_ptr<DominoHole>> board;
};

// One board layer of a domino level: the grid of cells, the holes that
// cover it, the tiles on it and the tiles taken away from it, and the rules
// that decide whether a tile may go into a hole and whether a placed tile
// stays.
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

    // The placement rule: an empty, unlocked hole of the tile's orientation
    // (a bonus hole only with both sides connected) whose occupied neighbour
    // cells show the tile's halves. Reads the layer's own grid.
    bool canPlacePieceToHole(const DominoCellGrid& cells, const DominoPiece& tile,
                             const DominoHole& hole) const;
    void addPieceToPlaced(const std::shared_ptr<DominoPiece>& tile);
    // Throws when the tile was not placed on this layer.
    void takePieceFromBoard(const std::shared_ptr<DominoPiece>& tile);
    std::shared_ptr<DominoPiece> removePieceFromPlaced(int pieceId);
    bool hasPieceNeighborAtBothSides(const DominoCellGrid& cells, const DominoHole& hole) const;

    // The judgement of a placed tile: tiles on both sides, then the stored
    // solutions, then a bounded search. A bad tile goes back to the tray.
    bool checkIfPiecePlacedCorrectly(const std::shared_ptr<DominoPiece>& tile);

    // Links the empty holes (or copies of them) into clusters.
    HoleRemap remapHoleClusters(bool copy);
    void remapMyClusters();
    // Confirms the tiles of the given holes' clusters once they are full.
    void tryConnectingHoleCluster(const std::vector<std::shared_ptr<DominoHole>>& holes);
    // Hands over to the game once every tile lies on the board.
    void checkComplete();
    void tryUnlockingBonuses();
    void startBombs();
    void addBomb(const std::shared_ptr<DominoItem_Bomb>& bomb) { bombs_.push_back(bomb); }
    std::shared_ptr<DominoItem_Bomb> getBomb() const;
    int countBombs() const;
    const std::vector<std::shared_ptr<DominoItem_Bomb>>& bombs() const { return bombs_; }
    int getFreeHolesCount() const;

    // Generation: which tiles the layer loses, and the first solution.
    std::vector<std::shared_ptr<DominoPiece>> takeSomePiecesAway();
    std::vector<std::shared_ptr<DominoPiece>> getPiecesAtGaps();
    void createInitialSolution();
    // Gives every bomb back half of the whole seconds it has used.
    void chargeBombs();
    HolePlanParams holePlanParams() const;

    // The hint searches. The argument of findBestHole is not used.
    std::shared_ptr<DominoHole> findBestHole(double seed = 0) const;
    std::shared_ptr<DominoPiece> findPieceForHole(const DominoHole& hole) const;
    std::shared_ptr<DominoHole> findHoleForPiece(const std::shared_ptr<DominoPiece>& tile,
                                                 bool position = true);
    void disablePieceTaps() {}
    void checkItemsCollected() {}
    bool _checkItemsCollected(int itemId = -1) const;

    // The stored solutions, oldest first: tile copies at the holes they fill.
    using SolutionTiles = std::vector<std::shared_ptr<DominoPiece>>;
    const std::vector<SolutionTiles>& solutions() const { return solutions_; }
    void addSolution(SolutionTiles tiles) { solutions_.push_back(std::move(tiles)); }
    const std::vector<std::shared_ptr<DominoPiece>>& placedPieces() const { return placedPieces_; }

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
    bool matchesSolution(const SolutionTiles& solution) const;
    void acceptMove(const std::shared_ptr<DominoPiece>& tile, bool announceFirst);
    void rejectMove(const std::shared_ptr<DominoPiece>& tile, const std::string& why);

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
    // The clusters of the walk at generation, which the real holes keep for
    // the whole play while later walks on copies replace holeClusters.
    std::vector<std::shared_ptr<DominoHoleCluster>> myClusters_;
    std::vector<std::shared_ptr<DominoItem_Bomb>> bombs_;
    std::vector<SolutionTiles> solutions_;
    std::vector<std::shared_ptr<DominoPiece>> placedPieces_;
    ListPtr confirmList_ = std::make_shared<List>();
};

using DominoLayerPtr = std::shared_ptr<DominoLayer>;

}  // namespace zu

#pragma once

#include <memory>
#include <string>
#include <vector>

#include "model/domino/DominoCell.h"

namespace zu {

class DominoHole;
class DominoHoleCluster;
class DominoLayer;
class DominoPiece;

// What a search gives: the tiles that complete the layer, in order of
// placement, each at the hole it fills; or the reason there are none
// ("badMove": no completion, "time": the step limit was reached first).
struct SolutionResult {
    static constexpr const char* BAD_MOVE = "badMove";
    static constexpr const char* TIME = "time";

    bool found = false;
    std::vector<std::shared_ptr<DominoPiece>> solution;
    std::string reason;
};

// Completes the empty holes of a layer with the tray's tiles by depth-first
// backtracking, bounded by a number of search steps so that the judgement of
// a move never takes long. One instance serves one search.
class Solution {
  public:
    static constexpr int DEFAULT_LIMIT = 350;
    // Board codes of cells without a tile: outside the layout, and inside it.
    static constexpr int CODE_NO_CELL = -2;
    static constexpr int CODE_EMPTY = -1;
    static constexpr int NO_NUMBER = -99;

    explicit Solution(int recursionsLimit = DEFAULT_LIMIT);

    // The clusters (of hole copies) are sorted in place, highest score first.
    SolutionResult findSolution(const DominoLayer& layer, const DominoCellGrid& imageXY,
                                const std::vector<std::shared_ptr<DominoPiece>>& trayTiles,
                                std::vector<std::shared_ptr<DominoHoleCluster>>& clusters);

    bool canPlacePieceInHole(const std::vector<int>& board, const DominoPiece& tile,
                             const DominoHole& hole) const;
    int coordsToIndex(const std::vector<int>& board, int x, int y) const;
    int getPieceAtYX(int y, int x, const std::vector<int>& board) const {
        return coordsToIndex(board, x, y);
    }

    struct SideNumbers {
        int left;
        int right;
    };
    // Per side, the one code its neighbour tiles agree on, or NO_NUMBER.
    SideNumbers getPieceNumbersFromHoleNeighbors(const std::vector<int>& board,
                                                 const DominoHole& hole) const;
    // The first tile of that orientation whose halves carry the two codes.
    static int findPieceIndexWithNumbers(const std::vector<std::shared_ptr<DominoPiece>>& tiles,
                                         SideNumbers numbers, const std::string& orientation);
    static void erasePieceByID(int id, std::vector<std::shared_ptr<DominoPiece>>& tiles);
    static int getFirstPiece(const std::string& orientation,
                             const std::vector<std::shared_ptr<DominoPiece>>& tiles);

    int imageWidth = 0;
    int imageHeight = 0;

  private:
    struct Tile {
        std::shared_ptr<DominoPiece> copy;
        int leftCode;
        int rightCode;
        bool horizontal;
        bool used = false;
    };
    struct Hole {
        const DominoHole* hole;
        bool used = false;
    };

    SolutionResult solveHoles();
    bool fits(const Tile& tile, const DominoHole& hole) const;
    void logBoard() const;

    int recursionsLimit_;
    int counter_ = 0;
    std::vector<int> solutionBoard_;
    std::vector<Tile> tiles_;
    std::vector<Hole> holes_;
    std::vector<size_t> partial_;
};

}  // namespace zu

/*
 * Searches by backtracking for a way to lay all tray tiles into the holes so that touching halves
 * carry equal codes. findSolution() turns its input into search lists: copies of the tiles with
 * their codes, a board of codes, and the holes in cluster order. solveHoles() recurses over these
 * shared lists, one placement a level, and its result is handed back. Only the copies are moved,
 * so the tray tiles keep their places. The remaining methods answer single questions about a board
 * or tile list passed to them.
 */
#include "model/domino/Solution.h"

#include <algorithm>

#include "base/core/Debug.h"
#include "model/domino/DominoHole.h"
#include "model/domino/DominoHoleCluster.h"
#include "model/domino/DominoItem.h"
#include "model/domino/DominoLayer.h"
#include "model/domino/DominoPiece.h"

namespace zu {

namespace {
constexpr char NO_TILE = '#';
}  // namespace

Solution::Solution(int recursionsLimit) : recursionsLimit_(recursionsLimit) {}

// Gives the code stored on the cell, not an index. A position off the board reads as CODE_NO_CELL,
// so callers can look past the edge. The board has to match imageWidth and imageHeight.
int Solution::coordsToIndex(const std::vector<int>& board, int x, int y) const {
    if (x < 0 || y < 0 || x >= imageWidth || y >= imageHeight) return CODE_NO_CELL;
    return board[static_cast<size_t>(y * imageWidth + x)];
}

bool Solution::canPlacePieceInHole(const std::vector<int>& board, const DominoPiece& tile,
                                   const DominoHole& hole) const {
    if (tile.orientation() != hole.orientation()) return false;
    const int left = tile.left ? DominoLayer::halfCode(*tile.left) : CODE_EMPTY;
    const int right = tile.right ? DominoLayer::halfCode(*tile.right) : CODE_EMPTY;
    const auto& offsets = hole.neighborOffsets();
    for (size_t i = 0; i < offsets.size(); ++i) {
        int code = coordsToIndex(board, hole.boardX + offsets[i].x, hole.boardY + offsets[i].y);
        // The first SIDE_CELLS offsets touch the left half, the rest the right one. A code below 0
        // sets no limit. A tile coded 3 and 5 is refused if a neighbour on its right side has 4,
        // even when the left side agrees.
        if (code >= 0 && code != (i < DominoHole::SIDE_CELLS ? left : right)) return false;
    }
    return true;
}

// The same test as canPlacePieceInHole(), but with codes worked out once in findSolution(), as the
// search repeats it for each tile and hole it tries.
bool Solution::fits(const Tile& tile, const DominoHole& hole) const {
    if (tile.horizontal != hole.isHorizontal()) return false;
    const auto& offsets = hole.neighborOffsets();
    for (size_t i = 0; i < offsets.size(); ++i) {
        int code =
            coordsToIndex(solutionBoard_, hole.boardX + offsets[i].x, hole.boardY + offsets[i].y);
        if (code >= 0 && code != (i < DominoHole::SIDE_CELLS ? tile.leftCode : tile.rightCode)) {
            return false;
        }
    }
    return true;
}

// Works out which code each half of a tile for this hole would need. NO_NUMBER stands for two
// cases: no neighbour on that side has a code, or two of them disagree. Neighbours 4, empty and 4
// give 4; neighbours 4 and 2 give NO_NUMBER.
Solution::SideNumbers Solution::getPieceNumbersFromHoleNeighbors(const std::vector<int>& board,
                                                                 const DominoHole& hole) const {
    const auto& offsets = hole.neighborOffsets();
    auto side = [&](size_t from) {
        int agreed = NO_NUMBER;
        int count = 0;
        for (size_t i = from; i < from + DominoHole::SIDE_CELLS; ++i) {
            int code = coordsToIndex(board, hole.boardX + offsets[i].x, hole.boardY + offsets[i].y);
            if (code < 0) continue;
            if (count > 0 && code != agreed) return NO_NUMBER;
            agreed = code;
            ++count;
        }
        return agreed;
    };
    return {side(0), side(DominoHole::SIDE_CELLS)};
}

int Solution::findPieceIndexWithNumbers(const std::vector<std::shared_ptr<DominoPiece>>& tiles,
                                        SideNumbers numbers, const std::string& orientation) {
    // Halves are compared by their codes, so a scaled half never stands in
    // for a full-size one.
    for (size_t i = 0; i < tiles.size(); ++i) {
        const auto& t = *tiles[i];
        if (t.orientation() != orientation || !t.left || !t.right) continue;
        // Sides are not swapped: a tile 3-5 doesn't match the numbers 5 and 3.
        if (DominoLayer::halfCode(*t.left) == numbers.left &&
            DominoLayer::halfCode(*t.right) == numbers.right) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void Solution::erasePieceByID(int id, std::vector<std::shared_ptr<DominoPiece>>& tiles) {
    // Looks from the end and erases one tile at most; an unknown id leaves the list as it is.
    for (size_t i = tiles.size(); i-- > 0;) {
        if (tiles[i]->pieceId == id) {
            tiles.erase(tiles.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
    }
}

int Solution::getFirstPiece(const std::string& orientation,
                            const std::vector<std::shared_ptr<DominoPiece>>& tiles) {
    for (size_t i = 0; i < tiles.size(); ++i) {
        if (tiles[i]->orientation() == orientation) return static_cast<int>(i);
    }
    return -1;
}

void Solution::logBoard() const {
    Debug::log("Solution board:");
    for (int y = 0; y < imageHeight; ++y) {
        std::string line;
        for (int x = 0; x < imageWidth; ++x) {
            int code = solutionBoard_[static_cast<size_t>(y * imageWidth + x)];
            if (code == CODE_NO_CELL) {
                line += '#';
            } else if (code == CODE_EMPTY) {
                line += '?';
            } else {
                line += std::to_string(code);
            }
            if (x + 1 < imageWidth) line += ' ';
        }
        Debug::log(line);
    }
}

SolutionResult Solution::findSolution(const DominoLayer& layer, const DominoCellGrid& imageXY,
                                      const std::vector<std::shared_ptr<DominoPiece>>& trayTiles,
                                      std::vector<std::shared_ptr<DominoHoleCluster>>& clusters) {
    imageWidth = layer.width();
    imageHeight = layer.height();
    auto game = layer.game();

    tiles_.clear();
    tiles_.reserve(trayTiles.size());
    for (const auto& t : trayTiles) {
        auto copy = DominoPiece::create(game, nullptr, t->orientation(), t->left ? t->left->val : 0,
                                        t->right ? t->right->val : 0, t->boardX, t->boardY);
        copy->swapped = t->swapped;
        if (t->left) copy->left->scale = t->left->scale;
        if (t->right) copy->right->scale = t->right->scale;
        // create() makes a new tile, so the tray tile's id is put on it; through this id a caller
        // can match the solution to the tray.
        copy->pieceId = t->pieceId;
        // The codes are read after the scales are set, since a scaled half has a different code
        // from a full-size one.
        tiles_.push_back({copy, DominoLayer::halfCode(*copy->left),
                          DominoLayer::halfCode(*copy->right), copy->isHorizontal()});
    }

    solutionBoard_.assign(static_cast<size_t>(imageWidth * imageHeight), CODE_EMPTY);
    for (size_t i = 0; i < solutionBoard_.size() && i < imageXY.size(); ++i) {
        const DominoCell& cell = imageXY[i];
        // A tile on the cell wins over its original character. What is neither covered nor marked
        // as no cell stays CODE_EMPTY.
        if (cell.ref && cell.side) {
            solutionBoard_[i] = DominoLayer::halfCode(*cell.side);
        } else if (cell.orientationCharOrig == NO_TILE) {
            solutionBoard_[i] = CODE_NO_CELL;
        }
    }
    logBoard();

    // Holes of clusters with a higher score are tried first, and equal scores keep their order.
    // The caller's vector itself is reordered.
    std::stable_sort(clusters.begin(), clusters.end(),
                     [](const auto& a, const auto& b) { return a->score > b->score; });
    holes_.clear();
    for (const auto& c : clusters) {
        // These are plain pointers, so the clusters have to keep their holes alive during the
        // search.
        for (const auto& h : c->holes) holes_.push_back({h.get()});
    }
    partial_.clear();
    partial_.reserve(tiles_.size());

    counter_ = 0;
    SolutionResult result = solveHoles();
    if (result.found) {
        Debug::log("Solved holes from all clusters: Used " + std::to_string(counter_) +
                   " recursions, " + std::to_string(result.solution.size()) + " pieces");
    } else {
        Debug::log("Solution not found: Used " + std::to_string(counter_) + " recursions");
    }
    counter_ = 0;
    return result;
}

// The search lists (holes left, tiles left, board, partial solution) are
// changed in place and put back after each try, which is the same as trying
// on copies: a branch never sees what a sibling branch did.
SolutionResult Solution::solveHoles() {
    // The call that reaches the limit is the one that stops: with a limit of 100, 99 calls can
    // search.
    if (++counter_ >= recursionsLimit_) {
        Debug::log("Looking for solution took too long, interrupting!");
        return {false, {}, SolutionResult::TIME};
    }
    for (auto& entry : holes_) {
        if (entry.used) continue;
        const DominoHole& hole = *entry.hole;
        const size_t first = static_cast<size_t>(hole.boardY * imageWidth + hole.boardX);
        // Index of the tile's second cell. On a board 6 wide, a hole at (2, 1) starts at 8; its
        // second cell is 9 if horizontal and 14 if vertical.
        const size_t second =
            hole.isHorizontal() ? first + 1 : first + static_cast<size_t>(imageWidth);
        bool accepted = false;
        for (size_t i = tiles_.size(); i-- > 0;) {
            Tile& tile = tiles_[i];
            if (tile.used || !fits(tile, hole)) continue;
            accepted = true;
            // The position isn't put back after a failed try; the next placement overwrites it. On
            // success each copy still holds the hole it was laid in.
            tile.copy->boardX = hole.boardX;
            tile.copy->boardY = hole.boardY;
            tile.used = true;
            entry.used = true;
            partial_.push_back(i);
            const int oldFirst = solutionBoard_[first];
            const int oldSecond = solutionBoard_[second];
            solutionBoard_[first] = tile.leftCode;
            solutionBoard_[second] = tile.rightCode;

            SolutionResult deeper = solveHoles();

            // Put back before the result is looked at, so the lists are restored on every way out.
            // A found solution was already gathered in the deepest call.
            solutionBoard_[first] = oldFirst;
            solutionBoard_[second] = oldSecond;
            partial_.pop_back();
            entry.used = false;
            tile.used = false;
            // A solution or a timeout ends the search on all levels; after BAD_MOVE the next tile
            // is tried.
            if (deeper.found || deeper.reason == SolutionResult::TIME) return deeper;
        }
        // No unused tile fits this open hole. More placements could only add limits around it, so
        // the branch is given up at once.
        if (!accepted) return {false, {}, SolutionResult::BAD_MOVE};
    }
    // Reached with no hole left, or after every try failed. Tiles left over mean failure: with 3
    // holes and 4 tiles, partial_ stops at 3. With more holes than tiles, the check above has
    // already failed.
    if (partial_.size() != tiles_.size()) return {false, {}, SolutionResult::BAD_MOVE};
    SolutionResult found{true, {}, ""};
    found.solution.reserve(partial_.size());
    for (size_t i : partial_) found.solution.push_back(tiles_[i].copy);
    return found;
}

}  // namespace zu

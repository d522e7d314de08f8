/*
 * Turns rows of text into a board of cells, holes and tiles and keeps the three linked.
 * drawBoardFromStrings has to run first, as it sets the dimensions that size the grids;
 * generateHolesAndPieces then pairs neighbouring cells and puts a tile into each new hole. Grids
 * are stored row by row and indexed by cellIndex, and the lookups by position answer null or
 * EMPTY_CODE off the board.
 */
#include "model/domino/DominoLayer.h"

#include <cmath>

#include "model/domino/DominoGame.h"
#include "model/domino/DominoHole.h"
#include "model/domino/DominoItem.h"
#include "model/domino/DominoPiece.h"
#include "model/domino/PiecesGroup.h"

namespace zu {

namespace {
// getPieceAtXY returns a reference, so its empty answer must be an object that outlives the call.
const std::shared_ptr<DominoPiece> NO_PIECE;

// Both characters count alike, so "-=" pairs just as "--" does.
bool isHorizontalChar(char c) {
    return c == '-' || c == '=';
}
bool isVerticalChar(char c) {
    return c == '|' || c == '!';
}
// Marks for cells already paired. Neither counts as a run character, so a cell cannot be paired
// twice; orientationCharOrig keeps the board's own character.
constexpr char PAIRED_H = '%';
constexpr char PAIRED_V = '@';
constexpr char NO_TILE = '#';
}  // namespace

std::shared_ptr<DominoLayer> DominoLayer::create(const std::shared_ptr<DominoGame>& game, int id) {
    return std::make_shared<DominoLayer>(game, id);
}

DominoLayer::DominoLayer(const std::shared_ptr<DominoGame>& game, int id)
    : game_(game), id_(id), pieces_(std::make_shared<PiecesGroup>(game)) {}

// Face 3 at scale 1 gives 3 + 1000 = 1003, while the same face at scale 0.5 gives 503, so halves
// of different size do not match.
int DominoLayer::halfCode(const DominoItem& half) {
    // Both scales in use give whole codes; rounding keeps any other scale from
    // truncating to a neighbour's code.
    return half.val + static_cast<int>(std::lround(1000 * half.scale));
}

void DominoLayer::drawBoardFromStrings(const std::vector<std::string>& rows) {
    board_ = rows;
    updateDimensions();
}

void DominoLayer::getHolesFromStrings(const std::vector<std::string>& rows) {
    gaps_ = rows;
}

void DominoLayer::updateDimensions() {
    // The first row sets the width for the whole board: cells past the end of a shorter row read
    // as 0, and the surplus of a longer one is ignored.
    width_ = board_.empty() ? 0 : static_cast<int>(board_[0].size());
    height_ = static_cast<int>(board_.size());
    holesBoard_.assign(static_cast<size_t>(width_ * height_), nullptr);
}

// Only x is checked against the row, so y must be a valid row index.
char DominoLayer::boardChar(int x, int y) const {
    const std::string& row = board_[static_cast<size_t>(y)];
    return static_cast<size_t>(x) < row.size() ? row[static_cast<size_t>(x)] : 0;
}

DominoCell* DominoLayer::getObjectAtXY(int x, int y, DominoCellGrid& cells) const {
    return onBoard(x, y) ? &cells[static_cast<size_t>(cellIndex(x, y))] : nullptr;
}

const DominoCell* DominoLayer::getObjectAtXY(int x, int y, const DominoCellGrid& cells) const {
    return onBoard(x, y) ? &cells[static_cast<size_t>(cellIndex(x, y))] : nullptr;
}

const std::shared_ptr<DominoPiece>& DominoLayer::getPieceAtXY(int x, int y,
                                                              const DominoCellGrid& cells) const {
    const DominoCell* cell = getObjectAtXY(x, y, cells);
    return cell ? cell->ref : NO_PIECE;
}

// Takes y before x, unlike getObjectAtXY. EMPTY_CODE is -1, which no half with a face of 0 or more
// and a positive scale can have.
int DominoLayer::getPieceValAtYX(int y, int x, const DominoCellGrid& cells) const {
    const DominoCell* cell = getObjectAtXY(x, y, cells);
    if (!cell || !cell->ref || !cell->side) return EMPTY_CODE;
    return halfCode(*cell->side);
}

std::shared_ptr<DominoHole> DominoLayer::getHoleAtBoardYX(
    int y, int x, const std::vector<std::shared_ptr<DominoHole>>& holeBoard) const {
    if (!onBoard(x, y)) return nullptr;
    // The given board must have one entry per cell of this layer, in cellIndex order.
    return holeBoard[static_cast<size_t>(cellIndex(x, y))];
}

void DominoLayer::generateHolesAndPieces() {
    imageXY_.assign(static_cast<size_t>(width_ * height_), DominoCell{});
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            DominoCell& cell = imageXY_[static_cast<size_t>(cellIndex(x, y))];
            cell.orientationChar = cell.orientationCharOrig = boardChar(x, y);
        }
    }
    auto self = sharedAs<DominoLayer>();
    auto g = game();
    auto pair = [&](int x, int y, bool horizontal) {
        const char* orientation = horizontal ? DominoHole::HORIZONTAL : DominoHole::VERTICAL;
        auto hole = DominoHole::create(self, orientation, x, y);
        holes_.push_back(hole);
        char mark = horizontal ? PAIRED_H : PAIRED_V;
        imageXY_[static_cast<size_t>(cellIndex(x, y))].orientationChar = mark;
        // The second cell lies to the right of or below the first, so x and y must be the pair's
        // left or top end.
        imageXY_[static_cast<size_t>(horizontal ? cellIndex(x + 1, y) : cellIndex(x, y + 1))]
            .orientationChar = mark;
        auto tile = DominoPiece::create(g, pieces_, orientation, 0, 0, x, y);
        pieces_->list.push_back(tile);
        connectPieceToHole(tile, hole);
    };
    // Runs pair from their left (top) end: rows first, then columns, where the
    // cells already paired across break a run.
    auto scan = [&](bool horizontal) {
        const int lines = horizontal ? height_ : width_;
        const int length = horizontal ? width_ : height_;
        for (int a = 0; a < lines; ++a) {
            int run = 0;
            for (int b = 0; b < length; ++b) {
                const int x = horizontal ? b : a;
                const int y = horizontal ? a : b;
                char c = imageXY_[static_cast<size_t>(cellIndex(x, y))].orientationChar;
                if (!(horizontal ? isHorizontalChar(c) : isVerticalChar(c))) {
                    run = 0;
                    continue;
                }
                // In a row "-----" the pairs start at x = 0 and x = 2; the fifth cell is left with
                // a run of 1 and gets no hole.
                if (++run == 2) {
                    run = 0;
                    pair(horizontal ? x - 1 : x, horizontal ? y : y - 1, horizontal);
                }
            }
        }
    };
    // Rows have to be scanned first, since the column pass relies on the marks they leave.
    scan(true);
    scan(false);
}

bool DominoLayer::connectPieceToHole(const std::shared_ptr<DominoPiece>& tile,
                                     const std::shared_ptr<DominoHole>& hole) {
    // Checked before anything changes, so a refused tile keeps its old hole and cells.
    if (tile->orientation() != hole->orientation()) return false;
    // Old connections go first, because setConnection below adds the new ones to the same tile.
    tile->severeConnections();
    tile->connectToHole(hole);
    tile->boardX = hole->boardX;
    tile->boardY = hole->boardY;
    if (hole->isHorizontal()) {
        setConnection(hole->boardX, hole->boardY, tile, tile->left, "left");
        setConnection(hole->boardX + 1, hole->boardY, tile, tile->right, "right");
    } else {
        // A vertical tile has its left half on top and its right half below; only the side names
        // differ.
        setConnection(hole->boardX, hole->boardY, tile, tile->left, "top");
        setConnection(hole->boardX, hole->boardY + 1, tile, tile->right, "bottom");
    }
    return true;
}

void DominoLayer::setConnection(int x, int y, const std::shared_ptr<DominoPiece>& ref,
                                const std::shared_ptr<DominoItem>& side, const char* sideName) {
    DominoCell* cell = getObjectAtXY(x, y, imageXY_);
    // A '#' cell never takes a tile half, and a position off the board is passed over, so a tile
    // may be connected to fewer than two cells.
    if (!cell || cell->orientationCharOrig == NO_TILE) return;
    cell->ref = ref;
    cell->side = side;
    cell->sideName = sideName;
    // The tile is handed a pointer into imageXY_, which resizing the grid would leave dangling.
    ref->addConnection(cell);
}

}  // namespace zu

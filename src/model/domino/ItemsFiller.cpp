/*
 * Spreads faces and scales over the cell grid of a layer by flood fill. One half gets a value, and
 * the walk copies it to the halves touching it, and onward from these, until no unmarked neighbour
 * takes it. The scaling pass starts the same walk from chosen halves of the missing tiles and
 * carries a scale within one face. Both passes share the layer, the grid size and the marks, and
 * reset them before they walk. Faces have to be filled before scaling, because that pass looks for
 * equal faces.
 */
#include "model/domino/ItemsFiller.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>

#include "base/core/Debug.h"
#include "model/core/MyPlayer.h"
#include "model/domino/DominoItem.h"
#include "model/domino/DominoLayer.h"
#include "model/domino/DominoPiece.h"
#include "model/domino/PiecesGroup.h"
#include "base/utils/ArrayUtils.h"
#include "base/utils/Random.h"

namespace zu {

namespace {

// The three cells a half touches outside its own tile, by the half's place.
std::array<CellOffset, 3> touchedCells(const std::string& sideName) {
    // The cell left out is the tile's other half, so a face doesn't pass straight from one half to
    // the other. For a horizontal tile on (2, 3) and (3, 3) the left half touches (1, 3), (2, 2)
    // and (2, 4).
    if (sideName == "top") return {{{0, -1}, {-1, 0}, {1, 0}}};
    if (sideName == "bottom") return {{{0, 1}, {-1, 0}, {1, 0}}};
    if (sideName == "left") return {{{-1, 0}, {0, -1}, {0, 1}}};
    return {{{1, 0}, {0, -1}, {0, 1}}};
}

int sideOf(const DominoCell& cell) {
    return cell.sideName == "left" || cell.sideName == "top" ? DominoItem::SIDE_LEFT
                                                             : DominoItem::SIDE_RIGHT;
}

bool verbose() {
    return Debug::logLevel >= Debug::LOG_LEVEL_VERBOSE;
}

// The scales handed out to the scaled regions in turn.
constexpr std::array<double, 1> SCALES = {ItemsFiller::SCALED};

}  // namespace

// Has to run before a walk, since isInfected() and mark() take their bounds from the size set
// here. Cells are stored row by row: on a grid 8 wide, (3, 2) is entry 2 * 8 + 3 = 19.
void ItemsFiller::_resetInfectedLookups(int width, int height) {
    width_ = width;
    height_ = height;
    infectedXY_.assign(static_cast<size_t>(width * height), false);
    infectedXYTest_.assign(static_cast<size_t>(width * height), false);
}

bool ItemsFiller::isInfected(int x, int y, bool counting) const {
    // Off the grid counts as marked, so a walk stops at the edge without a test of its own.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return true;
    const size_t i = static_cast<size_t>(y * width_ + x);
    return counting ? infectedXYTest_[i] : infectedXY_[i];
}

void ItemsFiller::mark(int x, int y, bool counting) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    const size_t i = static_cast<size_t>(y * width_ + x);
    (counting ? infectedXYTest_ : infectedXY_)[i] = true;
}

// Copies the source's look onto a neighbouring half. False means that the cell stays unmarked and
// the walk doesn't go on from it: there is no cell, no tile or no half, or, with sameFace, the
// half shows another face.
bool ItemsFiller::setConnectionVal(int x, int y, const DominoItem& source, DominoCellGrid& cells,
                                   bool sameFace) {
    if (!layer_) return false;
    DominoCell* cell = layer_->getObjectAtXY(x, y, cells);
    if (!cell || !cell->ref || !cell->side) return false;
    if (sameFace && cell->side->val != source.val) return false;
    // setSideItem() makes a half at scale 1, so scale and rotation have to follow it. The cell
    // takes the new half too, or the grid would still point to the old one.
    auto half = cell->ref->setSideItem(sideOf(*cell), cell->ref->worldIndex, source.val);
    half->scale = source.scale;
    half->rotation = source.rotation;
    cell->side = half;
    mark(x, y, false);
    return true;
}

// With `counting` this marks one cell in the test marks and counts its open neighbours, without
// recursion or changes to halves. Otherwise it walks the region depth first. The recursion ends
// because each step marks a cell that was open before, and marked cells are skipped.
int ItemsFiller::infectSquare(int x, int y, const DominoCell& cell, int depth, bool counting,
                              DominoCellGrid& cells, bool sameFace) {
    const auto touched = touchedCells(cell.sideName);
    if (counting) {
        mark(x, y, true);
        int open = 0;
        for (const auto& o : touched) {
            if (!isInfected(x + o.x, y + o.y, true)) ++open;
        }
        return open;
    }
    mark(x, y, false);
    // The source half stays alive even if a copy replaces a half of its own tile.
    auto source = cell.side;
    int examined = 0;
    for (const auto& o : touched) {
        const int nx = x + o.x;
        const int ny = y + o.y;
        if (isInfected(nx, ny, false)) continue;
        // A neighbour that refuses the copy counts as well, and can be examined again from another
        // side.
        ++examined;
        if (source && setConnectionVal(nx, ny, *source, cells, sameFace)) {
            examined += infectSquare(nx, ny, cells[static_cast<size_t>(ny * width_ + nx)],
                                     depth + 1, false, cells, sameFace);
        }
    }
    return examined;
}

void ItemsFiller::fillLayerItems(const std::shared_ptr<DominoLayer>& layer, int firstFace,
                                 int faceCount, double seed) {
    layer_ = layer;
    _resetInfectedLookups(layer->width(), layer->height());
    auto& tiles = layer->pieces()->list;
    // This reorders the layer's own list, as `tiles` is a reference to it. The start tile is
    // picked by index afterwards, so it depends on the new order.
    ArrayUtils::shuffleVector(tiles, seed);
    if (tiles.empty()) return;

    const double randSeed = MyPlayer::getInstance()->randSeed();
    const double pairBase = randSeed * seed;
    const auto& start = tiles[static_cast<size_t>(
        Random::index(pairBase * layer->id(), static_cast<int32_t>(tiles.size())))];
    int startX = start->boardX;
    int startY = start->boardY;
    if (verbose()) {
        Debug::log("StartX: " + std::to_string(startX) + ", startY: " + std::to_string(startY),
                   Debug::LOG_LEVEL_VERBOSE);
    }

    auto& cells = layer->imageXY();
    const size_t limit = 2 * tiles.size();
    size_t counter = 0;
    // The test comes between passes, so a pass is never cut short. With 10 tiles the limit is 20:
    // if the first pass meets 7 occupied cells, a second one from (0, 0) meets all 20 and ends the
    // loop at 27. This relies on the grid holding both cells of each listed tile.
    while (counter < limit) {
        for (int y = startY; y < height_; ++y) {
            // startX holds for every row of the first pass, which therefore sees only the part
            // right of and below the start. What it leaves out is reached by the pass from (0, 0).
            for (int x = startX; x < width_; ++x) {
                DominoCell& cell = cells[static_cast<size_t>(y * width_ + x)];
                if (!cell.ref) continue;
                ++counter;
                if (isInfected(x, y, false)) continue;
                // Seeded by the cell's position, so the face drawn for a cell doesn't depend on
                // how many draws came before it.
                const double r = Random::random(Random::seedFromPair(x, y, pairBase));
                // Rounds to the nearest face. With firstFace 1 and faceCount 5, r = 0.1 gives 1 +
                // floor(0.9) = 1, and r = 0.9 gives 1 + floor(4.1) = 5. The first and last face
                // each cover half as wide a range of r as the others.
                const int face =
                    firstFace + static_cast<int>(std::floor(r * (faceCount - 1) + 0.5));
                cell.side = cell.ref->setSideItem(sideOf(cell), cell.ref->worldIndex, face);
                infectSquare(x, y, cell, 0, false, cells);
            }
        }
        startX = 0;
        startY = 0;
    }
    logFaces();
}

void ItemsFiller::transformItems(const std::shared_ptr<DominoLayer>& layer, int scaledRegions,
                                 double seed) {
    layer_ = layer;
    auto& taken = layer->missingPieces;
    ArrayUtils::shuffleVector(taken, seed);

    // A negative number of regions counts as 0; the cast alone would turn it into a huge one.
    const size_t wanted = scaledRegions > 0 ? static_cast<size_t>(scaledRegions) : 0;
    std::vector<Candidate> candidates;
    candidates.reserve(wanted);
    auto isCandidate = [&](size_t i) {
        return std::any_of(candidates.begin(), candidates.end(),
                           [i](const Candidate& c) { return c.tile == i; });
    };
    // Tiles that share a face on the same side with another tile of their orientation come first.
    // Given 3-5 and 3-2, both horizontal, each becomes a candidate through its left half, so
    // scaling can tell the two 3s apart if they lie in different regions.
    for (size_t p = taken.size(); p-- > 0 && candidates.size() < wanted;) {
        for (size_t q = taken.size(); q-- > 0 && candidates.size() < wanted;) {
            const auto& P = *taken[p];
            const auto& Q = *taken[q];
            if (P.orientation() != Q.orientation() || P.pieceId == Q.pieceId) continue;
            const bool left = P.left->val == Q.left->val;
            const bool right = P.right->val == Q.right->val;
            if (!(left || right) || isCandidate(p)) continue;
            candidates.push_back({p, left, right});
            if (verbose()) {
                Debug::log("Adding candidate piece: " + std::to_string(P.pieceId),
                           Debug::LOG_LEVEL_VERBOSE);
            }
        }
    }
    if (verbose()) {
        Debug::log("Found " + std::to_string(candidates.size()) + " half twins for transforms",
                   Debug::LOG_LEVEL_VERBOSE);
        Debug::log("Candidates total so far: " + std::to_string(candidates.size()),
                   Debug::LOG_LEVEL_VERBOSE);
    }
    bool nextLeft = false;
    // Too few half twins: other tiles fill the gap, taking the right half first and then changing
    // sides each time.
    for (size_t i = 0; i < taken.size() && candidates.size() < wanted; ++i) {
        if (isCandidate(i)) continue;
        candidates.push_back({i, nextLeft, !nextLeft});
        nextLeft = !nextLeft;
    }
    if (verbose()) {
        Debug::log(
            "Candidates total after filling in the rest: " + std::to_string(candidates.size()),
            Debug::LOG_LEVEL_VERBOSE);
    }

    // Marks left by an earlier fill would make every candidate below look done.
    _resetInfectedLookups(layer->width(), layer->height());
    auto& cells = layer->imageXY();
    for (size_t i = 0; i < candidates.size(); ++i) {
        const Candidate& c = candidates[i];
        const auto& tile = *taken[c.tile];
        const double scale = SCALES[i % SCALES.size()];
        int x = tile.boardX;
        int y = tile.boardY;
        // The tile's position is that of its left or top half. The right half of a vertical tile
        // at (4, 2) is on (4, 3).
        if (!c.left) {
            if (tile.isHorizontal()) {
                ++x;
            } else {
                ++y;
            }
        }
        // An earlier candidate's region already covers this half, so fewer regions than asked for
        // may be scaled.
        if (isInfected(x, y, false)) continue;
        const auto& half = c.left ? tile.left : tile.right;
        // Set before the walk, which reads the scale from the half in the starting cell and copies
        // it on.
        half->scale = scale;
        if (verbose()) {
            Debug::log(
                std::string(c.left ? "Setting left item scale: " : "Setting right item scale: ") +
                    numberToString(scale),
                Debug::LOG_LEVEL_VERBOSE);
        }
        DominoCell* cell = layer->getObjectAtXY(x, y, cells);
        // sameFace keeps the walk to halves with the starting face; others keep both face and
        // scale.
        if (cell) infectSquare(x, y, *cell, 0, false, cells, true);
    }
    logScales();
}

// Reads the layer and the size stored by the last fill or transform, so one of them has to come
// first. `text` gets null for a cell without a tile or half.
void ItemsFiller::logGrid(const char* title, size_t rule,
                          const std::function<std::string(const DominoCell*)>& text) const {
    if (!verbose()) return;
    Debug::log(title, Debug::LOG_LEVEL_VERBOSE);
    Debug::log(std::string(rule, '='), Debug::LOG_LEVEL_VERBOSE);
    const auto& cells = layer_->imageXY();
    for (int y = 0; y < height_; ++y) {
        std::string line;
        for (int x = 0; x < width_; ++x) {
            const DominoCell& cell = cells[static_cast<size_t>(y * width_ + x)];
            line += text(cell.ref && cell.side ? &cell : nullptr) + " ";
        }
        Debug::log(line, Debug::LOG_LEVEL_VERBOSE);
    }
}

void ItemsFiller::logFaces() const {
    logGrid("Showing level after filling items", 33, [](const DominoCell* cell) {
        return cell ? std::to_string(cell->side->val) : std::string("#");
    });
}

void ItemsFiller::logScales() const {
    logGrid("Showing scales after transforming items", 39, [](const DominoCell* cell) {
        if (!cell) return std::string("###");
        return cell->side->scale == 1 ? std::string("1.0") : numberToString(cell->side->scale);
    });
}

}  // namespace zu

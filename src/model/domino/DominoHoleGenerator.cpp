/*
 * Chooses which tiles leave a filled layer so that the holes form clusters kept apart from each
 * other. takeSomePiecesAway turns the coverage into a number of holes and splits it into cluster
 * sizes; for each size it finds a roomy spot, walks a path of neighbouring holes and marks them.
 * The shared state is the distance of each cell to the nearest chosen hole, 0 for a chosen one, so
 * every cluster depends on those placed before it. getPiecesAtGaps is a separate way to pick
 * tiles, led by the layer's gap map.
 */
#include "model/domino/DominoHoleGenerator.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <stdexcept>

#include "base/core/Debug.h"
#include "base/utils/IntConv.h"
#include "base/utils/Random.h"
#include "model/domino/DominoHole.h"
#include "model/domino/DominoLayer.h"
#include "model/domino/DominoPiece.h"
#include "model/domino/PiecesGroup.h"

namespace zu {

namespace {
struct Step {
    int dx;
    int dy;
};
// The three cells of each side of a hole, taken from the cell of that side.
constexpr Step SIDE_LEFT[] = {{-1, 0}, {0, -1}, {0, 1}};
// Each side list leaves out the step into the hole's own other cell: here that would be {-1, 0}.
constexpr Step SIDE_RIGHT[] = {{1, 0}, {0, -1}, {0, 1}};
constexpr Step SIDE_TOP[] = {{0, -1}, {-1, 0}, {1, 0}};
constexpr Step SIDE_BOTTOM[] = {{0, 1}, {-1, 0}, {1, 0}};
constexpr Step ALL[] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};

// With size 8, a ratio of 0.5 gives 4 and a ratio of 1 gives 8, pulled back to 7. The inner max
// keeps the range valid for size 0, which yields 0.
int clampIndex(double ratio, int size) {
    // random() reaches 1 for a few seeds; the start must stay on the grid.
    int index = static_cast<int>(std::floor(ratio * size));
    return std::clamp(index, 0, std::max(size - 1, 0));
}
}  // namespace

DominoHoleGenerator::DominoHoleGenerator(DominoLayer& layer, HolePlanParams params)
    : layer_(layer),
      params_(std::move(params)),
      width_(layer.width()),
      height_(layer.height()),
      squares_(static_cast<size_t>(width_ * height_)),
      visited_(static_cast<size_t>(width_ * height_), false) {
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            Square& s = squares_[static_cast<size_t>(y * width_ + x)];
            s.x = x;
            s.y = y;
        }
    }
    // Both cells of a hole point to the same object, and cells outside any hole keep none. The
    // layer's holes must therefore exist, and lie within the grid, before the generator is built.
    for (const auto& hole : layer.holes()) {
        square(hole->boardX, hole->boardY)->hole = hole;
        if (hole->isHorizontal()) {
            square(hole->boardX + 1, hole->boardY)->hole = hole;
        } else {
            square(hole->boardX, hole->boardY + 1)->hole = hole;
        }
    }
}

DominoHoleGenerator::Square* DominoHoleGenerator::square(int x, int y) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return nullptr;
    return &squares_[static_cast<size_t>(y * width_ + x)];
}

const DominoHoleGenerator::Square* DominoHoleGenerator::_holeGenerator_getSquare(int x,
                                                                                 int y) const {
    return const_cast<DominoHoleGenerator*>(this)->square(x, y);
}

void DominoHoleGenerator::_holeGenerator_resetNeighborVisits() {
    std::fill(visited_.begin(), visited_.end(), false);
}

// Each pass plans a number of equal clusters, and the next pass plans one more cluster with one
// hole fewer in each. The last cluster is trimmed to hit the target: 9 planned holes with at most
// 3 per cluster and 2 clusters give 3, 3, then 2, then 1. A target of 0 gives an empty plan.
std::vector<int> DominoHoleGenerator::planClusterSizes(int planned, int maxClusterHoles,
                                                       int maxClustersCount, int holeExtra,
                                                       int clusterExtra) {
    std::vector<int> plan;
    int size = maxClusterHoles + holeExtra;
    int count = maxClustersCount + clusterExtra;
    int total = 0;
    // The pass limit is needed because the total can stop growing: with maxClusterHoles at 1 and
    // no extra, the size is 0 from the second pass on.
    for (int pass = 0; pass < MAX_PLAN_PASSES && total <= planned; ++pass) {
        for (int i = 0; i < count; ++i) {
            total += size;
            const bool complete = total > planned;
            if (complete) size = std::max(size - (total - planned), 0);
            if (size > 0) plan.push_back(size);
            if (complete) return plan;
        }
        ++count;
        // Once the sizes run out, planning starts again one below the level's largest cluster and
        // with one cluster more than its base count.
        if (--size <= 0) {
            size = maxClusterHoles - 1;
            count = maxClustersCount + 1;
        }
    }
    return plan;
}

// A coverage of 0.2 in expert mode with worldIndex 2 gives 0.2 + 0.1 + 0.12 = 0.42; with 45 tiles
// that is 18.9, so 18 holes.
int DominoHoleGenerator::plannedCount() const {
    // The extras add up first and join the level's coverage as one sum;
    // adding them one by one can round a whole count down.
    double extra = params_.levelMode == "expert" ? 0.1 : 0;
    extra += 0.06 * params_.worldIndex;
    const double tiles = static_cast<double>(layer_.pieces()->list.size());
    return toInt32((params_.holesCoverage + extra) * tiles);
}

std::vector<std::shared_ptr<DominoPiece>> DominoHoleGenerator::takeSomePiecesAway() {
    int holeExtra = 0;
    int clusterExtra = 0;
    if (params_.levelMode == "expert") {
        holeExtra = 1;
        // Expert clusters start one hole larger but not above 4. At a level maximum of 3 they
        // start at 4; at 4 or more the size is brought to 4 and each pass gets two more clusters
        // instead.
        if (params_.maxClusterHoles + 1 > 4) {
            holeExtra = 4 - params_.maxClusterHoles;
            clusterExtra = 2;
        }
    }
    clusterExtra += params_.worldIndex;
    const int planned = plannedCount();
    Debug::log("[Holes generator] Planned coverage: " + std::to_string(planned) + " holes");

    const auto plan = planClusterSizes(planned, params_.maxClusterHoles, params_.maxClustersCount,
                                       holeExtra, clusterExtra);
    const double area = params_.sizeX * params_.sizeY;
    // The time follows the planned holes, even if fewer can be placed. The two area bonuses add
    // up: 20 planned holes on a 2 by 2 area give 80 + 15 + 30 = 125.
    layer_.time = 4 * planned + (area > 1 ? 15 : 0) + (area >= 3 ? 30 : 0);

    std::vector<std::shared_ptr<DominoPiece>> taken;
    // The tiles are just collected here; their holes still hold them. The list can be shorter than
    // planned when a cluster finds no spot or its path ends early.
    for (int size : plan) {
        for (const auto& hole : _holeGenerator_makeHoleCluster(size)) {
            if (hole->piece) taken.push_back(hole->piece);
        }
    }
    _holeGenerator_logHolesDistances();
    return taken;
}

// A space in the gap map claims the tile on that cell, even if the tile's other cell is no gap.
// Rows or columns missing from the map count as no gap.
std::vector<std::shared_ptr<DominoPiece>> DominoHoleGenerator::getPiecesAtGaps() const {
    std::vector<std::shared_ptr<DominoPiece>> taken;
    const auto& gaps = layer_.gaps();
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            if (static_cast<size_t>(y) >= gaps.size()) continue;
            const std::string& row = gaps[static_cast<size_t>(y)];
            if (static_cast<size_t>(x) >= row.size() || row[static_cast<size_t>(x)] != ' ') {
                continue;
            }
            const auto& tile = layer_.getPieceAtXY(x, y, layer_.imageXY());
            // A tile covers two cells and can be met twice, so it is added just once.
            if (tile && std::find(taken.begin(), taken.end(), tile) == taken.end()) {
                taken.push_back(tile);
            }
        }
    }
    return taken;
}

std::vector<std::shared_ptr<DominoHole>> DominoHoleGenerator::_holeGenerator_makeHoleCluster(
    int size) {
    std::vector<std::shared_ptr<DominoHole>> path;
    const Square* spot = _holeGenerator_findSpotForHolecluster(size);
    if (!spot) {
        Debug::log("[Hole generator] ERROR Can't find space for required hole cluster of size " +
                   std::to_string(size));
        return path;
    }
    _holeGenerator_resetNeighborVisits();
    _holeGenerator_findBestHoleForCluster(spot->x, spot->y, size, path, Penalties{});
    // Marking waits until the path is complete. Done during the walk, it would set the
    // neighbouring cells to distance 1, which the walk refuses, and the cluster would stop after
    // one hole.
    for (const auto& hole : path) _holeGenerator_makeHole(hole->boardX, hole->boardY);
    return path;
}

// Looks at every cell once, from a seeded start and wrapping at the end, for the hole farthest
// from those already chosen. The distance must exceed the cluster size: for size 3, a distance of
// 3 is refused and 4 accepted. Ties go to the first hole met, so the start decides among equals.
// Null means no hole has enough room.
const DominoHoleGenerator::Square* DominoHoleGenerator::_holeGenerator_findSpotForHolecluster(
    int size) const {
    const int cells = width_ * height_;
    if (cells == 0) return nullptr;
    const double seed = params_.randSeed * params_.globalId * size * layer_.id();
    const int startX = clampIndex(Random::random(seed), width_);
    const int startY = clampIndex(Random::random(seed * 2), height_);
    const int start = startY * width_ + startX;
    const Square* spot = nullptr;
    for (int k = 0; k < cells; ++k) {
        const Square& s = squares_[static_cast<size_t>((start + k) % cells)];
        if (!s.hole) continue;
        // The result is the hole's first cell, since the walk works out the second cell from it.
        const Square* first = _holeGenerator_getSquare(s.hole->boardX, s.hole->boardY);
        if (first->distance > size && (!spot || first->distance > spot->distance)) spot = first;
    }
    return spot;
}

// Adds the hole at (x, y), which must be its first cell, then moves on to the best unvisited
// neighbour with size reduced by one. Each step to a side raises that side's penalty, which bends
// the path: after two steps right, a cell at distance 5 is worth 3 on the right but still 5 on the
// left.
void DominoHoleGenerator::_holeGenerator_findBestHoleForCluster(
    int x, int y, int size, std::vector<std::shared_ptr<DominoHole>>& path, Penalties penalties) {
    Square* here = square(x, y);
    if (!here) return;
    visited_[static_cast<size_t>(y * width_ + x)] = true;
    // Distance 0 is a chosen hole and 1 lies directly beside one, so stopping here keeps clusters
    // from touching.
    if (here->distance <= 1 || size <= 0 || !here->hole) return;
    const auto hole = here->hole;
    path.push_back(hole);
    const bool horizontal = hole->isHorizontal();
    const int x2 = horizontal ? x + 1 : x;
    const int y2 = horizontal ? y : y + 1;
    visited_[static_cast<size_t>(y2 * width_ + x2)] = true;

    struct Side {
        const Step* steps;
        int fromX;
        int fromY;
        // Pointing to the penalty field lets one loop serve all four directions and tells
        // afterwards which counter to raise.
        int Penalties::*penalty;
    };
    const Side sides[2] = {
        horizontal ? Side{SIDE_LEFT, x, y, &Penalties::left}
                   : Side{SIDE_TOP, x, y, &Penalties::top},
        horizontal ? Side{SIDE_RIGHT, x2, y2, &Penalties::right}
                   : Side{SIDE_BOTTOM, x2, y2, &Penalties::bottom},
    };
    const Square* best = nullptr;
    int Penalties::*bestDirection = nullptr;
    int bestValue = 0;
    for (const Side& side : sides) {
        for (int i = 0; i < 3; ++i) {
            const int cx = side.fromX + side.steps[i].dx;
            const int cy = side.fromY + side.steps[i].dy;
            const Square* s = _holeGenerator_getSquare(cx, cy);
            if (!s || visited_[static_cast<size_t>(cy * width_ + cx)] || !s->hole) continue;
            const int value = s->distance - penalties.*(side.penalty);
            // The strict comparison keeps the first of equal candidates, so left (top) wins a tie.
            if (value > 1 && (!best || value > bestValue)) {
                best = s;
                bestValue = value;
                bestDirection = side.penalty;
            }
        }
    }
    if (!best) return;
    Penalties next = penalties;
    ++(next.*bestDirection);
    // The walk continues from the neighbour's first cell, which may not be the cell just rated. If
    // that one is too close to another cluster, the path ends there.
    _holeGenerator_findBestHoleForCluster(best->hole->boardX, best->hole->boardY, size - 1, path,
                                          next);
}

bool DominoHoleGenerator::_holeGenerator_makeHole(int x, int y) {
    Square* first = square(x, y);
    if (!first) {
        throw std::runtime_error(
            "Hole generator: Selected square has no hole reference, is it out of map?");
    }
    if (!first->hole) return false;
    const auto& hole = first->hole;
    const bool horizontal = hole->isHorizontal();
    markDistances(hole->boardX, hole->boardY, horizontal ? hole->boardX + 1 : hole->boardX,
                  horizontal ? hole->boardY : hole->boardY + 1);
    return true;
}

// Spreads outwards from both cells of the hole, one step at a time and just through cells that
// belong to a hole, so the distance follows the tiles around blank areas.
void DominoHoleGenerator::markDistances(int x, int y, int x2, int y2) {
    // Cells already punched before this hole stop the spread and keep their 0.
    std::vector<bool> blocked(squares_.size());
    for (size_t i = 0; i < squares_.size(); ++i) blocked[i] = squares_[i].distance == 0;
    // The steps of this spread are kept apart from the stored distances, which may already be
    // small because of an earlier hole and would end the spread too soon.
    std::vector<int> steps(squares_.size(), -1);
    std::deque<std::pair<int, int>> queue;
    for (auto [cx, cy] : {std::pair{x, y}, std::pair{x2, y2}}) {
        square(cx, cy)->distance = 0;
        steps[static_cast<size_t>(cy * width_ + cx)] = 0;
        queue.emplace_back(cx, cy);
    }
    while (!queue.empty()) {
        auto [cx, cy] = queue.front();
        queue.pop_front();
        const int step = steps[static_cast<size_t>(cy * width_ + cx)];
        // Cells at the reach still get their distance but pass nothing on; those beyond keep what
        // they had.
        if (step >= MARK_REACH) continue;
        for (const Step& d : ALL) {
            Square* next = square(cx + d.dx, cy + d.dy);
            if (!next || !next->hole) continue;
            const size_t index = static_cast<size_t>(next->y * width_ + next->x);
            if (blocked[index] || steps[index] >= 0) continue;
            steps[index] = step + 1;
            // The nearest chosen hole wins: a cell at 5 that is 2 steps away becomes 2, while one
            // at 1 stays 1.
            next->distance = std::min(next->distance, step + 1);
            queue.emplace_back(next->x, next->y);
        }
    }
}

// Draws the distance map one row per line: "#" has no hole, "-" was not reached by any marking,
// and 0 is a chosen hole.
void DominoHoleGenerator::_holeGenerator_logHolesDistances() const {
    Debug::log("HOLES GENERATOR LOG");
    for (int y = 0; y < height_; ++y) {
        std::string line;
        for (int x = 0; x < width_; ++x) {
            const Square& s = squares_[static_cast<size_t>(y * width_ + x)];
            if (!s.hole) {
                line += "#";
            } else if (s.distance == FAR) {
                line += "-";
            } else {
                line += std::to_string(s.distance);
            }
        }
        Debug::log(line);
    }
}

}  // namespace zu

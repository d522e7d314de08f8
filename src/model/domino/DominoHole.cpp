/*
 * Keeps the state of one hole: the tiles and holes around it, its lights, its lock and its bonus.
 * The six neighbour cells come in a fixed order, indexes 0 to 2 for the left (top) side and 3 to 5
 * for the right (bottom) one, and the counting here relies on it. Those counts decide in setLocked
 * and getConnectedRatio whether a bonus is collected, which tells the game's view and rescores the
 * cluster. The neighbour lists are read here but filled elsewhere, and an unset list counts as
 * having no neighbours.
 */
#include "model/domino/DominoHole.h"

#include "model/domino/DominoAchievements.h"
#include "model/domino/DominoGame.h"
#include "model/domino/DominoHoleCluster.h"
#include "model/domino/DominoItem.h"
#include "model/domino/DominoLayer.h"
#include "model/domino/DominoPiece.h"

namespace zu {

namespace {
// The cells that share an edge with a hole at (x, y), left (top) side first.
constexpr std::array<CellOffset, 6> OFFSETS_H = {
    {{-1, 0}, {0, -1}, {0, 1}, {2, 0}, {1, -1}, {1, 1}}};
// A vertical hole at (4, 2) also covers (4, 3). Its {0, 2} is therefore (4, 4), the cell below it,
// and {-1, 1} is (3, 3), left of its lower cell.
constexpr std::array<CellOffset, 6> OFFSETS_V = {
    {{0, -1}, {-1, 0}, {1, 0}, {0, 2}, {-1, 1}, {1, 1}}};
}  // namespace

const std::array<CellOffset, 6>& DominoHole::offsetsFor(bool horizontal) {
    return horizontal ? OFFSETS_H : OFFSETS_V;
}

std::shared_ptr<DominoHole> DominoHole::create(const std::shared_ptr<DominoLayer>& layer,
                                               const std::string& orientation, int boardX,
                                               int boardY) {
    return std::make_shared<DominoHole>(layer, orientation, boardX, boardY);
}

// horizontal_ is derived from the member orientation_, not from the parameter, which has been
// moved from by then. Any string other than "-" gives a vertical hole.
DominoHole::DominoHole(const std::shared_ptr<DominoLayer>& layer, std::string orientation,
                       int boardX, int boardY)
    : boardX(boardX),
      boardY(boardY),
      layer_(layer),
      orientation_(std::move(orientation)),
      horizontal_(orientation_ == HORIZONTAL) {}

std::shared_ptr<DominoHole> DominoHole::clone() const {
    return std::make_shared<DominoHole>(layer(), orientation_, boardX, boardY);
}

void DominoHole::setLeftConnected(bool value) {
    leftConnected_ = value;
    sendViewMessage("updateLeftLight", rec());
}

void DominoHole::setRightConnected(bool value) {
    rightConnected_ = value;
    sendViewMessage("updateRightLight", rec());
}

// The flag changes before the rest runs, so the cluster's recount sees the new state and
// collectBonusItem does not refuse because of this lock. The side counts are those of the last
// updateNumConnections; unlocking does not refresh them.
void DominoHole::setLocked(bool value) {
    locked_ = value;
    sendViewMessage("updateLocked", rec());
    if (value) return;
    if (auto c = cluster()) c->recalculateLockedScore();
    bool sidesComplete = leftNumConnections == leftNumMaxConnections &&
                         rightNumConnections == rightNumMaxConnections;
    // Without this test a hole with no neighbours would pass as complete, since 0 equals 0 on both
    // sides. With 2 of 2 on the left and 0 of 0 on the right the bonus is collected; with 1 of 2
    // it stays.
    bool hadNeighbours = leftNumMaxConnections > 0 || rightNumMaxConnections > 0;
    if (bonusItem && sidesComplete && hadNeighbours) collectBonusItem(true);
}

int DominoHole::emptyHoles(const std::vector<std::weak_ptr<DominoHole>>& side) {
    int n = 0;
    for (const auto& w : side) {
        auto h = w.lock();
        // Null entries and holes that no longer exist are skipped.
        if (h && !h->piece) ++n;
    }
    return n;
}

// Counts tiles per side in the given grid, which need not be the layer's current one. A tile lying
// along the hole can touch both sides and then counts once for each. If the layer is gone, every
// cell reads as empty.
void DominoHole::updateNumConnections(const DominoCellGrid& cells) {
    auto l = layer();
    const auto& offsets = neighborOffsets();
    leftNumConnections = 0;
    rightNumConnections = 0;
    for (size_t i = 0; i < offsets.size(); ++i) {
        conMap[i] =
            l ? l->getPieceAtXY(boardX + offsets[i].x, boardY + offsets[i].y, cells) : nullptr;
        if (!conMap[i]) continue;
        if (i < SIDE_CELLS) {
            ++leftNumConnections;
        } else {
            ++rightNumConnections;
        }
    }
    // The maximum adds the linked holes still empty to the tiles present: two tiles and one empty
    // hole give 2 of 3. Filling that hole gives 3 of 3, provided the grid already shows its tile.
    leftNumMaxConnections = leftNumConnections + emptyHoles(neighborsLeft);
    rightNumMaxConnections = rightNumConnections + emptyHoles(neighborsRight);
}

// Averages the two sides, where a side with no neighbours counts as full: 1 of 2 on the left and 0
// of 0 on the right give (0.5 + 1) / 2 = 0.75. This is more than a query: it recounts, sends a
// message and, at any ratio above zero, tries to collect the bonus, which a lock still prevents.
double DominoHole::getConnectedRatio(const DominoCellGrid& cells) {
    updateNumConnections(cells);
    auto ratio = [](int count, int max) {
        return max == 0 ? 1.0 : static_cast<double>(count) / max;
    };
    double result = (ratio(leftNumConnections, leftNumMaxConnections) +
                     ratio(rightNumConnections, rightNumMaxConnections)) /
                    2;
    sendViewMessage("updateLocked", rec());
    if (result != 0 && bonusItem) collectBonusItem(true);
    return result;
}

bool DominoHole::sideHasBonus(const std::vector<std::weak_ptr<DominoHole>>& side, int itemId) {
    for (const auto& w : side) {
        auto h = w.lock();
        if (h && h->bonusItem) return itemId == -1 || h->bonusItem->val == itemId;
    }
    return false;
}

// Returns the first match in neighbour order, or null; an itemId of -1 accepts any bonus.
std::shared_ptr<DominoItem> DominoHole::sideBonus(
    const std::vector<std::weak_ptr<DominoHole>>& side, int itemId) {
    for (const auto& w : side) {
        auto h = w.lock();
        if (h && h->bonusItem && (itemId == -1 || h->bonusItem->val == itemId)) {
            return h->bonusItem;
        }
    }
    return nullptr;
}

bool DominoHole::sideHasLocks(const std::vector<std::weak_ptr<DominoHole>>& side) {
    for (const auto& w : side) {
        auto h = w.lock();
        if (h && h->locked()) return true;
    }
    return false;
}

bool DominoHole::hasLeftSideBonuses(int itemId) const {
    return sideHasBonus(neighborsLeft, itemId);
}
bool DominoHole::hasRightSideBonuses(int itemId) const {
    return sideHasBonus(neighborsRight, itemId);
}
std::shared_ptr<DominoItem> DominoHole::getLeftSideBonus(int itemId) const {
    return sideBonus(neighborsLeft, itemId);
}
std::shared_ptr<DominoItem> DominoHole::getRightSideBonus(int itemId) const {
    return sideBonus(neighborsRight, itemId);
}
bool DominoHole::hasLeftSideLocks() const {
    return sideHasLocks(neighborsLeft);
}
bool DominoHole::hasRightSideLocks() const {
    return sideHasLocks(neighborsRight);
}

std::shared_ptr<DominoItem> DominoHole::collectBonusItem(bool playerInitiated) {
    if (!bonusItem) return nullptr;
    if (playerInitiated && (bonusItem->locked() || locked_)) return nullptr;
    // The message handlers may drop the last references to this hole.
    auto self = sharedAs<DominoHole>();
    // The hole is emptied before the message goes out, so handlers see it without a bonus and a
    // nested call returns null instead of collecting twice.
    auto item = std::move(bonusItem);
    bonusItem = nullptr;
    DominoAchievements::unlock(DominoAchievements::BONUS_COLLECTED);
    if (auto l = layer()) {
        if (auto g = l->game()) {
            g->sendViewMessage(
                "collectBonusItem",
                rec({{"hole", self}, {"item", item}, {"playerInitiated", playerInitiated}}));
        }
    }
    // The cluster's score sums the bonuses still on its holes, so it must be recounted after the
    // removal.
    if (auto c = cluster()) c->recalculateItemsScore();
    return item;
}

}  // namespace zu

// The play side of DominoLayer: placement, judgement, clusters, completion
// and the bonuses of the active layer.
#include <algorithm>
#include <functional>
#include <stdexcept>

#include "base/core/Debug.h"
#include "base/message/GameEvent.h"
#include "model/core/ItemsDatabase.h"
#include "model/core/Quests.h"
#include "model/core/MyPlayer.h"
#include "model/domino/DominoGame.h"
#include "model/domino/DominoHole.h"
#include "model/domino/DominoHoleCluster.h"
#include "model/domino/DominoItem_Bomb.h"
#include "model/domino/DominoLayer.h"
#include "model/domino/DominoPiece.h"
#include "model/domino/DominoPieceList.h"
#include "model/domino/PiecesGroup.h"
#include "model/domino/Solution.h"

namespace zu {

// Tests the rules for dropping a tile without changing anything. The hole must be empty, unlocked
// and of the same orientation, and one with a bonus must be connected on both sides. After that,
// each occupied neighbor cell must show the same half code as the half of the tile that faces it.
// A hole with no occupied cells around it passes.
bool DominoLayer::canPlacePieceToHole(const DominoCellGrid&, const DominoPiece& tile,
                                      const DominoHole& hole) const {
    if (hole.piece || tile.orientation() != hole.orientation() || hole.locked()) return false;
    if (hole.bonusItem && !(hole.leftConnected() && hole.rightConnected())) return false;
    const auto& offsets = hole.neighborOffsets();
    for (size_t i = 0; i < offsets.size(); ++i) {
        const DominoCell* cell =
            getObjectAtXY(hole.boardX + offsets[i].x, hole.boardY + offsets[i].y, imageXY_);
        if (!cell || !cell->ref || !cell->side) continue;
        // The neighbor offsets list the cells of the left side first, SIDE_CELLS of them, then
        // those of the right; the index alone tells which half touches the cell.
        const auto& half = i < DominoHole::SIDE_CELLS ? tile.left : tile.right;
        if (!half || halfCode(*cell->side) != halfCode(*half)) return false;
    }
    return true;
}

void DominoLayer::addPieceToPlaced(const std::shared_ptr<DominoPiece>& tile) {
    pieces_->addPieces({tile});
    placedPieces_.push_back(tile);
}

// Cuts the tile's ties to cells and hole, then drops it from the placed list. The tile must have
// been placed through addPieceToPlaced: if it is not in the list this throws, with the ties
// already cut.
void DominoLayer::takePieceFromBoard(const std::shared_ptr<DominoPiece>& tile) {
    tile->severeConnections();
    if (!removePieceFromPlaced(tile->pieceId)) {
        throw std::runtime_error("Couldn't remove piece from placed pieces: " +
                                 std::to_string(tile->pieceId));
    }
}

std::shared_ptr<DominoPiece> DominoLayer::removePieceFromPlaced(int pieceId) {
    // Searches from the end, where the latest moves are. The tile is copied out before the erase,
    // so the returned pointer keeps it alive.
    for (size_t i = placedPieces_.size(); i-- > 0;) {
        if (placedPieces_[i]->pieceId == pieceId) {
            auto tile = placedPieces_[i];
            placedPieces_.erase(placedPieces_.begin() + static_cast<std::ptrdiff_t>(i));
            return tile;
        }
    }
    return nullptr;
}

// One tile on each side is enough, and faces are not compared here; canPlacePieceToHole does that.
bool DominoLayer::hasPieceNeighborAtBothSides(const DominoCellGrid&, const DominoHole& hole) const {
    const auto& offsets = hole.neighborOffsets();
    bool left = false;
    bool right = false;
    for (size_t i = 0; i < offsets.size(); ++i) {
        if (!getPieceAtXY(hole.boardX + offsets[i].x, hole.boardY + offsets[i].y, imageXY_)) {
            continue;
        }
        (i < DominoHole::SIDE_CELLS ? left : right) = true;
    }
    return left && right;
}

// Tells whether the tiles placed so far could be part of this solution. Each placed tile needs an
// entry with equal faces, scales, orientation and position; entries left over are moves still to
// be made. With nothing placed the answer is true.
bool DominoLayer::matchesSolution(const SolutionTiles& solution) const {
    std::vector<const DominoPiece*> open;
    open.reserve(solution.size());
    for (const auto& s : solution) open.push_back(s.get());
    for (size_t p = placedPieces_.size(); p-- > 0;) {
        const DominoPiece& tile = *placedPieces_[p];
        bool found = false;
        for (size_t i = open.size(); i-- > 0;) {
            const DominoPiece& e = *open[i];
            if (e.left->val == tile.left->val && e.right->val == tile.right->val &&
                e.boardX == tile.boardX && e.boardY == tile.boardY &&
                e.orientation() == tile.orientation() && e.left->scale == tile.left->scale &&
                e.right->scale == tile.right->scale) {
                // An entry is used up once matched, so two equal tiles cannot both claim it.
                open.erase(open.begin() + static_cast<std::ptrdiff_t>(i));
                found = true;
                break;
            }
        }
        if (!found) return false;
    }
    return true;
}

// Handles a good move. The flag decides whether the bonus in the tile's own hole is collected
// after the view has heard of the move or before it. In both cases the tile becomes confirmed only
// after the goodMove message has been sent.
void DominoLayer::acceptMove(const std::shared_ptr<DominoPiece>& tile, bool announceFirst) {
    auto g = game();
    if (g) g->coinBonus();
    Quests::getInstance()->modelHub()->sendEvent(GameEvent::CONFIRM_PIECE, rec());
    tryUnlockingBonuses();
    auto hole = tile->hole();
    auto collectOwn = [&] {
        if (hole && hole->bonusItem) hole->collectBonusItem(true);
    };
    if (!announceFirst) collectOwn();
    if (g) g->sendViewMessage("goodMove", rec({{"piece", tile}}));
    tile->confirmed = true;
    if (announceFirst) collectOwn();
}

// The tile leaves the board first, so that it is free of its hole and cells when it goes back to
// the player's tray. Without a game it is still taken off the board, but no life is lost and no
// message is sent.
void DominoLayer::rejectMove(const std::shared_ptr<DominoPiece>& tile, const std::string& why) {
    Debug::log(why);
    takePieceFromBoard(tile);
    auto g = game();
    if (!g) return;
    g->pl()->addPieces({tile});
    g->decLives();
    g->sendViewMessage("badMove", rec({{"piece", tile}}));
}

// Judges a tile already on the board, trying the cheap tests first: tiles on both sides of the
// hole, then the known solutions, then a fresh clustering of the empty holes, and last a full
// search. A refused tile is back in the tray when this returns false.
bool DominoLayer::checkIfPiecePlacedCorrectly(const std::shared_ptr<DominoPiece>& tile) {
    // The messages below may set off the change of layer; keep this one alive.
    auto self = sharedAs<DominoLayer>();
    auto hole = tile->hole();
    if (hole && hasPieceNeighborAtBothSides(imageXY_, *hole)) {
        acceptMove(tile, true);
        return true;
    }
    for (const auto& solution : solutions_) {
        if (matchesSolution(solution)) {
            acceptMove(tile, false);
            return true;
        }
    }
    // Works on clones, so that the trial does not overwrite the neighbor lists and clusters of the
    // real holes.
    HoleRemap remap = remapHoleClusters(true);
    if (!remap.clusters) {
        rejectMove(tile, "Definitely not a good solution");
        return false;
    }
    auto g = game();
    std::vector<std::shared_ptr<DominoPiece>> tray;
    if (g) tray = g->pl()->pieces->list;
    Solution search;
    SolutionResult result = search.findSolution(*this, imageXY_, tray, *remap.clusters);
    if (result.found) {
        // Keeping the found solution lets later moves that follow it pass the loop above without
        // another search. It also becomes the newest one, which findPieceForHole and
        // findHoleForPiece read.
        solutions_.push_back(std::move(result.solution));
        acceptMove(tile, false);
        return true;
    }
    // Running out of time counts as a refusal too; only the logged reason differs.
    rejectMove(tile, result.reason == SolutionResult::TIME
                         ? "Probably not a good solution, not enough time to find out"
                         : "Definitely not a good solution");
    return false;
}

// Groups the empty holes into clusters of connected neighbors and checks that hints can be worked
// out for each cluster. The board is returned in any case, but clusters stays null as soon as one
// cluster fails, which callers read as no solution. The holeClusters member is rebuilt in both
// modes, and after a failure holds just the clusters finished before it.
HoleRemap DominoLayer::remapHoleClusters(bool copy) {
    HoleRemap result;
    result.board.assign(static_cast<size_t>(width_ * height_), nullptr);
    std::vector<std::shared_ptr<DominoHole>> empty;
    for (const auto& h : holes_) {
        if (!h->piece) empty.push_back(copy ? h->clone() : h);
    }
    for (const auto& h : empty) {
        result.board[static_cast<size_t>(cellIndex(h->boardX, h->boardY))] = h;
        // A hole covers two cells and is entered in both: a horizontal one at (3, 2) fills (3, 2)
        // and (4, 2), a vertical one (3, 2) and (3, 3). Neighbors can then find it through either
        // cell.
        const int x2 = h->isHorizontal() ? h->boardX + 1 : h->boardX;
        const int y2 = h->isHorizontal() ? h->boardY : h->boardY + 1;
        if (onBoard(x2, y2)) result.board[static_cast<size_t>(cellIndex(x2, y2))] = h;
    }
    if (Debug::logLevel >= Debug::LOG_LEVEL_VERBOSE) {
        for (int y = 0; y < height_; ++y) {
            std::string line;
            for (int x = 0; x < width_; ++x) {
                const auto& h = result.board[static_cast<size_t>(cellIndex(x, y))];
                line += h ? std::to_string(h->mId()) + " " : "# ";
            }
            Debug::log(line, Debug::LOG_LEVEL_VERBOSE);
        }
    }

    holeClusters.clear();
    std::vector<int> visited;
    auto isVisited = [&](const DominoHole& h) {
        return std::find(visited.begin(), visited.end(), h.mId()) != visited.end();
    };
    auto self = sharedAs<DominoLayer>();
    std::function<void(const std::shared_ptr<DominoHole>&, DominoHoleCluster&)> visit =
        [&](const std::shared_ptr<DominoHole>& h, DominoHoleCluster& cluster) {
            // Marking the hole before going on to its neighbors ends the recursion, since
            // neighbors point back at each other and one hole can turn up at two offsets.
            visited.push_back(h->mId());
            cluster.holes.push_back(h);
            const auto& offsets = h->neighborOffsets();
            std::array<std::shared_ptr<DominoHole>, 6> found;
            for (size_t i = 0; i < offsets.size(); ++i) {
                found[i] = getHoleAtBoardYX(h->boardY + offsets[i].y, h->boardX + offsets[i].x,
                                            result.board);
            }
            // Empty slots are kept, so an index in these lists still corresponds to a neighbor
            // offset. Readers must expect null entries.
            h->neighborsLeft.assign(found.begin(), found.begin() + DominoHole::SIDE_CELLS);
            h->neighborsRight.assign(found.begin() + DominoHole::SIDE_CELLS, found.end());
            for (const auto& n : found) {
                if (n && !isVisited(*n)) visit(n, cluster);
            }
        };
    for (const auto& h : empty) {
        if (isVisited(*h)) continue;
        auto cluster = std::make_shared<DominoHoleCluster>(self);
        visit(h, *cluster);
        // The cluster is set on its members only once the walk has collected them all, and before
        // the hints are calculated.
        for (const auto& member : cluster->holes) member->setCluster(cluster);
        if (!cluster->recalculateHoleHints(imageXY_)) return result;
        holeClusters.push_back(cluster);
    }
    result.clusters =
        std::make_shared<std::vector<std::shared_ptr<DominoHoleCluster>>>(holeClusters);
    return result;
}

void DominoLayer::remapMyClusters() {
    HoleRemap remap = remapHoleClusters(false);
    holesBoard_ = remap.board;
    // If the clustering failed, the old clusters stay, while the board above has already been
    // replaced.
    if (remap.clusters) myClusters_ = *remap.clusters;
}

// Confirms the tiles of the clusters that the given holes belong to, provided those clusters are
// filled. The first empty member ends the whole call without a message to the view, though tiles
// of clusters handled earlier in the loop remain confirmed.
void DominoLayer::tryConnectingHoleCluster(const std::vector<std::shared_ptr<DominoHole>>& given) {
    auto self = sharedAs<DominoLayer>();
    confirmList_->clear();
    for (const auto& h : given) {
        auto cluster = h->cluster();
        if (cluster) {
            for (size_t i = 0; i < cluster->holes.size(); ++i) {
                const auto& member = cluster->holes[i];
                if (!member->piece) {
                    Debug::log(
                        "Hole at index " + std::to_string(i) + " has null piece, interrupting",
                        Debug::LOG_LEVEL_VERBOSE);
                    return;
                }
                confirmList_->push_back(member->piece);
            }
        }
        for (const auto& v : *confirmList_) v.asObjectOf<DominoPiece>()->confirmed = true;
    }
    if (auto g = game()) g->sendViewMessage("confirmPieces", rec({{"pieces", confirmList_}}));
}

void DominoLayer::checkComplete() {
    auto g = game();
    if (!g) return;
    // The layer is finished only when both its own tiles and the player's tray report completion.
    if (pieces_->checkComplete() && g->pl()->pieces->checkComplete()) g->forceNextLayer();
}

// Recomputes, for each empty hole with a bonus, which sides are closed. A side counts as connected
// when none of its neighbor slots leads to an empty hole, so a side with no neighboring holes
// counts too. The bonus is unlocked only with both sides connected.
void DominoLayer::tryUnlockingBonuses() {
    auto firstEmpty = [](const std::vector<std::weak_ptr<DominoHole>>& side) {
        return std::any_of(side.begin(), side.end(), [](const auto& w) {
            auto n = w.lock();
            return n && !n->piece;
        });
    };
    // Collecting a bonus sends messages whose answers may change the list.
    const auto holes = holes_;
    for (const auto& h : holes) {
        if (h->piece || !h->bonusItem) continue;
        h->setLeftConnected(true);
        h->setRightConnected(true);
        if (firstEmpty(h->neighborsLeft)) h->setLeftConnected(false);
        if (firstEmpty(h->neighborsRight)) h->setRightConnected(false);
        auto bonus = h->bonusItem;
        bonus->setLocked(!(h->leftConnected() && h->rightConnected()));
        bonus->updateConnectedRatio(imageXY_);
    }
}

void DominoLayer::startBombs() {
    int locked = 0;
    for (const auto& c : holeClusters) locked += c->lockedScore;
    const double base = 50.0 * locked + 2.0 * static_cast<double>(missingPieces.size());
    const double world = MyPlayer::getInstance()->selectedWorld();
    for (const auto& bomb : bombs_) {
        auto hole = bomb->hole();
        auto cluster = hole ? hole->cluster() : nullptr;
        // The time grows with the bomb's cluster, the locks and the tiles to place, and each world
        // number takes off a tenth. With 5 holes in the cluster, a locked score of 1, 10 missing
        // tiles and world 2, that is 100 + 50 + 20 = 170, less 34, so 136.
        double t = 20.0 * static_cast<double>(cluster ? cluster->holes.size() : 0) + base;
        const double reduction = t * 0.1 * world;
        t -= reduction;
        Debug::log("BOMB TIME: " + numberToString(t));
        Debug::log("World reduction: " + numberToString(reduction));
        bomb->setTime(static_cast<int>(t));
        bomb->start();
    }
}

std::shared_ptr<DominoItem_Bomb> DominoLayer::getBomb() const {
    for (const auto& h : holes_) {
        if (auto bomb = std::dynamic_pointer_cast<DominoItem_Bomb>(h->bonusItem)) return bomb;
    }
    return nullptr;
}

int DominoLayer::countBombs() const {
    return static_cast<int>(std::count_if(holes_.begin(), holes_.end(), [](const auto& h) {
        return h->bonusItem && h->bonusItem->val == ItemsDatabase::ITEM_BOMB;
    }));
}

// Counts holes by the same test that findBestHole uses to pick its candidates.
int DominoLayer::getFreeHolesCount() const {
    return static_cast<int>(std::count_if(holes_.begin(), holes_.end(), [](const auto& h) {
        return !h->piece && !h->bonusItem && !h->locked();
    }));
}

// An id of -1 asks whether both halves of all tiles are gone; another id asks whether no tile
// still carries that item. An empty list gives true in both cases.
bool DominoLayer::_checkItemsCollected(int itemId) const {
    const auto& list = pieces_->list;
    if (itemId == -1) {
        return std::all_of(list.begin(), list.end(),
                           [](const auto& p) { return p->bothItemsCollected(); });
    }
    return std::none_of(list.begin(), list.end(), [itemId](const auto& p) {
        return p->leftItemExists(itemId) || p->rightItemExists(itemId);
    });
}

}  // namespace zu

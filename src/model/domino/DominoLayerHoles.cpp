/*
 * Links the layer to the hole generator and looks up matching pairs of hole and tray tile in the
 * solutions the layer knows. Both generator calls take their settings from one place, filled from
 * the player's seed and the current level, so they work from the same plan. The lookups read only
 * the newest solution, from its last entry back, and match tiles by their faces and not by id. Two
 * other methods stand apart: one gives bombs part of their time back, the other ranks open holes
 * by score.
 */
#include <cmath>

#include "base/core/Debug.h"
#include "model/core/ItemsDatabase.h"
#include "model/core/MyPlayer.h"
#include "model/domino/DominoGame.h"
#include "model/domino/DominoHole.h"
#include "model/domino/DominoHoleCluster.h"
#include "model/domino/DominoHoleGenerator.h"
#include "model/domino/DominoItem_Bomb.h"
#include "model/domino/DominoLayer.h"
#include "model/domino/DominoPiece.h"
#include "model/domino/DominoPieceList.h"
#include "model/domino/PiecesGroup.h"
#include "model/domino/level/Levels.h"
#include "model/domino/level/MapLevel.h"

namespace zu {

namespace {
// The halves are compared side by side, so 2|5 does not equal 5|2. Board position is left to the
// caller. Both tiles must still have both halves, as they are read without a null check.
bool sameFaces(const DominoPiece& a, const DominoPiece& b) {
    return a.orientation() == b.orientation() && a.left->val == b.left->val &&
           a.right->val == b.right->val && a.left->scale == b.left->scale &&
           a.right->scale == b.right->scale;
}
}  // namespace

HolePlanParams DominoLayer::holePlanParams() const {
    HolePlanParams plan;
    auto g = game();
    auto levels = Levels::getInstance();
    plan.randSeed = MyPlayer::getInstance()->randSeed();
    plan.worldIndex = levels->levelWorldIndex();
    plan.levelMode = levels->levelMode();
    // Without a game or a current level, the size, coverage and cluster limits keep the defaults
    // of HolePlanParams.
    if (auto level = g ? g->currentLevel : nullptr) {
        plan.maxClusterHoles = level->maxClusterHoles;
        plan.maxClustersCount = level->maxClustersCount;
        plan.holesCoverage = level->holesCoverage;
        plan.sizeX = level->sizeX;
        plan.sizeY = level->sizeY;
        plan.globalId = level->getGlobalID();
    }
    return plan;
}

std::vector<std::shared_ptr<DominoPiece>> DominoLayer::takeSomePiecesAway() {
    return DominoHoleGenerator(*this, holePlanParams()).takeSomePiecesAway();
}

std::vector<std::shared_ptr<DominoPiece>> DominoLayer::getPiecesAtGaps() {
    return DominoHoleGenerator(*this, holePlanParams()).getPiecesAtGaps();
}

void DominoLayer::createInitialSolution() {
    SolutionTiles copies;
    copies.reserve(missingPieces.size());
    // The solution gets clones so that it keeps its own record of faces and positions when the
    // tiles themselves are moved later.
    for (const auto& tile : missingPieces) copies.push_back(tile->clone());
    addSolution(std::move(copies));
}

void DominoLayer::chargeBombs() {
    for (const auto& hole : holes()) {
        auto bomb = std::dynamic_pointer_cast<DominoItem_Bomb>(hole->bonusItem);
        if (!bomb || !bomb->timeout()) continue;
        const auto& countdown = bomb->timeout();
        const double used = std::trunc(bomb->time() - countdown->time());
        // Gives back half of the whole units used: a bomb set to 60 with 40 left has used 20, so
        // its countdown goes up to 50.
        countdown->setTime(countdown->time() + used / 2);
    }
}

std::shared_ptr<DominoHole> DominoLayer::findBestHole(double) const {
    std::shared_ptr<DominoHole> best;
    double bestScore = 0;
    const auto candidates = holes();
    for (const auto& hole : candidates) {
        if (hole->piece || hole->bonusItem || hole->locked()) continue;
        double score = 5.0 * static_cast<double>(hole->neighborsLeft.size()) +
                       5.0 * static_cast<double>(hole->neighborsRight.size());
        if (auto c = hole->cluster()) score += c->itemsScore + c->lockedScore + c->bombScore;
        // The lowest score wins, and a tie keeps the earlier hole. Three neighbor slots on each
        // side give 30, so cluster scores adding up to 70 or more rule a hole out, and the result
        // can be null even when free holes exist.
        if (score < 100 && (!best || score < bestScore)) {
            best = hole;
            bestScore = score;
        }
    }
    if (best) {
        Debug::log("Best hole: " + std::to_string(best->boardX) + ", " +
                       std::to_string(best->boardY) + " " + best->orientation() + " piece " +
                       (best->piece ? std::to_string(best->piece->pieceId) : "none") + " id " +
                       std::to_string(best->mId()),
                   Debug::LOG_LEVEL_VERBOSE);
    }
    return best;
}

std::shared_ptr<DominoPiece> DominoLayer::findPieceForHole(const DominoHole& hole) const {
    auto g = game();
    if (!g || solutions().empty()) return nullptr;
    const auto& tray = g->pl()->pieces->list;
    const auto& newest = solutions().back();
    for (auto it = newest.rbegin(); it != newest.rend(); ++it) {
        const DominoPiece& entry = **it;
        if (entry.orientation() != hole.orientation() || entry.boardX != hole.boardX ||
            entry.boardY != hole.boardY) {
            continue;
        }
        Debug::log("Found solution piece for hole: " + entry.orientation() + " " +
                   std::to_string(entry.boardX) + ", " + std::to_string(entry.boardY));
        // The caller gets the tray's own tile, not the solution entry. If no tray tile has these
        // faces, the walk through the solution goes on.
        for (const auto& tile : tray) {
            if (sameFaces(*tile, entry)) return tile;
        }
    }
    return nullptr;
}

std::shared_ptr<DominoHole> DominoLayer::findHoleForPiece(const std::shared_ptr<DominoPiece>& tile,
                                                          bool position) {
    if (!tile || solutions().empty()) return nullptr;
    const auto& newest = solutions().back();
    for (auto it = newest.rbegin(); it != newest.rend(); ++it) {
        const DominoPiece& entry = **it;
        if (!sameFaces(*tile, entry)) continue;
        // With position set, the tile must already carry the coordinates of the entry; otherwise
        // equal faces anywhere in the solution will do.
        if (position && (entry.boardX != tile->boardX || entry.boardY != tile->boardY)) continue;
        auto hole = getHoleAtBoardYX(entry.boardY, entry.boardX, holesBoard());
        if (!hole || hole->piece || hole->locked()) continue;
        if (hole->bonusItem && !(hole->leftConnected() && hole->rightConnected())) continue;
        return hole;
    }
    return nullptr;
}

}  // namespace zu

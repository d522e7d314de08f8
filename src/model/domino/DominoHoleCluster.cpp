/*
 * Rates a group of holes by its bonuses, its locks and its fit with the surrounding tiles. The
 * results are stored, not computed on reading: holes trigger a recount when a bonus is collected
 * or a lock opens, while recalculateHoleHints rates the group against whichever grid it is given.
 * Clones share the hole objects, so a hole's own score is common to all copies.
 */
#include "model/domino/DominoHoleCluster.h"

#include <algorithm>

#include "model/core/ItemsDatabase.h"
#include "model/core/MyPlayer.h"
#include "model/domino/DominoGame.h"
#include "model/domino/DominoHole.h"
#include "model/domino/DominoItem.h"
#include "model/domino/DominoLayer.h"
#include "base/utils/Random.h"

namespace zu {

DominoHoleCluster::DominoHoleCluster(const std::shared_ptr<DominoLayer>& layer) : layer_(layer) {}

// A key, a bomb that draws 0.4 and one other item give 2 + 2 + 1 = 5. The bomb's draw is seeded
// with the hole's index, so its weight repeats between recounts as long as the order of the holes
// stays the same.
void DominoHoleCluster::recalculateItemsScore() {
    bombScore = 0;
    auto l = layer();
    auto g = l ? l->game() : nullptr;
    const double randSeed = MyPlayer::getInstance()->randSeed();
    const double globalId = g ? g->levelGlobalId() : 0;
    int total = 0;
    for (size_t i = 0; i < holes.size(); ++i) {
        const auto& item = holes[i]->bonusItem;
        if (!item) continue;
        if (item->val == ItemsDatabase::ITEM_BOMB) {
            double seed = randSeed * static_cast<double>(i) * globalId;
            total += Random::random(seed) < 0.5 ? 2 : 3;
            ++bombScore;
        } else if (item->val == ItemsDatabase::ITEM_KEY) {
            total += 2;
            hasKeys = true;
        } else {
            total += 1;
        }
    }
    itemsScore = total;
}

void DominoHoleCluster::recalculateLockedScore() {
    lockedScore = static_cast<int>(
        std::count_if(holes.begin(), holes.end(), [](const auto& h) { return h->locked(); }));
}

bool DominoHoleCluster::recalculateHoleHints(const DominoCellGrid& cells) {
    score = 0;
    auto l = layer();
    if (!l) return false;
    // A side agrees when all the tiles next to it show the same code.
    auto sideAgrees = [](const int* codes) {
        int seen = DominoLayer::EMPTY_CODE;
        for (int i = 0; i < DominoHole::SIDE_CELLS; ++i) {
            // Empty cells have no say: codes 3, empty, 3 agree, 3, empty, 5 do not, and a side
            // without tiles agrees.
            if (codes[i] == DominoLayer::EMPTY_CODE) continue;
            if (seen != DominoLayer::EMPTY_CODE && codes[i] != seen) return false;
            seen = codes[i];
        }
        return true;
    };
    for (const auto& hole : holes) {
        const auto& offsets = hole->neighborOffsets();
        int codes[6];
        for (size_t i = 0; i < offsets.size(); ++i) {
            codes[i] =
                l->getPieceValAtYX(hole->boardY + offsets[i].y, hole->boardX + offsets[i].x, cells);
        }
        // After this exit the score is a partial sum, not an average.
        if (!sideAgrees(codes) || !sideAgrees(codes + DominoHole::SIDE_CELLS)) return false;
        for (int code : codes) {
            if (code != DominoLayer::EMPTY_CODE) hole->score += 1;
        }
        score += hole->score;
    }
    // Holes with the most tiles around them come first, and ties keep their order. The cluster's
    // score becomes the mean, so holes scoring 3 and 1 give 2.
    std::stable_sort(holes.begin(), holes.end(),
                     [](const auto& a, const auto& b) { return a->score > b->score; });
    if (!holes.empty()) score /= static_cast<double>(holes.size());
    return true;
}

// The holes are shared, not copied, and their cluster() still names the one they had. An id that
// matches no hole keeps them all.
std::shared_ptr<DominoHoleCluster> DominoHoleCluster::clone(int holeId) const {
    auto copy = std::make_shared<DominoHoleCluster>(layer());
    copy->holes.reserve(holes.size());
    for (const auto& h : holes) {
        if (h->mId() != holeId) copy->holes.push_back(h);
    }
    copy->score = score;
    return copy;
}

}  // namespace zu

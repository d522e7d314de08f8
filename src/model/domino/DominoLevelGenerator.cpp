/*
 * Builds the layers of the current level one at a time and hands them to the game, then starts the
 * first. A layer begins as a full board with faces; some tiles are then taken out, and their holes
 * become the candidates for bombs, coins, locks and keys. The candidates stay in one list that is
 * sorted again by cluster before bombs, locks and keys are handed out, and shortened after bombs
 * and locks. The steps depend on each other, since each reads what the one before left in the
 * tiles, holes and clusters.
 */
#include "model/domino/DominoLevelGenerator.h"

#include <algorithm>
#include <stdexcept>

#include "base/core/Debug.h"
#include "model/core/ItemsDatabase.h"
#include "model/core/MyPlayer.h"
#include "model/domino/DominoGame.h"
#include "model/domino/DominoHole.h"
#include "model/domino/DominoHoleCluster.h"
#include "model/domino/DominoItem_Bomb.h"
#include "model/domino/DominoItem_Key.h"
#include "model/domino/DominoLayer.h"
#include "model/domino/DominoPiece.h"
#include "model/domino/ItemsFiller.h"
#include "model/domino/PiecesGroup.h"
#include "model/domino/level/Levels.h"
#include "model/domino/level/MapLevel.h"

namespace zu {

namespace {
using Holes = std::vector<std::shared_ptr<DominoHole>>;
using Clusters = std::vector<std::shared_ptr<DominoHoleCluster>>;

size_t clusterSize(const DominoHole& hole) {
    auto c = hole.cluster();
    return c ? c->holes.size() : 0;
}

// Sorts in descending order of the key, with holes outside a cluster counted as 0. The sort is
// stable, so ties keep their previous order and the same input gives the same layout.
template <class Key>
void sortByCluster(Holes& holes, Key key) {
    std::stable_sort(holes.begin(), holes.end(), [&](const auto& a, const auto& b) {
        auto ca = a->cluster();
        auto cb = b->cluster();
        const double ka = ca ? key(*ca) : 0;
        const double kb = cb ? key(*cb) : 0;
        return ka > kb;
    });
}

void dropFront(Holes& holes, int n) {
    // The count is clamped to the list: a negative n drops nothing, and one beyond the size
    // empties it.
    const auto count =
        static_cast<std::ptrdiff_t>(std::min(static_cast<size_t>(std::max(n, 0)), holes.size()));
    holes.erase(holes.begin(), holes.begin() + count);
}

bool usedCluster(const Clusters& used, const std::shared_ptr<DominoHoleCluster>& c) {
    return std::find(used.begin(), used.end(), c) != used.end();
}

// Bonuses are cloned because each one gets its own hole and game. An unknown id throws; a
// prototype that is not of the requested kind gives null.
template <class Kind>
std::shared_ptr<Kind> cloneBonus(int world, int id, const std::string& name = "") {
    auto prototype = ItemsDatabase::getInstance()->getItemByIndex(world, id);
    if (!prototype) {
        throw std::runtime_error("No bonus prototype " + std::to_string(id) + " in world " +
                                 std::to_string(world));
    }
    return std::dynamic_pointer_cast<Kind>(prototype->clone(name));
}
}  // namespace

void DominoLevelGenerator::generate() {
    auto levels = Levels::getInstance();
    auto level = levels->getLevel(levels->mapGroupIndex(), levels->levelIndex());
    // Must be set before the layers are generated, because DominoLayer::holePlanParams reads the
    // level from the game.
    game_.currentLevel = level;
    level->generateLayers();
    game_.sendViewMessage("setHints", rec());
    for (size_t a = 0; a < level->images.size(); ++a) {
        game_.appendLayer(generateLayer(*level, static_cast<int>(a)));
    }
    level->calculateBonuses(game_.layers());
    game_.nextLayer();
}

std::shared_ptr<DominoLayer> DominoLevelGenerator::generateLayer(MapLevel& level, int a) {
    auto game = game_.sharedAs<DominoGame>();
    const double randSeed = MyPlayer::getInstance()->randSeed();
    const double globalId = level.getGlobalID();
    const int world = game_.levelWorldId();
    const auto index = static_cast<size_t>(a);

    auto layer = DominoLayer::create(game, a);
    layer->drawBoardFromStrings(level.images[index]);
    layer->getHolesFromStrings(level.holes[index]);
    layer->generateHolesAndPieces();

    // Using a + 1 keeps the first layer from multiplying the seed by 0. With a player seed of 3
    // and level id 7, layer 1 gets 3 * 2 * 7 = 42, and the later transform uses 84.
    const double seed = randSeed * (a + 1) * globalId;
    ItemsFiller filler;
    filler.fillLayerItems(layer, 0, level.imageIndexCount, seed);

    layer->missingPieces =
        level.manualHoles ? layer->getPiecesAtGaps() : layer->takeSomePiecesAway();

    filler.transformItems(layer, level.scaledImages, seed * 2);

    Holes candidates;
    // The holes are collected now because severeConnections below makes each tile forget its hole.
    for (const auto& tile : layer->missingPieces) candidates.push_back(tile->hole());

    // Has to follow transformItems, since solutions are compared by scale as well as by value.
    layer->createInitialSolution();

    for (const auto& tile : layer->missingPieces) {
        if (!layer->pieces()->removePieceByID(tile->pieceId)) {
            throw std::runtime_error("Removing piece " + std::to_string(tile->pieceId) + " failed");
        }
        tile->severeConnections();
    }
    // Clusters are formed from holes without a tile, so this has to wait until the missing tiles
    // have been cut loose.
    layer->remapMyClusters();
    const Clusters clusters = layer->holeClusters;
    Clusters used;

    // Bombs go to the largest clusters.
    sortByCluster(candidates, [](const DominoHoleCluster& c) { return c.holes.size(); });
    if (!level.bombs.empty()) {
        const int n = MapLevelRecord::entryAt(level.bombs, a);
        for (size_t i = 0; i < candidates.size() && i < static_cast<size_t>(std::max(n, 0)); ++i) {
            const auto& hole = candidates[i];
            // A lone hole gets no bomb but still uses up its turn. For n = 3 and cluster sizes 4,
            // 4 and 1, two bombs are placed and three candidates dropped.
            if (clusterSize(*hole) <= 1) continue;
            auto bomb = cloneBonus<DominoItem_Bomb>(world, ItemsDatabase::ITEM_BOMB,
                                                    level.bombItem.value_or(""));
            bomb->setGame(game);
            bomb->setItemName("life");
            hole->bonusItem = bomb;
            bomb->setHole(hole);
            layer->addBomb(bomb);
            used.push_back(hole->cluster());
        }
        dropFront(candidates, n);
    }

    if (level.allowBonuses) {
        const int n = MapLevelRecord::entryAt(level.bonuses, a);
        for (int k = 0; k < n; ++k) {
            // Coins need a cluster of more than one hole and no bonus in the hole or on either
            // side of it. They may share a cluster with a bomb.
            auto it = std::find_if(candidates.begin(), candidates.end(), [](const auto& h) {
                return !h->bonusItem && !h->hasLeftSideBonuses(-1) && !h->hasRightSideBonuses(-1) &&
                       clusterSize(*h) > 1;
            });
            if (it == candidates.end()) {
                Debug::log("WARNING: Couldn't place bonus");
                continue;
            }
            auto coins = cloneBonus<DominoItem>(world, ItemsDatabase::ITEM_COINS);
            coins->setHole(*it);
            coins->setGame(game);
            (*it)->bonusItem = coins;
        }
    }

    // The coins just placed count towards the items score, so it must be refreshed before the sort
    // that chooses where the locks go.
    for (const auto& c : clusters) c->recalculateItemsScore();
    sortByCluster(candidates, [](const DominoHoleCluster& c) { return c.itemsScore; });

    const int lockCount = MapLevelRecord::entryAt(level.locks, a);
    Holes locked;
    for (int k = 0; k < lockCount; ++k) {
        auto it = std::find_if(candidates.begin(), candidates.end(),
                               [](const auto& h) { return !h->locked(); });
        if (it == candidates.end()) break;
        (*it)->setLocked(true);
        locked.push_back(*it);
    }
    for (const auto& c : clusters) c->recalculateLockedScore();
    dropFront(candidates, lockCount);

    // Keys go where opening the way matters most, never beside their lock.
    sortByCluster(candidates, [](const DominoHoleCluster& c) {
        // With a locked score of 3 and 4 holes the key is 3 + 2 = 5. The locked scores were
        // refreshed above for this sort.
        return c.lockedScore + static_cast<double>(c.holes.size()) / 2;
    });
    for (const auto& lock : locked) {
        auto it = std::find_if(candidates.begin(), candidates.end(), [&](const auto& h) {
            auto c = h->cluster();
            // The key must lie in another cluster than its lock, or it could be shut in with it.
            // Clusters that already hold a bomb or a key are passed over to spread the items.
            return c && c != lock->cluster() && !usedCluster(used, c) && c->holes.size() > 1 &&
                   !c->hasKeys && !h->bonusItem && !h->hasLeftSideBonuses(-1) &&
                   !h->hasRightSideBonuses(-1) && !h->hasLeftSideLocks() && !h->hasRightSideLocks();
        });
        if (it == candidates.end()) {
            // No place for a key means the lock is opened again, so that no hole locked here stays
            // without one.
            lock->setLocked(false);
            continue;
        }
        auto key = cloneBonus<DominoItem_Key>(world, ItemsDatabase::ITEM_KEY);
        key->setGame(game);
        key->setHole(*it);
        key->setTargetHole(lock);
        (*it)->bonusItem = key;
        used.push_back((*it)->cluster());
    }

    // The keys have changed the clusters' items, and findBestHole reads this score during play.
    for (const auto& c : clusters) c->recalculateItemsScore();
    return layer;
}

}  // namespace zu

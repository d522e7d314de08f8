#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/core/Value.h"
#include "model/domino/level/LevelBlock.h"

namespace zu {

// What the catalogue reads into a level: the layout size, the layers, the
// hole plan, the faces, the per-layer bonus counts and the layout cache.
struct MapLevelRecord {
    // The entry of a per-layer list for layer `a`, 0 past its end.
    static int entryAt(const std::vector<int>& list, int a) {
        return a >= 0 && static_cast<size_t>(a) < list.size() ? list[static_cast<size_t>(a)] : 0;
    }

    double sizeX = 1;
    double sizeY = 1;
    int numLayers = 1;
    int imageIndexStart = 0;
    int imageIndexCount = 1;
    int scaledImages = 0;
    int maxClusterHoles = 1;
    int maxClustersCount = 1;
    double holesCoverage = 0;
    // Per layer, indexed by the order of generation (the file lists them the other way).
    std::vector<int> bombs;
    std::vector<int> locks;
    std::vector<int> bonuses;
    std::vector<int> flasks;
    // "" for a level without bombs; no value when its bombs name no reward.
    std::optional<std::string> bombItem = std::string();
    bool allowBonuses = true;
    bool lockedAnimal = false;
    bool hard = false;
    bool manualHoles = false;
    LevelBlockList blocks;
    // The layout cache: one board and one gap row list per layer, all alike.
    std::vector<std::vector<std::string>> images;
    std::vector<std::vector<std::string>> holes;
    double piecesBudget = 0;
    double chainBudget = 0;
    double bonusChain = 0;
    // The share of the coin value paid for placements, and the tiles per chain,
    // as the world record and the balance file give them.
    double piecesBudgetShare = 1.0;
    double chainBonusMultiply = 3;
    RecordPtr modes = rec({{"casual", rec({{"maxStars", 3}, {"maxCoins", 500}})}});
};

}  // namespace zu

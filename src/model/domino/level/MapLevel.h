#pragma once

#include <memory>
#include <string>
#include <vector>

#include "model/domino/level/MapLevelRecord.h"
#include "model/domino/map/MapElement.h"

namespace zu {

class DominoLayer;

// A level marker of the map: the level record of the catalogue.
class MapLevel : public MapElement, public MapLevelRecord {
  public:
    static constexpr const char* KEY_REPLAYS = "replays";
    static constexpr int GLOBAL_ID_OFFSET = 1234;

    MapLevel(const std::shared_ptr<MapGroup>& group, int levelIndex);

    // Its index in its group + 5 × group id + 50 × world id.
    int getCleanGlobalID() const;
    // The clean id + 1234; every seed expression of a board multiplies by it.
    int getGlobalID() const { return getCleanGlobalID() + GLOBAL_ID_OFFSET; }

    int replays() const;
    void setReplays(int value);

    // Fills the layout cache once per run of the app.
    void generateLayers();
    // The coins per placed tile, from the tiles all generated layers took away.
    void calculateBonuses(const std::vector<std::shared_ptr<DominoLayer>>& layers);
    // Element id + (group id + 1) × 5 + world id × 50: the seed of the layout.
    int layoutMultiplier() const;
    // Makes this the current level of the player's world.
    void setCurrent();
    void calculateStars();
    void calculateRewards(double coinValue);
    int stars() const;
    void setStars(int value);
    int coins() const;
    void setCoins(int value);
    // The stars and coins keys are the same in every mode.
    int stars_mode_get(const std::string& mode) const;
    void stars_mode_set(const std::string& mode, int value);
    int coins_mode_get(const std::string& mode) const;
    void coins_mode_set(const std::string& mode, int value);
    // The limits of the current level mode ("" counts as "casual").
    int maxStars() const;
    void setMaxStars(int value);
    int maxCoins() const;
    // The limits of a named mode; a mode without an entry has none (0).
    int maxStars_mode_get(const std::string& mode) const;
    int maxCoins_mode_get(const std::string& mode) const;
    void maxCoins_mode_set(const std::string& mode, int value);
    int countBombs() const;
    bool enoughCoins() const { return true; }

    std::string className() const override { return "MapLevel"; }

    int levelIndex;
    // Coins paid for each placed tile.
    double bonusPlacePiece = 0;
};

using MapLevelPtr = std::shared_ptr<MapLevel>;

}  // namespace zu

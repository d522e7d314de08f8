#pragma once

#include <memory>

#include "game/model/domino/map/MapElement.h"

namespace zu {

// A level marker of the map: the level record of the catalogue.
class MapLevel : public MapElement {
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

    std::string className() const override { return "MapLevel"; }

    int levelIndex;
    // Coins paid for each placed tile.
    double bonusPlacePiece = 0;
};

using MapLevelPtr = std::shared_ptr<MapLevel>;

}  // namespace zu

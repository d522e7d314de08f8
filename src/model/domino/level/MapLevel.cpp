/*
 * Sets up a level marker, numbers it across the whole map and stores its replay count in the table
 * MapElement opened.
 */
#include "model/domino/level/MapLevel.h"

#include "model/domino/map/MapGroup.h"
#include "model/domino/map/MapWorld.h"

namespace zu {

MapLevel::MapLevel(const std::shared_ptr<MapGroup>& group, int levelIndex)
    : MapElement(group), levelIndex(levelIndex) {
    type = TYPE_LEVEL;
    table_->setDefault(KEY_REPLAYS, 0);
}

int MapLevel::getCleanGlobalID() const {
    auto group = mapGroup();
    auto world = group ? group->world() : nullptr;
    // Level 3 of group 2 in world 1 gives 3 + 10 + 50 = 63.
    return levelIndex + 5 * (group ? group->id : 0) + 50 * (world ? world->id : 0);
}

int MapLevel::replays() const {
    return table_->select(KEY_REPLAYS).toInt();
}

void MapLevel::setReplays(int value) {
    table_->update(KEY_REPLAYS, value);
}

}  // namespace zu

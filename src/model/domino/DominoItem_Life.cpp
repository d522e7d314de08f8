/*
 * Builds the life bonus and opens the hole it lies on, so it needs no target as a key does; off a
 * hole, unlock does nothing.
 */
#include "model/domino/DominoItem_Life.h"

#include "model/core/ItemsDatabase.h"
#include "model/domino/DominoHole.h"

namespace zu {

DominoItem_Life::DominoItem_Life(int worldIndex, std::string atlas)
    : DominoItem(worldIndex, ItemsDatabase::ITEM_LIFE, std::move(atlas), "bonus_life", "") {}

std::shared_ptr<GameItem> DominoItem_Life::clone(const std::string&) const {
    return cloneKind<DominoItem_Life>();
}

void DominoItem_Life::unlock() {
    if (auto h = hole()) h->setLocked(false);
}

}  // namespace zu

/*
 * Builds the key bonus and opens the hole it points at; a clone starts without a target and needs
 * its own setTargetHole.
 */
#include "model/domino/DominoItem_Key.h"

#include "model/core/ItemsDatabase.h"
#include "model/domino/DominoAchievements.h"
#include "model/domino/DominoHole.h"

namespace zu {

DominoItem_Key::DominoItem_Key(int worldIndex, std::string atlas)
    : DominoItem(worldIndex, ItemsDatabase::ITEM_KEY, std::move(atlas), "bonus_key", "") {}

std::shared_ptr<GameItem> DominoItem_Key::clone(const std::string&) const {
    return cloneKind<DominoItem_Key>();
}

void DominoItem_Key::unlock() {
    DominoAchievements::unlock(DominoAchievements::KEY_USED);
    // The target is held weakly, so a key whose hole is gone opens nothing.
    if (auto target = targetHole()) target->setLocked(false);
}

}  // namespace zu

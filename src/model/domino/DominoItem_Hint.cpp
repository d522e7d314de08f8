/*
 * Sets the kind and texture of a hint bonus; its clone ignores the name and is built by cloneKind.
 */
#include "model/domino/DominoItem_Hint.h"

#include "model/core/ItemsDatabase.h"

namespace zu {

DominoItem_Hint::DominoItem_Hint(int worldIndex, std::string atlas)
    : DominoItem(worldIndex, ItemsDatabase::ITEM_HINT, std::move(atlas), "bonus_hint", "") {}

std::shared_ptr<GameItem> DominoItem_Hint::clone(const std::string&) const {
    return cloneKind<DominoItem_Hint>();
}

}  // namespace zu

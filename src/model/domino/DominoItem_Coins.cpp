/*
 * Sets the kind and texture of a coins bonus; its clone ignores the name and is built by
 * cloneKind.
 */
#include "model/domino/DominoItem_Coins.h"

#include "model/core/ItemsDatabase.h"

namespace zu {

DominoItem_Coins::DominoItem_Coins(int worldIndex, std::string atlas)
    : DominoItem(worldIndex, ItemsDatabase::ITEM_COINS, std::move(atlas), "bonus_coins", "") {}

std::shared_ptr<GameItem> DominoItem_Coins::clone(const std::string&) const {
    return cloneKind<DominoItem_Coins>();
}

}  // namespace zu

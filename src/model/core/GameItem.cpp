/*
 * Builds items, copies them and hands them to the inventory. An item is identified by its world
 * and kind; a clone goes through the same constructor and then takes its remaining shared fields
 * from copyInto.
 */
#include "model/core/GameItem.h"

#include "model/core/Inventory.h"

namespace zu {

std::shared_ptr<GameItem> GameItem::create(int worldIndex, int val, std::string atlas,
                                           std::string texture, std::string friendlyName) {
    return std::make_shared<GameItem>(worldIndex, val, std::move(atlas), std::move(texture),
                                      std::move(friendlyName));
}

GameItem::GameItem(int worldIndex, int val, std::string atlas, std::string texture,
                   std::string friendlyName)
    : itemFriendlyName(std::move(friendlyName)),
      worldIndex(worldIndex),
      val(val),
      textureAtlasName_(std::move(atlas)),
      textureName_(std::move(texture)) {
    // Taken once here: later changes to worldIndex or val show in getItemId() but not in itemId.
    // World 2 with value 7 gives "item_2_7".
    itemId = GameItem::getItemId();
}

std::string GameItem::getItemId() const {
    return "item_" + std::to_string(worldIndex) + "_" + std::to_string(val);
}

std::shared_ptr<GameItem> GameItem::clone(const std::string&) const {
    auto copy = create(worldIndex, val, textureAtlasName_, textureName_, itemFriendlyName);
    copyInto(*copy);
    return copy;
}

void GameItem::copyInto(GameItem& target) const {
    target.count = count;
    target.targetInventoryType = targetInventoryType;
}

void GameItem::onCollected() {
    onCollectedCustom();
}

void GameItem::addToInventory() {
    // sharedAs needs the item to be owned by a shared pointer already, as create() ensures.
    Inventory::getInstance()->add(sharedAs<GameItem>());
}

}  // namespace zu

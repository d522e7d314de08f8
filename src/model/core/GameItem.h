#pragma once

#include <memory>
#include <string>

#include "base/message/GameModel.h"
#include "model/core/IGameItem.h"

namespace zu {

// A collectable item: a kind (`val`) within a world, a texture, a stack size
// and a price. The item registry holds one prototype per world and kind;
// the board clones prototypes, and the inventory stacks what is collected.
class GameItem : public GameModel, public IGameItem {
  public:
    static std::shared_ptr<GameItem> create(int worldIndex, int val, std::string atlas,
                                            std::string texture, std::string friendlyName);

    GameItem(int worldIndex, int val, std::string atlas, std::string texture,
             std::string friendlyName);

    // "item_<world>_<value>".
    std::string getItemId() const override;
    // Same world, kind, texture, name, count and target inventory; price and
    // type start over, since a clone is a new find, not the same offer.
    std::shared_ptr<GameItem> clone(const std::string& argument = "") const override;
    void onCollected() override;
    void onCollectedCustom() override {}
    const std::string& textureName() const override { return textureName_; }
    void setTextureName(std::string name) override { textureName_ = std::move(name); }
    const std::string& textureAtlasName() const override { return textureAtlasName_; }
    void setTextureAtlasName(std::string name) override { textureAtlasName_ = std::move(name); }
    // Puts this very item into the inventory (stacked by kind and price).
    void addToInventory() override;

    std::string itemId;
    std::string type;
    double price = 0;
    int32_t count = 1;
    std::string itemFriendlyName;
    int32_t worldIndex = -1;
    int32_t val = -1;

  protected:
    // Copies the fields every clone shares into `target`.
    void copyInto(GameItem& target) const;

    std::string targetInventoryType = "normal";

  private:
    std::string textureAtlasName_;
    std::string textureName_;
};

using GameItemPtr = std::shared_ptr<GameItem>;

}  // namespace zu

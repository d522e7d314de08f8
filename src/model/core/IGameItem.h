#pragma once

#include <memory>
#include <string>

namespace zu {

class GameItem;

// What the board, the overlays and the inventory need of a collectable item.
class IGameItem {
  public:
    virtual ~IGameItem() = default;

    virtual std::string getItemId() const = 0;
    // A fresh item of the same kind; the argument is for kinds that need
    // more than a copy (the puzzle's bonus items).
    virtual std::shared_ptr<GameItem> clone(const std::string& argument = "") const = 0;
    virtual void onCollected() = 0;
    virtual void onCollectedCustom() = 0;
    virtual const std::string& textureName() const = 0;
    virtual void setTextureName(std::string name) = 0;
    virtual const std::string& textureAtlasName() const = 0;
    virtual void setTextureAtlasName(std::string name) = 0;
    virtual void addToInventory() = 0;
};

}  // namespace zu

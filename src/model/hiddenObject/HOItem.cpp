#include "model/hiddenObject/HOItem.h"

namespace zu {

HOItem::HOItem(int worldIndex, int val, std::string atlas, std::string texture,
               std::string friendlyName, RecordPtr layer)
    : GameItem(worldIndex, val, std::move(atlas), std::move(texture), std::move(friendlyName)),
      PSDData(std::move(layer)) {}

double HOItem::layerX() const {
    return PSDData ? PSDData->get("x").toNumber() : 0;
}

double HOItem::layerY() const {
    return PSDData ? PSDData->get("y").toNumber() : 0;
}

bool HOItem::collect() {
    if (collected_) return false;
    collected_ = true;
    addToInventory();
    return true;
}

}  // namespace zu

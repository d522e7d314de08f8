/*
 * Copies domino items and passes their state changes on to the views. The bonus kinds share
 * copyDominoInto for their clones, so a field that every clone must carry belongs there.
 */
#include "model/domino/DominoItem.h"

#include "model/domino/DominoHole.h"

namespace zu {

DominoItem::DominoItem(int worldIndex, int val, std::string atlas, std::string texture,
                       std::string friendlyName)
    : GameItem(worldIndex, val, std::move(atlas), std::move(texture), std::move(friendlyName)) {}

std::shared_ptr<GameItem> DominoItem::clone(const std::string& name) const {
    return cloneItem(name);
}

std::shared_ptr<DominoItem> DominoItem::cloneItem(const std::string&) const {
    auto copy = std::make_shared<DominoItem>(worldIndex, val, textureAtlasName(), textureName(),
                                             itemFriendlyName);
    copyDominoInto(*copy);
    // Copied here and not in copyDominoInto, so clones of the bonus kinds start without a game.
    copy->game_ = game_;
    return copy;
}

void DominoItem::copyDominoInto(DominoItem& target) const {
    copyInto(target);
    target.scale = scale;
    target.rotation = rotation;
    target.side = side;
}

void DominoItem::setLocked(bool locked) {
    locked_ = locked;
    sendViewMessage("updateLocked", rec());
}

void DominoItem::updateConnectedRatio(const DominoCellGrid& cells) {
    // Keep this item alive: taking the ratio may collect it off its hole.
    auto self = sharedAs<DominoItem>();
    // An item that lies on no hole reports a ratio of 0.
    double ratio = 0;
    if (auto h = hole()) ratio = h->getConnectedRatio(cells);
    sendViewMessage("connectedRatio", rec({{"ratio", ratio}}));
}

}  // namespace zu

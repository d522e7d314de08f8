#include "game/domino/DominoLayerObject.h"

#include "game/domino/DominoHoleObject.h"
#include "model/domino/DominoHole.h"
#include "model/domino/DominoLayer.h"

namespace zu {

namespace {
SpritePtr container(const char* name) {
    auto c = std::make_shared<Sprite>();
    c->setName(name);
    return c;
}
}  // namespace

DominoLayerObject::DominoLayerObject(DominoBoardRef board, std::shared_ptr<DominoLayer> layer)
    : GameObject("dominoLayerObject"), gameObject(std::move(board)), model(std::move(layer)) {}

void DominoLayerObject::init() {
    GameObject::init();
    // The game owns its layers.
    setAutoDisposeModel(false);
    if (model) setModel(model);
    imageLayer = container("imageLayer");
    holesAndPiecesLayer = container("holesAndPiecesLayer");
    bgLayer = container("bgLayer");
    holesLayer = container("holesLayer");
    _batchedHoles = container("batchedHoles");
    holesAndPiecesLayer->addChild(bgLayer);
    holesAndPiecesLayer->addChild(holesLayer);
    holesAndPiecesLayer->addChild(_batchedHoles);
    addChild(imageLayer);
    addChild(holesAndPiecesLayer);
}

std::shared_ptr<DominoHoleObject> DominoLayerObject::getHoleByID(int id) const {
    for (auto it = holes_.rbegin(); it != holes_.rend(); ++it)
        if ((*it)->hole()->mId() == id) return *it;
    return nullptr;
}

void DominoLayerObject::addHole(const std::shared_ptr<DominoHoleObject>& hole) {
    holes_.push_back(hole);
    holesLayer->addChild(hole);
}

}  // namespace zu

#pragma once

#include <memory>
#include <vector>

#include "game/domino/DominoBoard.h"
#include "view/core/GameObject.h"

namespace zu {

class DominoHoleObject;
class DominoLayer;

// The view of one board layer: its slot views and the tiles lying on it.
class DominoLayerObject : public GameObject {
  public:
    DominoLayerObject(DominoBoardRef gameObject, std::shared_ptr<DominoLayer> layer);

    // The slot view of the slot model with that id, the last one first;
    // null when the layer has none.
    std::shared_ptr<DominoHoleObject> getHoleByID(int id) const;
    // Adds a built slot view to the layer's slots and to holesLayer.
    void addHole(const std::shared_ptr<DominoHoleObject>& hole);
    const std::vector<std::shared_ptr<DominoHoleObject>>& holes() const { return holes_; }

    // The puzzle screen that owns the layer.
    DominoBoardRef gameObject;
    std::shared_ptr<DominoLayer> model;

    SpritePtr imageLayer, holesAndPiecesLayer, bgLayer, holesLayer, _batchedHoles;

  protected:
    void init() override;

  private:
    std::vector<std::shared_ptr<DominoHoleObject>> holes_;
};

using DominoLayerObjectPtr = std::shared_ptr<DominoLayerObject>;

}  // namespace zu

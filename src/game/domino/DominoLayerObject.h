#pragma once

#include <memory>
#include <vector>

#include "game/domino/DominoBoard.h"
#include "game/domino/PiecesGroupObject.h"
#include "view/core/GameObject.h"

namespace zu {

class DominoHoleObject;
class DominoLayer;
class MeshBatch;

// The view of one board layer: a slot view for every slot and, in its tile
// group, the tiles lying on it. What no longer changes is drawn from mesh
// batches (the filled slots, and every slot of a layer below the active
// one; the tiles lying on it), their views hidden. Under the slots lies a
// faux-3D rim: four copies of every slot's depth picture, each a little
// smaller about the layer's centre, rendered once into a cache on the
// active layer.
class DominoLayerObject : public GameObject {
  public:
    // A batch closes once it holds this many units (2 a slot).
    static constexpr int HOLE_BATCH_UNITS = 50;
    static constexpr int RIM_BATCH_UNITS = 100;
    static constexpr int HOLE_UNITS = 2;
    static constexpr double RIM_STEP = 0.012;

    DominoLayerObject(DominoBoardRef gameObject, std::shared_ptr<DominoLayer> layer);

    void display() override {}
    void update() override {}

    // The slot view of the slot model with that id, the last one first;
    // null when the layer has none.
    std::shared_ptr<DominoHoleObject> getHoleByID(int id) const;
    // Adds a built slot view to the layer's slots and to holesLayer.
    void addHole(const std::shared_ptr<DominoHoleObject>& hole);
    const std::vector<std::shared_ptr<DominoHoleObject>>& holes() const { return holes_; }

    // Re-batches the filled slots (every slot with all), then the tiles.
    void doBatch(bool all = false);
    // Builds the rim of `copies` shrinking copies, cached when asked.
    void addBg(int copies, bool cache = true);
    // Renders the rim once into a cached texture.
    void cacheBg();
    // Readies the layer's bonus items to pulse; stopParticles ends their
    // effects once the layer is done.
    void startParticles();
    void stopParticles();
    void unbatchHoles();

    // Logs the clearing of a filter of the layer itself before it goes.
    void dispose() override;

    // The puzzle screen that owns the layer.
    DominoBoardRef gameObject;
    std::shared_ptr<DominoLayer> model;

    SpritePtr imageLayer, holesAndPiecesLayer, bgLayer, holesLayer, _batchedHoles;
    PiecesGroupObjectPtr piecesLayer;

  protected:
    void init() override;
    void destruct() override;

  private:
    void batchHole(MeshBatch& batch, const DominoHoleObject& hole);

    std::vector<std::shared_ptr<DominoHoleObject>> holes_;
};

using DominoLayerObjectPtr = std::shared_ptr<DominoLayerObject>;

}  // namespace zu

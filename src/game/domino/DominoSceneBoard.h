#pragma once

#include <memory>

#include "game/domino/DominoBoard.h"
#include "view/scene/SceneObject.h"

namespace zu {

// The scene's half of DominoBoard, read from the scene view that shows the
// board: its asset store, clocks, pools, pause and effects layer. The
// puzzle screen derives from it, sets its scene and adds the puzzle model
// and the active layer view.
class DominoSceneBoard : public DominoBoard {
  public:
    void setScene(const std::shared_ptr<SceneObject>& scene) { scene_ = scene; }
    std::shared_ptr<SceneObject> scene() const { return scene_.lock(); }

    AssetStorePtr assets() const override;
    AnimatePtr animate() const override;
    AnimatePtr particlesAnimate() const override;
    FilterPoolPtr filters() const override;
    ParticleEffectsPtr particles() const override;
    bool paused() const override;
    std::shared_ptr<DisplayObjectContainer> effectsLayer() const override;

  private:
    std::weak_ptr<SceneObject> scene_;
};

}  // namespace zu

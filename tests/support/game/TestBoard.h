#pragma once

#include <memory>
#include <string>

#include "game/domino/DominoBoard.h"
#include "platform/display/DisplayObject.h"

namespace zu::test {

// A stand-in for the puzzle screen and its scene, for board view tests and
// benchmarks: the built board art and particle configurations, the domino
// scene's filter and particle pools, both clocks, a pause and the puzzle
// model. The sprite itself is the scene view that collected items fly over.
class TestBoard : public Sprite, public DominoBoard {
  public:
    // Loads (once per run) the board atlas and the effects from the built
    // asset tree under buildDir.
    static std::shared_ptr<TestBoard> create(const std::string& buildDir);
    TestBoard() = default;

    AssetStorePtr assets() const override { return assets_; }
    AnimatePtr animate() const override { return animate_; }
    AnimatePtr particlesAnimate() const override { return particlesAnimate_; }
    FilterPoolPtr filters() const override { return filters_; }
    ParticleEffectsPtr particles() const override { return particles_; }
    bool paused() const override { return paused_; }
    std::shared_ptr<DisplayObjectContainer> sceneView() const override;
    std::shared_ptr<DominoGame> puzzleModel() const override { return game; }
    std::shared_ptr<DominoLayerObject> getActiveLayerObject() const override {
        return activeLayer.lock();
    }

    // One frame: the gameplay clock unless paused, the particle clock and
    // the tween library always.
    void step(double seconds = 1.0 / 60);
    // Steps whole frames of 1/60 s for that long.
    void run(double seconds);
    void setPaused(bool p) { paused_ = p; }
    // What a scene's disposal does before its children go: both clocks
    // purged, particles and filter pools cleared, and all of them let go.
    void releaseScene();

    std::shared_ptr<DominoGame> game;
    std::weak_ptr<DominoLayerObject> activeLayer;

  private:
    AssetStorePtr assets_;
    AnimatePtr animate_, particlesAnimate_;
    FilterPoolPtr filters_;
    ParticleEffectsPtr particles_;
    bool paused_ = false;
};

}  // namespace zu::test

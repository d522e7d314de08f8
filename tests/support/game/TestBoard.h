#pragma once

#include <memory>
#include <string>

#include "game/domino/DominoSceneBoard.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/Stage.h"
#include "view/scene/SceneObject.h"

namespace zu::test {

// A stand-in for the puzzle screen, for board view tests and benchmarks: a
// scene view entered on the stage with the board atlas shared into its
// assets (as the app shares its common folders), the domino scene's filter
// and particle pools, the particle registry on the scene's particle clock,
// and the puzzle model. The sprite itself lies in the scene's base layer and
// holds what a test puts on the board; collected items fly in the scene's
// effects layer.
// The stage owns the scene; the board reaches it weakly (scene()).
class TestBoard : public Sprite, public DominoSceneBoard {
  public:
    // Enters the scene on the stage; the built asset tree lies under buildDir.
    static std::shared_ptr<TestBoard> create(const std::shared_ptr<Stage>& stage,
                                             const std::string& buildDir);
    TestBoard() = default;

    std::shared_ptr<DominoGame> puzzleModel() const override { return game; }
    std::shared_ptr<DominoLayerObject> getActiveLayerObject() const override {
        return activeLayer.lock();
    }

    // One frame, as the frame loop runs it: tasks, timers, the tween
    // library, then the stage's enter-frame (the scene's clocks).
    void step(double seconds = 1.0 / 60);
    // Whole frames of 1/60 s for that long.
    void run(double seconds);
    void setPaused(bool p);
    // Lets go of the scene's clocks and pools before its children go: the
    // worst order a view's own disposal may meet.
    void releaseScene();

    std::shared_ptr<DominoGame> game;
    std::weak_ptr<DominoLayerObject> activeLayer;
};

}  // namespace zu::test

#pragma once

#include <memory>
#include <string>

#include "game/lumberjack/LumberjackPlayObject.h"
#include "game/round/MiniGameSceneObject.h"
#include "model/lumberjack/LumberjackScene.h"

namespace zu {

// The lumberjack's screen: its field (LumberjackPlayObject) under the
// lumberjack's top bar, in the round frame. Play begins when the white
// fade-in ends, in a tournament after the countdown; every practice round
// opens with the tutorial. A death stops the round's timer, so the time
// that runs out later cannot end the round a second time, and the frame
// offers more time or shows the result; the time running out does the same.
class LumberjackSceneObject : public MiniGameSceneObject {
  public:
    static constexpr const char* NAME = "lumberjackScene";
    static constexpr const char* TUTORIAL_ANIMATION = "Tutorial_lumberjack";
    static constexpr const char* TUTORIAL_GAME = "lumberjack";
    static constexpr const char* TUTORIAL_CAPTION =
        "Tap left or right from the tree to chop while avoiding branches";
    static constexpr double TUTORIAL_OFFSET_X = -170;
    static constexpr uint32_t TUTORIAL_TOP_COLOR = 0xECCAFF;
    static constexpr uint32_t TUTORIAL_BOTTOM_COLOR = 0xFF9471;

    using MiniGameSceneObject::MiniGameSceneObject;

    std::shared_ptr<LumberjackScene> myModel() const { return modelAs<LumberjackScene>(); }
    void revive() override;

    // The field, with the tree, the lumberjack and their state.
    const LumberjackPlayObjectPtr& play() const { return _play; }

  protected:
    void construct() override;
    void onObjectAddedToStage(Event& event) override;
    void destruct() override;
    void startPlay() override;

  private:
    void onDeath();
    void onTimeUp();
    void queueTutorial();

    LumberjackPlayObjectPtr _play;
};

}  // namespace zu

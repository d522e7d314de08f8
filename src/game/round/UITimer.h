#pragma once

#include <functional>
#include <memory>

#include "base/time/Tween.h"
#include "game/round/UIFrameCounter.h"
#include "model/core/Timeout.h"
#include "view/mesh/RadialImage.h"
#include "view/widgets/UIImage.h"
#include "view/widgets/UILabel.h"

namespace zu {

class SceneObject;

// The round timer: the seconds left over a ring of the time gone by, on the
// round's countdown "timeout_level_timeout". It counts by frame time, only
// in a tournament round, only while on the stage and only while the scene is
// not paused; the last five seconds tick and shine. When the time is up the
// finish callback (the game's round-end handler) runs.
//
// The table outlives the scene: every timer rewinds it to its own round time
// when it is made, and what else changes the time (an extension's reward, a
// penalty) shows here as a change of the table.
class UITimer : public UIFrameCounter {
  public:
    using Callback = std::function<void()>;
    static constexpr const char* NAME = "level_timeout";
    static constexpr double RING_SECONDS = 1;

    UITimer(const std::shared_ptr<SceneObject>& scene, Callback onFinished, int seconds = 60);

    // Sets the countdown running with the finish callback.
    void start();

    // 0 until the table first changes, then the time left at that change.
    int startTime = 0;

    const UILabelPtr& counter() const { return _counter; }
    const RadialImagePtr& wedge() const { return _wedge; }

    void onModelMessage(GameEvent& event) override;

  protected:
    void init() override;
    void destruct() override;
    // Only while the scene is not paused, too.
    bool counts() const override;

  private:
    void showTime();

    AssetStorePtr _assets;
    Callback _onFinished;
    int _seconds;
    UIImagePtr _background;
    RadialImagePtr _wedge;
    UILabelPtr _counter;
    TweenPtr _ringTween;
};

using UITimerPtr = std::shared_ptr<UITimer>;

}  // namespace zu

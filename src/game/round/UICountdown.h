#pragma once

#include <functional>
#include <memory>

#include "game/round/UIFrameCounter.h"
#include "platform/display/Quad.h"
#include "view/widgets/UILabel.h"

namespace zu {

class SceneObject;

// "3, 2, 1" over a dimmed stage before a tournament round. It is laid over
// the scene directly, not queued, and pauses the scene itself from the
// moment it reaches the stage; its dim takes every touch meanwhile. It fades
// in over 0.5 s, counts three seconds by frame time (paused scene or not),
// then calls its finish function, resumes the scene unless a dialog or an
// overlay is showing over it, and goes.
class UICountdown : public UIFrameCounter {
  public:
    using Callback = std::function<void()>;
    static constexpr const char* NAME = "level_countdown";
    static constexpr int SECONDS = 3;
    static constexpr double FADE_SECONDS = 0.5;

    UICountdown(const std::shared_ptr<SceneObject>& scene, Callback onFinished);

    void start();
    const UILabelPtr& counter() const { return _counter; }

    void onModelMessage(GameEvent& event) override;

  protected:
    void init() override;
    void onObjectAddedToStage(Event& event) override;
    void onObjectRemovedFromStage(Event& event) override;

  private:
    void finish();

    Callback _onFinished;
    QuadPtr _dim;
    UILabelPtr _counter;
    bool _appeared = false;
};

using UICountdownPtr = std::shared_ptr<UICountdown>;

}  // namespace zu

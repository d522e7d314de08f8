#pragma once

#include <memory>
#include <string>

#include "model/core/Timeout.h"
#include "view/widgets/UIObject.h"

namespace zu {

class SceneObject;

// A widget over a countdown that it advances by the frame time itself, for
// as long as it is on the stage and counts() allows: the round timer and the
// pre-round countdown. Both count in a tournament round only.
class UIFrameCounter : public UIObject {
  public:
    UIFrameCounter(std::string name, const std::shared_ptr<SceneObject>& scene);

    // The countdown; it hides the view's plain model on purpose.
    std::shared_ptr<Timeout> model() const { return modelAs<Timeout>(); }

  protected:
    // Connects a fresh, unsaved countdown of that name and rewinds it.
    void makeCountdown(const std::string& name, int seconds);
    // Whether this frame counts; the base counts in a tournament round.
    virtual bool counts() const;
    void onObjectAddedToStage(Event& event) override;
    void onObjectRemovedFromStage(Event& event) override;
    void destruct() override;

    std::weak_ptr<SceneObject> _scene;

  private:
    void stopCounting();

    ListenerId _frameListener = 0;
};

}  // namespace zu

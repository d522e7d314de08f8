#pragma once

#include <functional>
#include <memory>
#include <string>

#include "base/time/Tween.h"
#include "model/hiddenObject/HOItem.h"
#include "view/widgets/UIImage.h"

namespace zu {

class SceneObject;

// The picture of one hidden-object item, in the room and in the bottom
// bar's slots alike, and the jump that carries a find off into the player's
// inventory.
//
// The jump runs on the scene's gameplay clock, so it freezes under a popup.
// The item reaches the inventory exactly once: when the jump ends, or, when
// the view is torn down in mid-jump (the room changes, the scene is left),
// then.
class HOItemObject : public UIImage {
  public:
    using Callback = std::function<void()>;

    static constexpr const char* TRAIL_POOL = "fairydust";
    static constexpr double JUMP_X = 200;
    static constexpr double JUMP_Y = -300;
    static constexpr double RISE_SECONDS = 1.3;
    static constexpr double DRIFT_SECONDS = 1.8;

    HOItemObject(const std::shared_ptr<SceneObject>& scene, HOItemPtr item);

    HOItemPtr item() const { return _item; }

    // A find the player made jumps off and is collected at the end of the
    // jump; any other is collected at once. onFinished runs after the item
    // has gone into the inventory.
    void collectEffect(Callback onFinished, bool playerInitiated);
    // Rises to targetY and back (on the "jump" curve) while drifting to
    // targetX and fading out, with a trail of sparkles following it.
    void sparkleJump(double targetX, double targetY, double alphaTarget = 0,
                     Callback onFinished = {}, const std::string& yTransition = "jump");
    // Collects a find whose jump is still running and drops the jump.
    void stopParticles();
    // Centres the picture's container on its own pivot, leaving the picture
    // where it is.
    void addParticles();

    bool jumping() const { return _jumpX != nullptr; }

    // Items tell their views nothing worth acting on.
    void onModelMessage(GameEvent&) override {}

  protected:
    void init() override;
    void destruct() override;

  private:
    std::weak_ptr<SceneObject> _scene;
    HOItemPtr _item;
    TweenPtr _jumpX;
};

using HOItemObjectPtr = std::shared_ptr<HOItemObject>;

}  // namespace zu

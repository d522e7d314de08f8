#pragma once

#include <functional>
#include <memory>
#include <string>

#include "base/time/Tween.h"
#include "model/core/GameItem.h"
#include "platform/runtime/ParticleSystem.h"
#include "view/widgets/UIImage.h"

namespace zu {

class SceneObject;

// The view of a collectable item: its picture, a fairy sparkle and a pulse
// while it waits to be found, and the jump that carries it off when it is
// collected, which puts it into the inventory at its end.
//
// The sparkle and the jump run on the scene's gameplay clock, so they stand
// still under a popup. An item whose jump is cut short (the view is torn
// down mid-flight) is put into the inventory then, exactly once.
class GameItemObject : public UIImage {
  public:
    using Callback = std::function<void()>;

    static constexpr const char* SPARKLE_POOL = "fairies";
    static constexpr const char* TRAIL_POOL = "fairydust";
    static constexpr double PULSE_GROWTH = 0.1;
    static constexpr double PULSE_SECONDS = 0.5;
    static constexpr double PULSE_PAUSE = 2;
    static constexpr double JUMP_X = 200, JUMP_Y = -300;
    static constexpr double RISE_SECONDS = 1.3;
    static constexpr double DRIFT_SECONDS = 1.8;
    static constexpr double FADE_SECONDS = 1.8;

    GameItemObject(const std::shared_ptr<SceneObject>& scene, GameItemPtr item);

    GameItemPtr item() const { return modelAs<GameItem>(); }

    void addParticles();
    // The player's find jumps off (and reaches the inventory); any other
    // fades out where it is. onFinished runs at the end of either.
    void collectEffect(Callback onFinished, bool playerInitiated);
    void sparkleJump(double targetX, double targetY, double targetAlpha = 0,
                     Callback onFinished = {}, const std::string& verticalTransition = "jump");
    // The jump of a reward shown over a popup: on the tween library, adding
    // nothing to the inventory.
    void UICollectEffect(Callback onFinished);
    void stopParticles();

    bool jumping() const { return _jumpX != nullptr; }
    const ParticleSystemPtr& sparkle() const { return _sparkle; }

    // Whether the end of a jump puts the item into the inventory.
    bool _addToInventory = true;

    // Items send their views nothing: any message is a programming error,
    // "Unrecognized message: <id>".
    void onModelMessage(GameEvent& event) override;

  protected:
    void init() override;
    void destruct() override;

  private:
    ParticleSystemPtr startTrail(const std::shared_ptr<DisplayObjectContainer>& in);

    std::weak_ptr<SceneObject> _scene;
    GameItemPtr _item;
    ParticleSystemPtr _sparkle;
    TweenPtr _pulse;
    TweenPtr _jumpX;
};

using GameItemObjectPtr = std::shared_ptr<GameItemObject>;

}  // namespace zu

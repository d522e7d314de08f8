#pragma once

#include <memory>

#include "game/round/GameSceneObject.h"
#include "model/core/MyPlayer.h"

namespace zu {

// What the stack tower's and the lumberjack's screens share in the round
// frame: they fade through white whatever the colour, log the round's start,
// play their sounds at the player's volume and their particles on the
// particles clock, lay their field under the top bar, and begin play when
// the fade-in ends, in a tournament after the countdown with the round's
// timer.
class MiniGameSceneObject : public GameSceneObject {
  public:
    using GameSceneObject::GameSceneObject;

    void fadeIn(uint32_t color = WHITE, Callback callback = {}) override;
    void fadeOut(uint32_t color = WHITE, Callback callback = {}) override;

    std::shared_ptr<MyPlayer> player;

  protected:
    // The base's steps on reaching the stage; true the first time only,
    // when the screen is to be built.
    bool enterStage(Event& event);
    // Lays the field under the top bar, fades in and puts both queues on top.
    void showField(const std::shared_ptr<DisplayObject>& field);
    // Play begins: the field takes taps from here on.
    virtual void startPlay() = 0;

  private:
    void beginPlay();
    bool _built = false;
};

}  // namespace zu

#pragma once

#include <memory>
#include <string>

#include "game/round/MiniGameSceneObject.h"
#include "game/tower/TowerPlayObject.h"
#include "model/tower/TowerScene.h"
#include "model/tower/TowerStack.h"

namespace zu {

// The stack tower's screen: its field (TowerPlayObject) under the tower's
// top bar, in the round frame. Play begins when the white fade-in ends, in
// a tournament after the countdown; a miss stops the round's timer, and
// once the field has scrolled back down the frame offers more time or shows
// the result; the time running out does the same after a longer scroll. A
// revive puts the tower back in order and play goes on.
class TowerSceneObject : public MiniGameSceneObject {
  public:
    static constexpr const char* NAME = "towerScene";
    static constexpr double WALL_WIDTH = TowerStack::WALL_WIDTH;
    static constexpr double WALL_HEIGHT = TowerStack::WALL_HEIGHT;

    using MiniGameSceneObject::MiniGameSceneObject;

    std::shared_ptr<TowerScene> myModel() const { return modelAs<TowerScene>(); }
    void revive() override;

    // The field, with the tower, its state and its layers.
    const TowerPlayObjectPtr& play() const { return _play; }

  protected:
    void construct() override;
    void onObjectAddedToStage(Event& event) override;
    void destruct() override;
    void startPlay() override;

  private:
    void onMiss();
    void onTimeUp();

    TowerPlayObjectPtr _play;
};

}  // namespace zu

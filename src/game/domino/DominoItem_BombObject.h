#pragma once

#include <memory>

#include "game/domino/DominoItemObject.h"
#include "view/mesh/RadialImage.h"
#include "view/widgets/UIObject.h"

namespace zu {

class DominoItem_Bomb;

// A timed bonus: a disc sweeps round as its time runs out. Surrounded in
// time it drains and grants its reward; run out, it fades, explodes and
// costs a life. Its countdown is ticked by the frame, skipping paused ones.
class DominoItem_BombObject : public DominoItemObject {
  public:
    static constexpr double DRAIN_SECONDS = 2;
    static constexpr double EXPIRE_FADE_SECONDS = 1;
    static constexpr double TICK_SECONDS = 1;
    static constexpr double EXPLOSION_SECONDS = 0.3;

    DominoItem_BombObject(DominoBoardRef scene, std::shared_ptr<DominoItem> item);

    // Ticks the bomb's countdown on every frame that the scene is not paused.
    void start();
    bool ticking() const { return frameListener_ != 0; }

    void addParticles() override;
    void collectEffect(Callback onFinished, bool playerInitiated) override;
    // A bomb keeps its alpha locked or not.
    void updateLocked() override {}
    void onModelMessage(GameEvent& event) override;

    std::shared_ptr<DominoItem_Bomb> myModel() const;

    RadialImagePtr _overlay;
    UIObjectPtr _overlayContainer;

  protected:
    void init() override;
    void destruct() override;

  private:
    void stopTicking();
    void explode();
    TweenPtr ratioTween(double end, double seconds, const std::string& transition);

    ListenerId frameListener_ = 0;
    TweenPtr ratioTween_;
};

}  // namespace zu

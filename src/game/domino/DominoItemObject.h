#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/domino/DominoBoard.h"
#include "view/widgets/UIImage.h"

namespace zu {

class DominoItem;

// The view of a bonus item lying on an empty slot: its empty art on a round
// background, and over it the tinted full art, revealed from the bottom up
// as the slot's neighbours fill. It pulses once it can be taken and plays a
// collect effect when the model gives it up. The subclasses differ in what
// collecting grants and in how the effect ends.
class DominoItemObject : public UIImage {
  public:
    using Callback = std::function<void()>;

    static constexpr double LOCKED_ALPHA = 0.8;
    static constexpr double PULSE_GROWTH = 0.1;
    static constexpr double PULSE_SECONDS = 0.5;
    static constexpr double PULSE_PAUSE = 2;
    static constexpr double JUMP_X = 200;
    static constexpr double JUMP_Y = -300;
    static constexpr double JUMP_UP_SECONDS = 1.3;
    static constexpr double JUMP_SECONDS = 1.8;
    static constexpr double FADE_SECONDS = 1.8;

    DominoItemObject(DominoBoardRef scene, std::shared_ptr<DominoItem> item);

    const std::shared_ptr<DominoItem>& item() const { return item_; }

    // Re-centres the art's container so that it pulses about its middle.
    virtual void addParticles();
    // Plays the collect effect and calls onFinished at its end.
    virtual void collectEffect(Callback onFinished, bool playerInitiated);
    // Rises and falls (with the default curve) on the way to the target,
    // trailing sparkles; the inventory gets the item at the end.
    void sparkleJump(double targetX, double targetY, double alphaTarget = 0,
                     Callback onFinished = nullptr, const std::string& yTransition = Animate::JUMP);
    // Ends what the view still runs; an item still jumping goes to the
    // inventory at once, so it is never lost.
    virtual void stopParticles();
    virtual void updateLocked();
    // The collect effect of an item shown in the interface, on the tween
    // library.
    void UICollectEffect(Callback onFinished);

    void onModelMessage(GameEvent& event) override;

    bool jumping() const { return _jumpTweenX != nullptr; }
    bool pulsing() const { return _pulseTween != nullptr; }

    UIImagePtr _bg;
    UIImagePtr fullImage;

  protected:
    void init() override;
    void destruct() override;
    // The fade of an item the player did not collect.
    void fadeAway(Callback then);
    void startPulse();
    // The inventory gets the item at most once, whichever way its effect ends.
    void addToInventoryOnce();
    AnimatePtr gameplayClock() const;

    DominoBoardRef _scene;
    std::shared_ptr<DominoItem> item_;
    bool _addToInventory = true;
    TweenPtr _pulseTween;
    TweenPtr _jumpTweenX;
    std::vector<TweenPtr> _jumpTweens;
    bool _inInventory = false;
};

using DominoItemObjectPtr = std::shared_ptr<DominoItemObject>;

}  // namespace zu

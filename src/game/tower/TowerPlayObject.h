#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "base/time/Juggler.h"
#include "base/time/Tween.h"
#include "game/tower/TowerWallObject.h"
#include "model/tower/TowerStack.h"
#include "platform/display/Quad.h"
#include "view/core/GameObject.h"
#include "view/widgets/UIObject.h"

namespace zu {

class SceneObject;
class TouchEvent;

// The stack tower's field: the sky, the clouds, the ground with its
// decoration, the tower and the rating toasts, with the sweep of the block
// in play, the taps that drop it, the cut overhangs, the scrolls and the
// revive. The rules are TowerStack's; this view moves what they say. The
// scene around it (the round frame) hears of a miss and of the end of the
// scrolls that end a round through the handlers.
//
// Which clock runs what matters under a popup: the sweep, the scrolls of a
// miss, a time-up and a revive, the falling pieces and the regrowth use the
// tween library's clock and run on; the next-block delay, the upward scroll,
// the cloud moves and the lighting-up wait with the gameplay clock; the
// toasts use the particles clock.
class TowerPlayObject : public GameObject {
  public:
    using Callback = std::function<void()>;
    struct Handlers {
        // A tap missed the block below: play is over for now.
        Callback onMiss;
        // The field has scrolled back down after a miss or a time-up.
        Callback onMissScrolled;
        Callback onTimeUpScrolled;
    };

    static constexpr const char* ATLAS = "game_tower";
    static constexpr double GROUND_HEIGHT = 100;
    static constexpr uint32_t GROUND_COLOR = 0x853A3E;
    static constexpr int CLOUDS = 10;
    static constexpr double CLOUD_DRIFT = 35;
    static constexpr double NEXT_WALL_DELAY = 0.5;
    static constexpr double SCROLL_UP_SECONDS = 0.5;
    static constexpr double MISS_SCROLL_SECONDS = 2;
    static constexpr double TIME_UP_SCROLL_SECONDS = 3;
    static constexpr double REVIVE_SCROLL_SECONDS = 1;
    static constexpr const char* TAP_SOUND = "click_pop";
    static constexpr const char* RATING_SOUND = "result_star";

    TowerPlayObject(const std::shared_ptr<SceneObject>& scene, Handlers handlers);

    // Play begins: the first block sweeps to the right.
    void startPlay();
    // The round's time is up: the block stops, the next one never comes,
    // and the field scrolls back down to the ground.
    void timeUp();
    // A time extension was taken: the top blocks regrow, the field scrolls
    // back up and a whole block starts above them.
    void revive();

    void addWall();
    void moveRight();
    void moveLeft();
    void nextWall();
    void scrollUp(Callback callback);
    void optimizeStack();
    // Stops the leg and sweeps the top block leftwards.
    void moveTopWall();

    TowerStack::State state() const { return _play.state(); }
    const TowerStack& play() const { return _play; }
    double newCutLeft() const { return _play.newCutLeft(); }
    double newCutRight() const { return _play.newCutRight(); }
    double moreSpeed() const { return _play.moreSpeed(); }

    std::vector<TowerWallObjectPtr> stack;
    TowerWallObjectPtr lastWall;
    TweenPtr wallTween;
    DelayedCallPtr newWallTimeout;
    TweenPtr scrollTween;
    double beforeDeathScrollY = 0;
    double beforeDeathCloudY = 0;
    UIObjectPtr bgContainer, cloudsObject, gameField, toastContainer;
    UIObjectPtr stackObject;
    QuadPtr tempQuad;

  protected:
    void init() override;
    void destruct() override;

  private:
    void onTouch(Event& event);
    void tap();
    void miss();
    void showRating(TowerStack::Rating rating);
    TowerWallObjectPtr addWallView();
    // The block the rules just added, sweeping from the end it starts at.
    void sweepNewWall(bool fromRight);
    void sweepTo(double x, bool thenLeft);
    void stopLeg();
    void dropNextWall();
    void rememberScroll();
    // Tweens the field's y on the tween library's clock, hiding and
    // showing blocks at every step.
    void scrollFieldTo(double y, double seconds, Callback onComplete);
    void addDecoration(const char* texture, double x, double groundTop);

    std::weak_ptr<SceneObject> _scene;
    Handlers _handlers;
    TowerStack _play;
    // The moves of an upward scroll under way, which a time-up ends at once:
    // the field's own scroll down must not meet one still running.
    std::vector<TweenPtr> _scrollUp;
    double _stageWidth = 0, _stageHeight = 0;
    ListenerId _touchListener = 0;
};

using TowerPlayObjectPtr = std::shared_ptr<TowerPlayObject>;

}  // namespace zu

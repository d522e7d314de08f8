#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/time/Tween.h"
#include "platform/display/Geometry.h"
#include "view/core/GameObject.h"

namespace zu {

class TransformGesture;
class TapGesture;
enum class GesturePhase;

// A container that lets the player move and magnify a large view: a drag
// pans it within the pan bounds and flings on when it ends while moving; a
// pinch, a double tap or a wheel step zooms between exactly two levels, the
// home transform (recorded by setPanBounds) and stage scale 1 about the
// touch point. Zoom and fling run on the tween library's ticker, so they
// also move while the scene is paused.
//
// Transforms are read relative to the stage and written back as the
// container's own, so its parent must sit unmoved, unscaled and unturned on
// the stage; and the content's top-left corner must lie at the container's
// origin, since the content's extent follows the transform's translation
// between measurements.
class ZoomAndPan : public GameObject {
  public:
    static constexpr double MAX_SCALE = 1;
    static constexpr double ZOOM_SECONDS = 0.2;
    static constexpr double FLING_SECONDS = 1;
    static constexpr double FLING_MAX_SPEED = 400;  // units per second
    static constexpr double FLING_REACH = 7;        // units flung per unit of speed
    // The scale changes a double tap and a wheel step stand for.
    static constexpr double ZOOM_IN_STEP = 1.1;
    static constexpr double ZOOM_OUT_STEP = 0.9;
    static constexpr int ZOOM_TAPS = 2;
    static constexpr double ZOOM_TAP_DELAY_MS = 300;

    ZoomAndPan();

    // Stores the pan bounds (stage space), measures the content's extent and
    // records the home transform.
    void setPanBounds(const Rectangle& bounds);
    // Tweens back to the home transform over `seconds`, then calls back.
    void zoomToOrigin(double seconds = ZOOM_SECONDS, std::function<void()> callback = {});

    // One zoom-and-pan step: offset, scale change and location in window
    // pixels, as the gestures report them.
    void zoomAndPanStep(double dx, double dy, double scale, Point location);
    // Limits an offset so the content keeps covering the pan bounds; gives the
    // axis clamped last ("x", "y", or "" for none).
    std::string clampOffset(double& dx, double& dy) const;

    bool zoomedIn = false;

    bool hasPanBounds() const { return hasPanBounds_; }
    const Rectangle& panBounds() const { return panBounds_; }
    const Rectangle& currentBounds() const { return currentBounds_; }
    const Matrix& homeTransform() const { return home_; }
    bool isZooming() const;
    bool isFlinging() const;
    bool isGestureRunning() const { return gestureRunning_; }

    // While a gesture runs the content hears no new touches: they land on the
    // container itself, where the gestures still hear them (a second finger
    // may yet turn a drag into a pinch).
    DisplayObject* hitTest(Point local) override;

  protected:
    void init() override;
    void destruct() override;

  private:
    void onTransform(TransformGesture& gesture, GesturePhase phase);
    void onGestureEnded();
    void startZoom(const Matrix& target, double seconds);
    void startFling(double speed);
    void stopFling();
    void applyTransform(const Matrix& m);
    void measureBounds();

    std::shared_ptr<TransformGesture> transformGesture_;
    std::shared_ptr<TapGesture> tapGesture_;
    uint64_t wheelListener_ = 0;

    bool hasPanBounds_ = false;
    Rectangle panBounds_, currentBounds_;
    Matrix home_;
    // The transform the running zoom and fling tweens write.
    Matrix zoomMatrix_;
    Matrix flingApplied_;
    Point flingTweened_, flingPrevious_;
    bool flingStopX_ = false, flingStopY_ = false;
    TweenPtr zoomTween_, flingTween_;
    // Callbacks of zoomToOrigin calls whose tween has not ended yet; one
    // replaced by a later call still runs when the later one ends.
    std::vector<std::function<void()>> zoomCallbacks_;

    Point lastOffset_, stepStart_;
    bool gestureRunning_ = false;
    double gestureStartMs_ = 0;
};

using ZoomAndPanPtr = std::shared_ptr<ZoomAndPan>;

}  // namespace zu

/*
 * Pans and zooms a container by transform gestures, taps and the mouse wheel. All three end in
 * zoomAndPanStep, which either moves the container at once or starts a tween to MAX_SCALE or back
 * to home_; the end of a transform gesture may start a fling. Pan, zoom and fling write the same
 * matrix, so they must not overlap: a step stops a fling and is dropped during a zoom, and
 * zoomToOrigin stops both. Call setPanBounds while the container lies where it should return to,
 * as that records home_.
 */
#include "view/zoom/ZoomAndPan.h"

#include <cmath>

#include "base/time/Clock.h"
#include "base/time/Tweener.h"
#include "platform/runtime/Gestures.h"
#include "platform/runtime/NativeStage.h"

namespace zu {

namespace {

// Gestures and the wheel report window pixels; the window may show the
// stage scaled and, on a wide screen, off to the side, so they go back
// through the inverse of the stage-to-window mapping.
Matrix windowToStage() {
    // If the window shows the stage at scale 2 and shifted by 100, a window x of 300 becomes (300
    // - 100) / 2 = 100.
    return NativeStage::instance().stageToWindow().inverted();
}

double horizontalScale(const Matrix& m) {
    // The length of the transformed x axis, so a rotation does not change the result: a = 0, b = 2
    // still gives 2.
    return std::hypot(m.a, m.b);
}

Matrix translated(Matrix m, double dx, double dy) {
    m.tx += dx;
    m.ty += dy;
    return m;
}

// m scaled by k about the stage point p, so p stays where it is.
Matrix scaledAbout(const Matrix& m, double k, Point p) {
    // With k = 2 and p.x = 100 the shift is -100: x = 100 maps to 200 - 100 = 100, and x = 150 to
    // 200.
    Matrix s{k, 0, 0, k, p.x - k * p.x, p.y - k * p.y};
    return m.then(s);
}

bool running(const TweenPtr& t) {
    // A tween purged from the ticker (the app-wide kill of a scene change)
    // never reports its end; it counts as stopped.
    return t && !t->isComplete() && Tweener::ticker().contains(t.get());
}

}  // namespace

ZoomAndPan::ZoomAndPan() : GameObject("ZoomAndPan") {}

void ZoomAndPan::init() {
    GameObject::init();
    auto self = sharedAs<DisplayObject>();
    // The container owns its gestures, and a shared pointer in their handlers would close a cycle
    // and keep it alive.
    std::weak_ptr<ZoomAndPan> weak = sharedAs<ZoomAndPan>();
    transformGesture_ = TransformGesture::create(self);
    transformGesture_->setHandler([weak](TransformGesture& g, GesturePhase phase) {
        if (auto z = weak.lock(); z && !z->isDisposed()) z->onTransform(g, phase);
    });
    tapGesture_ = TapGesture::create(self, ZOOM_TAPS, ZOOM_TAP_DELAY_MS);
    tapGesture_->setHandler([weak](TapGesture& g) {
        auto z = weak.lock();
        if (!z || z->isDisposed()) return;
        z->zoomAndPanStep(0, 0, z->zoomedIn ? ZOOM_OUT_STEP : ZOOM_IN_STEP, g.location());
    });
    // The listener sits on the stage, not on the container, so destruct has to remove it by this
    // id.
    wheelListener_ = NativeStage::instance().addEventListener(
        MouseWheelEvent::MOUSE_WHEEL,
        [weak](Event& e) {
            auto z = weak.lock();
            if (!z || z->isDisposed()) return;
            auto& wheel = static_cast<MouseWheelEvent&>(e);
            z->zoomAndPanStep(0, 0, wheel.delta() > 0 ? ZOOM_IN_STEP : ZOOM_OUT_STEP,
                              {wheel.x(), wheel.y()});
        },
        weak);
}

void ZoomAndPan::destruct() {
    if (transformGesture_) transformGesture_->dispose();
    if (tapGesture_) tapGesture_->dispose();
    NativeStage::instance().removeEventListener(MouseWheelEvent::MOUSE_WHEEL, wheelListener_);
    wheelListener_ = 0;
    // Nothing may write the transform of a disposed container, nor call back.
    if (zoomTween_) zoomTween_->kill();
    if (flingTween_) flingTween_->kill();
    zoomTween_.reset();
    flingTween_.reset();
    zoomCallbacks_.clear();
    GameObject::destruct();
}

bool ZoomAndPan::isZooming() const {
    return running(zoomTween_);
}

bool ZoomAndPan::isFlinging() const {
    return running(flingTween_);
}

DisplayObject* ZoomAndPan::hitTest(Point local) {
    DisplayObject* hit = GameObject::hitTest(local);
    // While a gesture runs, a hit on a child goes to the container instead, so dragging across a
    // child does not touch it. A miss stays a miss.
    return hit && gestureRunning_ ? this : hit;
}

void ZoomAndPan::setPanBounds(const Rectangle& bounds) {
    panBounds_ = bounds;
    hasPanBounds_ = true;
    measureBounds();
    home_ = getTransformationMatrix(nullptr);
}

void ZoomAndPan::measureBounds() {
    // Width and height hold until the next measuring; pans and flings refresh only x and y, which
    // they take from the matrix's translation. That equals the left and top edges when the content
    // begins at the container's local origin.
    currentBounds_ = getVisibleBounds(nullptr);
}

void ZoomAndPan::applyTransform(const Matrix& m) {
    setTransformationMatrix(m);
}

// Shortens an offset so that an edge of the content stops at the matching edge of the pan bounds.
// With bounds from 0 to 800 and content from -100 to 900, a dx of -150 becomes -100 and a dx of
// 150 becomes 100. The result names the axis held back, or is empty; when both are, it is "y".
std::string ZoomAndPan::clampOffset(double& dx, double& dy) const {
    if (!hasPanBounds_) return "";
    const Rectangle& p = panBounds_;
    const Rectangle& b = currentBounds_;
    std::string axis;
    if (dx < 0 && b.right() + dx < p.right()) {
        dx = p.right() - b.right();
        axis = "x";
    }
    if (dx > 0 && b.x + dx > p.x) {
        dx = p.x - b.x;
        axis = "x";
    }
    if (dy < 0 && b.bottom() + dy < p.bottom()) {
        dy = p.bottom() - b.bottom();
        axis = "y";
    }
    if (dy > 0 && b.y + dy > p.y) {
        dy = p.y - b.y;
        axis = "y";
    }
    return axis;
}

void ZoomAndPan::zoomAndPanStep(double dx, double dy, double scale, Point location) {
    stopFling();
    Matrix m = getTransformationMatrix(nullptr);
    Matrix toStage = windowToStage();
    Point at = toStage.transform(location);
    // An offset is a distance, not a point, so only the matrix's linear part applies: at window
    // scale 2, 20 pixels become 10, whatever the window's shift.
    double sx = toStage.a * dx + toStage.c * dy;
    double sy = toStage.b * dx + toStage.d * dy;
    // Kept before clamping, as the direction for a fling.
    lastOffset_ = {sx, sy};
    // The running zoom would overwrite any move made here.
    if (isZooming()) return;
    // Only a scale of exactly 1 pans. Any other value picks a direction, not an amount: 1.01 and 3
    // both zoom to MAX_SCALE.
    if (scale == 1) {
        currentBounds_.x = m.tx;
        currentBounds_.y = m.ty;
        clampOffset(sx, sy);
        applyTransform(translated(m, sx, sy));
        return;
    }
    if (scale > 1) {
        zoomedIn = true;
        // Dividing by the present scale makes the result land on MAX_SCALE wherever it starts; a
        // container already there gets a factor of 1.
        startZoom(scaledAbout(m, MAX_SCALE / horizontalScale(m), at), ZOOM_SECONDS);
    } else {
        zoomedIn = false;
        startZoom(home_, ZOOM_SECONDS);
    }
}

void ZoomAndPan::startZoom(const Matrix& target, double seconds) {
    // A working copy: the tween changes this, and onUpdate writes it to the container as a whole,
    // so no half-changed matrix is applied.
    zoomMatrix_ = getTransformationMatrix(nullptr);
    std::weak_ptr<ZoomAndPan> weak = sharedAs<ZoomAndPan>();
    auto tween = Tweener::to(weak, seconds);
    // The tween holds the container weakly and stops once it is gone, so
    // these references to members never outlive it.
    double* parts[] = {&zoomMatrix_.a, &zoomMatrix_.b,  &zoomMatrix_.c,
                       &zoomMatrix_.d, &zoomMatrix_.tx, &zoomMatrix_.ty};
    const double ends[] = {target.a, target.b, target.c, target.d, target.tx, target.ty};
    for (int i = 0; i < 6; ++i) {
        double* part = parts[i];
        tween->animate([part] { return *part; }, [part](double v) { *part = v; }, ends[i]);
    }
    tween->onUpdate([weak] {
        auto z = weak.lock();
        if (!z || z->isDisposed()) return;
        z->applyTransform(z->zoomMatrix_);
        z->currentBounds_.x = z->zoomMatrix_.tx;
        z->currentBounds_.y = z->zoomMatrix_.ty;
    });
    tween->onComplete([weak] {
        auto z = weak.lock();
        if (!z || z->isDisposed()) return;
        // The zoom changed the content's size, which the updates above did not follow.
        z->measureBounds();
        // Reset before the callbacks run, so they see no zoom under way and one they start is not
        // dropped here.
        z->zoomTween_.reset();
        // Taken out of the member first: a callback that calls zoomToOrigin queues for the next
        // zoom and does not disturb this loop.
        auto callbacks = std::move(z->zoomCallbacks_);
        z->zoomCallbacks_.clear();
        for (auto& callback : callbacks)
            if (callback) callback();
    });
    zoomTween_ = tween;
}

void ZoomAndPan::zoomToOrigin(double seconds, std::function<void()> callback) {
    // A fling or an earlier zoom left running would go on writing the
    // transform after this one has arrived, and the container would not end
    // at home; a replaced zoom's callback still runs when this one ends.
    stopFling();
    if (zoomTween_) zoomTween_->kill();
    zoomTween_.reset();
    zoomedIn = false;
    if (callback) zoomCallbacks_.push_back(std::move(callback));
    startZoom(home_, seconds);
}

void ZoomAndPan::onTransform(TransformGesture& gesture, GesturePhase phase) {
    if (phase == GesturePhase::Ended) {
        onGestureEnded();
        return;
    }
    if (!gestureRunning_) {
        gestureRunning_ = true;
        gestureStartMs_ = WallClock::current().nowMs();
    }
    // Taken before the step, so that onGestureEnded can measure how far the last step moved the
    // container.
    stepStart_ = {x(), y()};
    zoomAndPanStep(gesture.offsetX(), gesture.offsetY(), gesture.scale(), gesture.location());
}

void ZoomAndPan::onGestureEnded() {
    double duration = std::floor(WallClock::current().nowMs() - gestureStartMs_);
    gestureRunning_ = false;
    gestureStartMs_ = 0;
    if (isZooming()) return;
    // The distance is the last step's alone, the duration the whole gesture's.
    double moved = std::hypot(x() - stepStart_.x, y() - stepStart_.y);
    // A last step of 30 in a gesture of 200 ms gives 150 per second, up to FLING_MAX_SPEED. The
    // distance is that of the clamped container, so pushing against a limit gives 0. A duration of
    // 0 is kept out of the division.
    double speed = duration > 0 ? std::min(FLING_MAX_SPEED, 1000 * moved / duration)
                                : (moved > 0 ? FLING_MAX_SPEED : 0);
    // startFling divides by the length of this offset, so it must not be zero.
    if (lastOffset_.x == 0 && lastOffset_.y == 0) return;
    startFling(speed);
}

void ZoomAndPan::startFling(double speed) {
    stopFling();
    double length = std::hypot(lastOffset_.x, lastOffset_.y);
    // Dividing by the length leaves only the direction: an offset of (3, 4) has length 5, so x
    // travels 3/5 and y 4/5 of speed * FLING_REACH.
    double reach = speed * FLING_REACH / length;
    flingApplied_ = getTransformationMatrix(nullptr);
    // The tween moves flingTweened_, and each update applies only its difference from
    // flingPrevious_, clamped, to flingApplied_. Distance cut off at a limit is thus dropped and
    // not made up later.
    flingTweened_ = flingPrevious_ = {flingApplied_.tx, flingApplied_.ty};
    flingStopX_ = flingStopY_ = false;
    std::weak_ptr<ZoomAndPan> weak = sharedAs<ZoomAndPan>();
    auto tween = Tweener::to(weak, FLING_SECONDS);
    // An axis that reached its limit stops there; the other runs on.
    tween->animate([this] { return flingTweened_.x; },
                   [this](double v) {
                       if (!flingStopX_) flingTweened_.x = v;
                   },
                   flingTweened_.x + lastOffset_.x * reach);
    tween->animate([this] { return flingTweened_.y; },
                   [this](double v) {
                       if (!flingStopY_) flingTweened_.y = v;
                   },
                   flingTweened_.y + lastOffset_.y * reach);
    tween->onUpdate([weak] {
        auto z = weak.lock();
        if (!z || z->isDisposed()) return;
        double dx = z->flingTweened_.x - z->flingPrevious_.x;
        double dy = z->flingTweened_.y - z->flingPrevious_.y;
        z->flingPrevious_ = z->flingTweened_;
        z->currentBounds_.x = z->flingApplied_.tx;
        z->currentBounds_.y = z->flingApplied_.ty;
        std::string axis = z->clampOffset(dx, dy);
        z->flingApplied_ = translated(z->flingApplied_, dx, dy);
        z->applyTransform(z->flingApplied_);
        // From the next update the tween no longer moves this axis, so its difference is 0. If
        // both axes hit their limits at once, y is stopped first and x, if still pushing, one
        // update later.
        if (axis == "x") z->flingStopX_ = true;
        if (axis == "y") z->flingStopY_ = true;
    });
    tween->onComplete([weak] {
        if (auto z = weak.lock()) z->flingTween_.reset();
    });
    flingTween_ = tween;
}

void ZoomAndPan::stopFling() {
    // Killed without finish, so the container stays where the fling had brought it.
    if (flingTween_) flingTween_->kill();
    flingTween_.reset();
}

}  // namespace zu

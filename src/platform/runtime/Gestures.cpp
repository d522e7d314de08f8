/*
 * Turns the touch events of a target object into began, moved, ended and lost calls, from which
 * two recognisers build transform steps and taps. feed records each touch in seen_ and drops
 * repeats, while sweep closes, once a frame, the touches that can no longer be heard. The
 * recognisers convert stage points to window pixels on arrival and call their handler directly
 * from the touch call. attach uses shared_from_this, so the create functions first build the
 * shared object and then attach it.
 */
#include "platform/runtime/Gestures.h"

#include <cmath>

#include "base/time/Clock.h"
#include "platform/display/TouchEvent.h"
#include "platform/runtime/NativeStage.h"

namespace zu {

namespace {

Point toWindow(Point stage) {
    return NativeStage::instance().toWindow(stage);
}

double distance(Point a, Point b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

}  // namespace

Gesture::~Gesture() {
    dispose();
}

// Both listeners capture the gesture weakly and so do not keep it alive: the caller of create must
// hold the result, or the destructor detaches it again.
void Gesture::attach(const DisplayObjectPtr& target) {
    target_ = target;
    std::weak_ptr<Gesture> weak = std::static_pointer_cast<Gesture>(shared_from_this());
    DisplayObject* raw = target.get();
    listener_ = target->addEventListener(
        Event::TOUCH,
        [weak, raw](Event& e) {
            auto self = weak.lock();
            auto* te = dynamic_cast<TouchEvent*>(&e);
            if (!self || !te) return;
            for (const TouchPtr& t : te->touches())
                if (t->isTouching(raw)) self->feed(t);
        },
        weak);
    frameListener_ = target->addEventListener(
        Event::ENTER_FRAME,
        [weak](Event&) {
            if (auto self = weak.lock()) self->sweep();
        },
        weak);
}

// seen_ guards the sequence: a began is passed on only for an id not yet known, a move only when
// the position differs from the last one, and an end only for a known id. A touch that sweep has
// already closed is therefore not ended a second time.
void Gesture::feed(const TouchPtr& t) {
    // A touch event carries every touch on the stage, most of them unchanged;
    // only what changed for this recogniser goes on.
    Point p{t->globalX(), t->globalY()};
    int id = t->id();
    auto known = seen_.find(id);
    switch (t->phase()) {
        case TouchPhase::Began:
            if (known != seen_.end()) return;
            seen_[id] = {t, p};
            touchBegan(id, p);
            break;
        case TouchPhase::Moved:
            if (known == seen_.end() || known->second.last == p) return;
            known->second.last = p;
            touchMoved(id, p);
            break;
        case TouchPhase::Ended:
            if (known == seen_.end()) return;
            seen_.erase(known);
            touchEnded(id, p);
            break;
        default:
            break;
    }
}

void Gesture::sweep() {
    if (seen_.empty()) return;
    auto target = target_.lock();
    // The loop walks a copy, because touchLost can run a handler that changes seen_ and entries
    // are erased on the way.
    auto seen = seen_;
    for (auto& [id, s] : seen) {
        auto t = s.touch.lock();
        auto began = t ? t->targetShared() : nullptr;
        bool heard = began && !began->isDisposed() && t->phase() != TouchPhase::Ended && target &&
                     t->isTouching(target.get());
        if (!heard && seen_.erase(id)) touchLost(id, s.last);
    }
}

void Gesture::dispose() {
    if (auto t = target_.lock()) {
        t->removeEventListener(Event::TOUCH, listener_);
        t->removeEventListener(Event::ENTER_FRAME, frameListener_);
    }
    target_.reset();
    listener_ = frameListener_ = 0;
}

std::shared_ptr<TransformGesture> TransformGesture::create(const DisplayObjectPtr& target) {
    auto g = std::make_shared<TransformGesture>();
    g->attach(target);
    return g;
}

// points_ is ordered by id, so the two lowest ids make the pinch and a finger with a higher id
// changes only count.
TransformGesture::Shape TransformGesture::shape() const {
    Shape s;
    s.count = static_cast<int>(points_.size());
    if (points_.empty()) return s;
    auto it = points_.begin();
    Point a = it->second;
    if (s.count == 1) {
        s.centre = a;
        return s;
    }
    Point b = std::next(it)->second;  // the first two fingers pinch
    s.centre = {(a.x + b.x) / 2, (a.y + b.y) / 2};
    s.distance = distance(a, b);
    s.angle = std::atan2(b.y - a.y, b.x - a.x);
    return s;
}

void TransformGesture::touchBegan(int id, Point stage) {
    points_[id] = toWindow(stage);
    // A finger joining or leaving moves the centre without a gesture step.
    location_ = shape().centre;
}

// The step is the difference between the shapes before and after one point is replaced. With
// fingers at (0,0) and (100,0), moving the second to (110,0) shifts the centre by 5 and gives a
// scale of 1.1, enough to begin.
void TransformGesture::touchMoved(int id, Point stage) {
    auto it = points_.find(id);
    if (it == points_.end()) return;
    Shape before = shape();
    it->second = toWindow(stage);
    Shape after = shape();
    double dx = after.centre.x - before.centre.x, dy = after.centre.y - before.centre.y;
    double ds = before.count >= 2 && before.distance > 0 ? after.distance / before.distance : 1;
    double dr = before.count >= 2 ? after.angle - before.angle : 0;
    location_ = after.centre;
    if (active_) {
        offsetX_ = dx, offsetY_ = dy, scale_ = ds, rotation_ = dr;
        if (handler_) handler_(*this, GesturePhase::Changed);
        return;
    }
    // Until it begins, the changes add up; the first event carries them all.
    offsetX_ += dx, offsetY_ += dy, scale_ *= ds, rotation_ += dr;
    if (std::hypot(offsetX_, offsetY_) < SLOP && std::abs(scale_ - 1) < SCALE_SLOP) return;
    active_ = true;
    if (handler_) handler_(*this, GesturePhase::Began);
}

void TransformGesture::touchEnded(int id, Point stage) {
    if (!points_.erase(id)) return;
    (void)stage;
    if (!points_.empty()) {
        location_ = shape().centre;
        return;
    }
    bool wasActive = active_;
    active_ = false;
    // Reset before the handler runs, so Ended reports no movement and a scale of 1, and the next
    // gesture adds up from neutral values.
    offsetX_ = offsetY_ = rotation_ = 0;
    scale_ = 1;
    if (wasActive && handler_) handler_(*this, GesturePhase::Ended);
}

std::shared_ptr<TapGesture> TapGesture::create(const DisplayObjectPtr& target, int numTaps,
                                               double maxDelayMs) {
    auto g = std::make_shared<TapGesture>(std::max(1, numTaps), maxDelayMs);
    g->attach(target);
    return g;
}

void TapGesture::touchBegan(int, Point stage) {
    double now = WallClock::current().nowMs();
    Point p = toWindow(stage);
    if (++activeTouches_ > 1) {
        failed_ = true;  // a second finger is no tap
        return;
    }
    failed_ = false;
    // start_ still holds the previous tap's start here. With the default 300 ms, a finger landing
    // 250 ms after the last release and 30 pixels away continues the series; after 310 ms the
    // count starts again.
    bool continues =
        count_ > 0 && now - lastEndMs_ <= maxDelayMs_ && distance(p, start_) <= MAX_DISTANCE;
    if (!continues) count_ = 0;
    start_ = p;
}

void TapGesture::touchMoved(int, Point stage) {
    // Failure sticks: moving back towards the start does not revive the tap.
    if (distance(toWindow(stage), start_) > MAX_DISTANCE) failed_ = true;
}

void TapGesture::touchLost(int, Point) {
    // A finger lost to sight is no tap, nor part of one.
    activeTouches_ = std::max(0, activeTouches_ - 1);
    failed_ = true;
    count_ = 0;
}

void TapGesture::touchEnded(int, Point stage) {
    activeTouches_ = std::max(0, activeTouches_ - 1);
    // Only the last finger to lift decides, and failed_ then still remembers that there was a
    // second one.
    if (activeTouches_ > 0) return;
    Point p = toWindow(stage);
    if (failed_ || distance(p, start_) > MAX_DISTANCE) {
        count_ = 0;
        return;
    }
    lastEndMs_ = WallClock::current().nowMs();
    location_ = p;
    if (++count_ < numTaps_) return;
    count_ = 0;
    if (handler_) handler_(*this);
}

}  // namespace zu

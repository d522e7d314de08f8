/*
 * Turns pointer input into touch events. The processor keeps one Touch for each finger that is
 * down: began picks its target by a hit test, and moved and ended go to that same target wherever
 * the finger is by then. Hovering uses a separate Touch that is aimed anew on each call. Touches
 * hold global positions and convert them to an object's space on request.
 */
#include "platform/display/Touch.h"

#include "platform/display/DisplayObject.h"
#include "platform/display/Stage.h"
#include "platform/display/TouchEvent.h"
#include "platform/display/TouchProcessor.h"

namespace zu {

const char* touchPhaseName(TouchPhase p) {
    // The phase's value is the index, so the order here must follow the enumerators.
    static const char* const names[] = {"hover", "began", "moved", "stationary", "ended"};
    return names[static_cast<int>(p)];
}

// ---- touch ----

DisplayObject* Touch::target() const {
    // The lock ends with this statement, so the pointer does not keep the target alive; it is null
    // once the target is gone.
    return target_.lock().get();
}

Point Touch::getLocation(const DisplayObject* space) const {
    return space ? space->globalToLocal({globalX_, globalY_}) : Point{globalX_, globalY_};
}

Point Touch::getPreviousLocation(const DisplayObject* space) const {
    return space ? space->globalToLocal({previousX_, previousY_}) : Point{previousX_, previousY_};
}

Point Touch::getMovement(const DisplayObject* space) const {
    // Both points go through the space's present transform, so the result is in its units: a
    // global move of 10 is 5 inside a space scaled by 2.
    Point now = getLocation(space), before = getPreviousLocation(space);
    return {now.x - before.x, now.y - before.y};
}

bool Touch::isTouching(const DisplayObject* object) const {
    auto t = target_.lock();
    if (!t || !object) return false;
    // Climbs from the target to the root, so a touch on a child also counts for its ancestors.
    for (const DisplayObject* o = t.get(); o; o = o->parent())
        if (o == object) return true;
    return false;
}

// ---- event ----

Touch* TouchEvent::getTouch(const DisplayObject* target, std::optional<TouchPhase> phase,
                            int id) const {
    // No phase and a negative id each match anything. The first match wins, and the list dispatch
    // builds begins with the touch that changed.
    for (const TouchPtr& t : touches_)
        if ((!phase || t->phase() == *phase) && (id < 0 || t->id() == id) && t->isTouching(target))
            return t.get();
    return nullptr;
}

std::vector<Touch*> TouchEvent::getTouches(const DisplayObject* target,
                                           std::optional<TouchPhase> phase) const {
    std::vector<Touch*> out;
    for (const TouchPtr& t : touches_)
        if ((!phase || t->phase() == *phase) && t->isTouching(target)) out.push_back(t.get());
    return out;
}

bool TouchEvent::interactsWith(const DisplayObject* target) const {
    return getTouch(target) != nullptr;
}

// ---- processor ----

namespace {

std::shared_ptr<DisplayObject> hitAt(Stage& stage, double x, double y) {
    DisplayObject* hit = stage.hitTest({x, y});
    return hit ? std::static_pointer_cast<DisplayObject>(hit->shared_from_this()) : nullptr;
}

}  // namespace

void TouchProcessor::dispatch(const TouchPtr& touch) {
    // Holding the target here keeps it alive while its listeners run, even if they remove it from
    // the tree.
    auto target = touch->targetShared();
    if (!target || target->isDisposed()) return;
    // Every touch on the stage rides along, so multi-finger listeners see
    // the others; the changed one comes first.
    std::vector<TouchPtr> all{touch};
    // The changed touch was put in by hand because ended has already erased it from the map.
    for (auto& [id, t] : touches_)
        if (t != touch) all.push_back(t);
    TouchEvent e(std::move(all));
    target->dispatchEvent(e);
}

void TouchProcessor::began(int id, double x, double y, double time) {
    auto stage = stage_.lock();
    if (!stage) return;
    auto touch = std::make_shared<Touch>(id);
    // Set twice so that the previous position is the starting point too, and a new touch reports
    // no movement.
    touch->setPosition(x, y);
    touch->setPosition(x, y);
    touch->setTimestamp(time);
    touch->setPhase(TouchPhase::Began);
    bool near = std::abs(x - lastTapX_) < 25 && std::abs(y - lastTapY_) < 25;
    // Each tap is compared with the one before, not with the first. With a limit of 0.3, taps at
    // 1.0, 1.2 and 1.4 in one place count 1, 2, 3; one that is too late or too far starts again at
    // 1.
    int taps =
        (lastTapTime_ >= 0 && time - lastTapTime_ <= multiTapTime_ && near) ? lastTapCount_ + 1 : 1;
    touch->setTapCount(taps);
    lastTapTime_ = time;
    lastTapX_ = x;
    lastTapY_ = y;
    lastTapCount_ = taps;
    touch->setTarget(hitAt(*stage, x, y));
    touches_[id] = touch;
    dispatch(touch);
}

void TouchProcessor::moved(int id, double x, double y, double time) {
    auto it = touches_.find(id);
    if (it == touches_.end()) return;
    TouchPtr touch = it->second;
    touch->setPosition(x, y);
    touch->setTimestamp(time);
    touch->setPhase(TouchPhase::Moved);
    dispatch(touch);
}

void TouchProcessor::ended(int id, double x, double y, double time) {
    auto it = touches_.find(id);
    if (it == touches_.end()) return;
    // This copy keeps the touch alive after the erase below, which destroys the map's entry.
    TouchPtr touch = it->second;
    touch->setPosition(x, y);
    touch->setTimestamp(time);
    touch->setPhase(TouchPhase::Ended);
    // Gone from the active set first, so a listener that throws cannot leave
    // a finger down for good.
    touches_.erase(id);
    dispatch(touch);
}

void TouchProcessor::hover(double x, double y, double time) {
    auto stage = stage_.lock();
    // No hovering while a finger is down, so a drag is not mixed with hover events.
    if (!stage || !touches_.empty()) return;
    if (!hover_) hover_ = std::make_shared<Touch>(MOUSE_ID);
    hover_->setPosition(x, y);
    hover_->setTimestamp(time);
    hover_->setPhase(TouchPhase::Hover);
    auto target = hitAt(*stage, x, y);
    hover_->setTarget(target);
    if (target && !target->isDisposed()) {
        TouchEvent e({hover_});
        target->dispatchEvent(e);
    }
}

void TouchProcessor::cancelAll(double time) {
    // ended() erases from touches_, so the loop runs over a copy. Each touch ends at its last
    // known position; with two down, the first event carries both and the second only the one
    // left.
    auto copy = touches_;
    for (auto& [id, t] : copy) ended(id, t->globalX(), t->globalY(), time);
}

}  // namespace zu

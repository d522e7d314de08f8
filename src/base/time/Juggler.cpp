#include "base/time/Juggler.h"

#include <algorithm>

namespace zu {

void DelayedCall::advanceTime(double seconds) {
    if (done_) return;
    currentTime_ += seconds;
    // A loop rather than recursion, so one long step fires a short repeating
    // call as often as it fell due.
    while (!done_ && currentTime_ >= delay_) {
        currentTime_ -= delay_;
        if (repeatCount_ == 1) done_ = true;
        if (repeatCount_ > 1) --repeatCount_;
        if (call_) call_();
        if (delay_ <= 0) break;
    }
}

void Juggler::add(AnimatablePtr object) {
    if (!object || object.get() == this || contains(object.get())) return;
    objects_.push_back(std::move(object));
}

namespace {

// Clears a slot. A delayed call taken off its clock is over: one removed by
// its own callback must not fire again in the rest of that step.
void drop(AnimatablePtr& slot) {
    if (auto* call = dynamic_cast<DelayedCall*>(slot.get())) call->cancel();
    slot.reset();
}

}  // namespace

void Juggler::remove(const Animatable* object) {
    for (auto& o : objects_)
        if (o.get() == object) drop(o);
    if (!advancing_) compact();
}

bool Juggler::contains(const Animatable* object) const {
    return std::any_of(objects_.begin(), objects_.end(),
                       [&](const AnimatablePtr& o) { return o.get() == object; });
}

DelayedCallPtr Juggler::delayCall(std::function<void()> fn, double delay, int repeatCount) {
    auto call = std::make_shared<DelayedCall>(std::move(fn), delay, repeatCount);
    add(call);
    return call;
}

void Juggler::removeTweens(const void* target) {
    if (!target) return;
    for (auto& o : objects_)
        if (o && o->targetKey() == target) drop(o);
    if (!advancing_) compact();
}

bool Juggler::containsTweens(const void* target) const {
    return target && std::any_of(objects_.begin(), objects_.end(), [&](const AnimatablePtr& o) {
               return o && o->targetKey() == target;
           });
}

void Juggler::purge() {
    for (auto& o : objects_) drop(o);
    if (!advancing_) compact();
}

void Juggler::advanceTime(double seconds) {
    elapsed_ += seconds;
    // Slots are cleared, never erased, while the step runs; objects added
    // meanwhile land past the count taken here. A callback that throws ends
    // the step there, and the clock must still count the step as over, or
    // it would never erase a cleared slot again.
    struct Advancing {
        Juggler& clock;
        explicit Advancing(Juggler& j) : clock(j) { ++clock.advancing_; }
        ~Advancing() {
            if (!--clock.advancing_) clock.compact();
        }
    } advancing(*this);
    size_t count = objects_.size();
    for (size_t i = 0; i < count && i < objects_.size(); ++i) {
        AnimatablePtr object = objects_[i];  // keeps it alive through its own callbacks
        if (!object) continue;
        if (!object->isComplete()) object->advanceTime(seconds);
        if (object->isComplete() && i < objects_.size() && objects_[i] == object)
            objects_[i].reset();
    }
}

size_t Juggler::size() const {
    return static_cast<size_t>(std::count_if(objects_.begin(), objects_.end(),
                                             [](const AnimatablePtr& o) { return o != nullptr; }));
}

void Juggler::compact() {
    objects_.erase(std::remove(objects_.begin(), objects_.end(), nullptr), objects_.end());
}

}  // namespace zu

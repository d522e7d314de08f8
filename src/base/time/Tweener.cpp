/*
 * Plays tweens at offsets on a timeline, and runs timelines and single tweens on one shared
 * Juggler. TweenTimeline passes a tween the part of a step that lies past its offset, and the
 * tween handles its own delay and repeats. A timeline without tweens counts as complete, so one
 * made by Tweener::timeline must be filled before the ticker's next step or it is dropped.
 */
#include "base/time/Tweener.h"

#include <algorithm>

namespace zu {

namespace {

// Offset 1, delay 0.5, three runs of 2 and two pauses of 0.25 end at 8. The repeat count falls as
// runs finish, so the result shrinks during play.
double endOf(const TweenPtr& t, double at) {
    int runs = std::max(1, t->repeatCount());
    return at + t->delay() + t->totalTime() * runs + t->repeatDelayTotal();
}

}  // namespace

TweenTimeline& TweenTimeline::insert(TweenPtr tween, double at) {
    if (tween) entries_.push_back({std::move(tween), at});
    return *this;
}

TweenTimeline& TweenTimeline::append(TweenPtr tween) {
    return insert(std::move(tween), duration());
}

double TweenTimeline::duration() const {
    double end = 0;
    for (auto& e : entries_) end = std::max(end, endOf(e.tween, e.at));
    return end;
}

void TweenTimeline::advanceTime(double seconds) {
    if (isComplete() || seconds <= 0) return;
    double previous = time_;
    time_ += seconds;
    // A snapshot: a callback may kill the timeline midway.
    auto entries = entries_;
    for (auto& e : entries) {
        if (killed_) return;
        // A step from 0.5 to 1.25 gives a tween at 1 only 0.25 seconds.
        if (time_ > e.at) e.tween->advanceTime(time_ - std::max(previous, e.at));
    }
}

bool TweenTimeline::isComplete() const {
    return killed_ || std::all_of(entries_.begin(), entries_.end(),
                                  [](const Entry& e) { return e.tween->isComplete(); });
}

void TweenTimeline::kill() {
    killed_ = true;
    for (auto& e : entries_) e.tween->kill();
}

void TweenTimeline::finish() {
    auto entries = entries_;
    for (auto& e : entries) e.tween->finish();
    killed_ = true;
}

void TweenTimeline::rewind() {
    auto entries = entries_;
    // When two tweens share a property, the earlier one writes last, so its start value stands.
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) it->tween->rewind();
    killed_ = true;
}

Juggler& Tweener::ticker() {
    static Juggler j;
    return j;
}

TweenPtr Tweener::to(std::weak_ptr<const void> target, double seconds,
                     const std::string& transition) {
    auto t = Tween::create(std::move(target), seconds, transition);
    ticker().add(t);
    return t;
}

TweenTimelinePtr Tweener::timeline() {
    auto t = std::make_shared<TweenTimeline>();
    ticker().add(t);
    return t;
}

}  // namespace zu

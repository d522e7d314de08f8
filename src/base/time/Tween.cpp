/*
 * Moves numeric properties from their start to their end values along an easing curve. advanceTime
 * feeds its seconds to step, which handles at most one run and returns the time left over for the
 * next; step calls begin for the start values and apply to write the new ones. Waiting is kept as
 * negative currentTime_, both for the first delay and for the pause between runs. User callbacks
 * may stop the tween at several points, so the state is checked again after them. Named curves
 * come from one shared registry and are copied into the tween.
 */
#include "base/time/Tween.h"

#include <cmath>
#include <numbers>
#include <stdexcept>

namespace zu {

namespace {

constexpr double BACK = 1.70158;
constexpr double ELASTIC_PERIOD = 0.3;

// Plays the curve backwards and upside down: for quadIn, t = 0.25 gives 1 - 0.75 * 0.75 = 0.4375.
Transition easeOutOf(Transition in) {
    return [in](double t) { return 1.0 - in(1.0 - t); };
}

// Joins two half-size curves at the middle: for quadIn, t = 0.25 gives 0.5 * 0.25 = 0.125 and t =
// 0.75 gives 0.5 * 0.75 + 0.5 = 0.875.
Transition easeInOutOf(Transition in) {
    auto out = easeOutOf(in);
    return [in, out](double t) {
        return t < 0.5 ? 0.5 * in(t * 2.0) : 0.5 * out(t * 2.0 - 1.0) + 0.5;
    };
}

double quadIn(double t) {
    return t * t;
}
double cubicIn(double t) {
    return t * t * t;
}
double expoIn(double t) {
    // The power alone would start at 2^-10, about 0.001, and make the property jump on a run's
    // first instant.
    return t == 0 ? 0 : std::pow(2.0, 10.0 * (t - 1.0));
}
// Dips below 0 before it rises: t = 0.5 gives about -0.088, so a property briefly moves away from
// its end value.
double backIn(double t) {
    return t * t * ((BACK + 1.0) * t - BACK);
}
double elasticIn(double t) {
    if (t == 0 || t == 1) return t;
    double s = ELASTIC_PERIOD / 4.0, inv = t - 1.0;
    return -std::pow(2.0, 10.0 * inv) *
           std::sin((inv - s) * 2.0 * std::numbers::pi / ELASTIC_PERIOD);
}

using Registry = std::map<std::string, Transition, std::less<>>;

Registry& registry() {
    // The built-in curves go in on first use, before a caller can reach the map, so a curve
    // registered under a built-in name replaces it and is not overwritten later.
    static Registry r = [] {
        Registry m;
        auto family = [&m](const char* in, const char* out, const char* inOut, Transition fn) {
            m[in] = fn;
            m[out] = easeOutOf(fn);
            m[inOut] = easeInOutOf(fn);
        };
        m[Transitions::LINEAR] = [](double t) { return t; };
        family(Transitions::EASE_IN, Transitions::EASE_OUT, Transitions::EASE_IN_OUT, cubicIn);
        family(Transitions::EASE_IN_QUAD, Transitions::EASE_OUT_QUAD, Transitions::EASE_IN_OUT_QUAD,
               quadIn);
        family(Transitions::EASE_IN_CUBIC, Transitions::EASE_OUT_CUBIC,
               Transitions::EASE_IN_OUT_CUBIC, cubicIn);
        family(Transitions::EASE_IN_EXPO, Transitions::EASE_OUT_EXPO, Transitions::EASE_IN_OUT_EXPO,
               expoIn);
        family(Transitions::EASE_IN_BACK, Transitions::EASE_OUT_BACK, Transitions::EASE_IN_OUT_BACK,
               backIn);
        family(Transitions::EASE_IN_ELASTIC, Transitions::EASE_OUT_ELASTIC,
               Transitions::EASE_IN_OUT_ELASTIC, elasticIn);
        return m;
    }();
    return r;
}

// Curves such as sin(pi t) do not land exactly on 0 or 1 in floating point;
// the last step snaps them so a tween ends exactly on its start or end value.
constexpr double SNAP = 1e-9;

}  // namespace

void Transitions::registerTransition(const std::string& name, Transition fn) {
    registry()[name] = std::move(fn);
}

bool Transitions::has(const std::string& name) {
    return registry().count(name) > 0;
}

const Transition& Transitions::get(const std::string& name) {
    auto it = registry().find(name);
    if (it == registry().end()) throw std::invalid_argument("Invalid transition: " + name);
    return it->second;
}

Tween::Tween(std::weak_ptr<const void> target, double time, Transition transition)
    : target_(std::move(target)),
      transition_(std::move(transition)),
      totalTime_(std::max(0.0, time)) {
    // The raw key serves only for comparing targets. hasTarget_ tells a tween made without a
    // target, which keeps running, from one whose target has since gone.
    if (auto t = target_.lock()) {
        targetKey_ = t.get();
        hasTarget_ = true;
    }
}

TweenPtr Tween::create(std::weak_ptr<const void> target, double time,
                       const std::string& transition) {
    return std::make_shared<Tween>(std::move(target), time, Transitions::get(transition));
}

TweenPtr Tween::create(std::weak_ptr<const void> target, double time, Transition transition) {
    return std::make_shared<Tween>(std::move(target), time, std::move(transition));
}

Tween& Tween::animate(std::function<double()> get, std::function<void(double)> set, double end) {
    Property p{std::move(get), std::move(set), 0, end};
    // A property added to a running tween starts from where it is now.
    if (started_ && p.get) p.start = p.get();
    props_.push_back(std::move(p));
    return *this;
}

// Takes the old delay out before putting the new one in, so calls do not add up: a delay of 2 then
// 3 moves currentTime_ from 0 to -2 to -3.
Tween& Tween::setDelay(double seconds) {
    // The delay is the stretch of negative time before the first run.
    if (!started_) currentTime_ = currentTime_ + delay_ - seconds;
    delay_ = seconds;
    return *this;
}

Tween& Tween::setRepeatCount(int count) {
    repeatCount_ = count < 0 ? 1 : count;
    return *this;
}

Tween& Tween::setRepeatDelay(double seconds) {
    repeatDelay_ = seconds;
    return *this;
}

Tween& Tween::setReverse(bool reverse) {
    reverse_ = reverse;
    return *this;
}

Tween& Tween::setTransition(const std::string& name) {
    return setTransition(Transitions::get(name));
}

Tween& Tween::setTransition(Transition fn) {
    transition_ = std::move(fn);
    return *this;
}

Tween& Tween::onStart(Callback fn) {
    onStart_ = std::move(fn);
    return *this;
}

Tween& Tween::onUpdate(Callback fn) {
    onUpdate_ = std::move(fn);
    return *this;
}

Tween& Tween::onRepeat(Callback fn) {
    onRepeat_ = std::move(fn);
    return *this;
}

Tween& Tween::onComplete(Callback fn) {
    onComplete_ = std::move(fn);
    return *this;
}

bool Tween::targetAlive() const {
    return !hasTarget_ || !target_.expired();
}

bool Tween::isComplete() const {
    return completed_ || killed_ || !targetAlive();
}

void Tween::apply(double ratio) {
    // Odd cycles mirror the time before easing, so the way back retraces the same curve: ratio
    // 0.25 is eased as 0.75.
    bool reversed = reverse_ && currentCycle_ % 2 == 1;
    double eased = transition_(reversed ? 1.0 - ratio : ratio);
    // Tests the ratio before mirroring, because a reversed run ends with the curve at 0 and must
    // snap to the start value there.
    bool last = ratio >= 1.0;
    bool atEnd = eased == 1.0 || (last && std::abs(eased - 1.0) < SNAP);
    bool atStart = eased == 0.0 || (last && std::abs(eased) < SNAP);
    progress_ = eased;
    for (auto& p : props_) {
        if (!p.set) continue;
        p.set(atEnd ? p.end : atStart ? p.start : p.start + (p.end - p.start) * eased);
    }
}

bool Tween::begin() {
    if (currentCycle_ >= 0) return true;
    // Set before onStart runs, so that calling finish from that callback does not begin the tween
    // a second time.
    currentCycle_ = 0;
    started_ = true;
    for (auto& p : props_)
        if (p.get) p.start = p.get();
    if (onStart_) onStart_();
    return !isComplete();
}

// With a length of 1, two runs and a repeat delay of 0.5, a step of 2.2 from 0 ends the first run
// with 1.2 left over; currentTime_ becomes -0.5, and the next pass takes it to 0.7 in the second
// run.
double Tween::step(double seconds) {
    currentTime_ += seconds;
    if (currentTime_ < 0) return 0;  // still waiting out a delay
    double carry = std::max(0.0, currentTime_ - totalTime_);
    currentTime_ = std::min(currentTime_, totalTime_);

    if (!begin()) return 0;

    // A tween of no length goes straight to its end, which also avoids dividing 0 by 0.
    apply(totalTime_ == 0 ? 1.0 : currentTime_ / totalTime_);
    if (onUpdate_) onUpdate_();
    // onUpdate may have called kill or finish; going on would repeat the run or fire onComplete
    // twice.
    if (killed_ || completed_ || currentTime_ < totalTime_) return 0;

    if (repeatCount_ == 0 || repeatCount_ > 1) {
        currentTime_ = -repeatDelay_;
        ++currentCycle_;
        // Counts the runs left, this one included, so 1 marks the last. An endless tween stays at
        // 0.
        if (repeatCount_ > 1) --repeatCount_;
        if (onRepeat_) onRepeat_();
        // An endless tween of no length would otherwise spin forever.
        if (totalTime_ == 0 && repeatDelay_ <= 0) return 0;
        return carry;
    }
    completed_ = true;
    if (onComplete_) onComplete_();
    return 0;
}

void Tween::advanceTime(double seconds) {
    if (seconds <= 0) return;
    while (!isComplete()) {
        seconds = step(seconds);
        if (seconds <= 0) break;
    }
}

// Drops the runs still to come. The current cycle's direction holds, so a reversed run ends on its
// start values. A tween still in its delay begins first, which reads the start values and fires
// onStart.
void Tween::finish() {
    if (isComplete()) return;
    if (!begin()) return;
    currentTime_ = totalTime_;
    apply(1.0);
    if (onUpdate_) onUpdate_();
    if (isComplete()) return;
    completed_ = true;
    if (onComplete_) onComplete_();
}

void Tween::rewind() {
    if (isComplete()) return;
    // Before the start no start values have been read, and writing them would set the properties
    // to 0.
    if (started_)
        for (auto& p : props_)
            if (p.set) p.set(p.start);
    killed_ = true;
}

}  // namespace zu

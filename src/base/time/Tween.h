#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/time/Juggler.h"

namespace zu {

// An easing curve: progress t from 0 to 1 in, eased progress out (it may
// leave 0..1 on the way, but a curve that ends on the target gives 1 at 1).
using Transition = std::function<double(double)>;

// The registry of named transitions. The built-in set is always there; the
// game adds its own curves once at start-up.
class Transitions {
  public:
    static constexpr const char* LINEAR = "linear";
    static constexpr const char* EASE_IN = "easeIn";  // cubic
    static constexpr const char* EASE_OUT = "easeOut";
    static constexpr const char* EASE_IN_OUT = "easeInOut";
    static constexpr const char* EASE_IN_QUAD = "easeInQuad";
    static constexpr const char* EASE_OUT_QUAD = "easeOutQuad";
    static constexpr const char* EASE_IN_OUT_QUAD = "easeInOutQuad";
    static constexpr const char* EASE_IN_CUBIC = "easeInCubic";
    static constexpr const char* EASE_OUT_CUBIC = "easeOutCubic";
    static constexpr const char* EASE_IN_OUT_CUBIC = "easeInOutCubic";
    static constexpr const char* EASE_IN_EXPO = "easeInExpo";
    static constexpr const char* EASE_OUT_EXPO = "easeOutExpo";
    static constexpr const char* EASE_IN_OUT_EXPO = "easeInOutExpo";
    static constexpr const char* EASE_IN_BACK = "easeInBack";
    static constexpr const char* EASE_OUT_BACK = "easeOutBack";
    static constexpr const char* EASE_IN_OUT_BACK = "easeInOutBack";
    static constexpr const char* EASE_IN_ELASTIC = "easeInElastic";
    static constexpr const char* EASE_OUT_ELASTIC = "easeOutElastic";
    static constexpr const char* EASE_IN_OUT_ELASTIC = "easeInOutElastic";

    // Adds or replaces a named curve.
    static void registerTransition(const std::string& name, Transition fn);
    static bool has(const std::string& name);
    // Throws std::invalid_argument for a name nobody registered.
    static const Transition& get(const std::string& name);
};

class Tween;
using TweenPtr = std::shared_ptr<Tween>;

// Animates numeric properties of one target from the values they hold when
// the tween starts (after its delay) to the given end values. The target is
// held weakly: once it is gone the tween stops without calling back.
// Properties are setter lambdas; the typed display-object properties wrap
// them (Alpha, X, Scale, ...).
class Tween : public Animatable {
  public:
    using Callback = std::function<void()>;

    // target: the object animated, held weakly (empty: no target).
    static TweenPtr create(std::weak_ptr<const void> target, double time,
                           const std::string& transition = Transitions::LINEAR);
    static TweenPtr create(std::weak_ptr<const void> target, double time, Transition transition);

    // Adds a property: get reads its start value, set writes each step.
    Tween& animate(std::function<double()> get, std::function<void(double)> set, double end);

    Tween& setDelay(double seconds);
    // Number of runs; 0 repeats forever (then onComplete never fires).
    Tween& setRepeatCount(int count);
    Tween& setRepeatDelay(double seconds);
    // With repeats, every second run goes backwards.
    Tween& setReverse(bool reverse);
    Tween& setTransition(const std::string& name);
    Tween& setTransition(Transition fn);
    Tween& onStart(Callback fn);
    Tween& onUpdate(Callback fn);
    Tween& onRepeat(Callback fn);
    Tween& onComplete(Callback fn);

    void advanceTime(double seconds) override;
    bool isComplete() const override;
    const void* targetKey() const override { return targetKey_; }

    // Stops it where it stands; no callback runs and it never moves again.
    void kill() { killed_ = true; }
    // Jumps to the end of the current run, as the last step of the tween
    // (end values written, onUpdate and onComplete run), then stops.
    void finish();
    // Puts every started property back to its start value and stops, with
    // no callback.
    void rewind();

    double totalTime() const { return totalTime_; }
    double currentTime() const { return currentTime_; }
    double delay() const { return delay_; }
    int repeatCount() const { return repeatCount_; }
    // The pauses between the runs still to come.
    double repeatDelayTotal() const {
        return repeatCount_ > 1 ? repeatDelay_ * (repeatCount_ - 1) : 0;
    }
    bool isStarted() const { return started_; }
    bool isKilled() const { return killed_; }
    bool targetAlive() const;
    // Progress of the current run after easing.
    double progress() const { return progress_; }

    Tween(std::weak_ptr<const void> target, double time, Transition transition);

  private:
    struct Property {
        std::function<double()> get;
        std::function<void(double)> set;
        double start = 0, end = 0;
    };
    // Takes the start values and runs onStart on the first step; false
    // when that callback stopped the tween.
    bool begin();
    // Writes the properties at linear ratio r of the current run.
    void apply(double ratio);
    // One step that does not run past the end of the current run; returns
    // the time left over.
    double step(double seconds);

    std::weak_ptr<const void> target_;
    const void* targetKey_ = nullptr;
    bool hasTarget_ = false;
    Transition transition_;
    std::vector<Property> props_;
    double totalTime_;
    double currentTime_ = 0;
    double delay_ = 0;
    double repeatDelay_ = 0;
    int repeatCount_ = 1;
    int currentCycle_ = -1;
    bool reverse_ = false;
    bool started_ = false;
    bool killed_ = false;
    bool completed_ = false;
    double progress_ = 0;
    Callback onStart_, onUpdate_, onRepeat_, onComplete_;
};

}  // namespace zu

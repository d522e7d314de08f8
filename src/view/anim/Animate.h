#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/core/Object.h"
#include "base/core/Value.h"
#include "base/time/Juggler.h"
#include "base/time/Tween.h"
#include "platform/display/DisplayObject.h"

namespace zu {

// An object with numeric properties of its own for Animate::props (a
// counter's shown value, a wedge's ratio). Names it does not know fall
// through to the display object's.
class Tweenable {
  public:
    virtual ~Tweenable() = default;
    // Fills get and set for the name and returns true, or returns false.
    virtual bool tweenProperty(const std::string& name, std::function<double()>& get,
                               std::function<void(double)>& set) = 0;
};

// One tween clock and the common kinds of tween started on it with one call
// each. A scene view owns two: its gameplay clock, which it advances only
// while it is not paused, and its particle clock, which it advances every
// frame. Which of the two a tween is started on decides whether it freezes
// under a popup.
//
// Every tween a call starts is on the clock at once and is returned, so the
// caller can stop it. A tween never calls its completion once its target is
// disposed, and it stops writing to a disposed target: a view torn down
// while its tween runs is left alone.
class Animate : public Object {
  public:
    // The game's own transitions, registered by registerTransitions().
    static constexpr const char* JUMP = "jump";
    static constexpr const char* ADD_JUMP = "addjump";
    static constexpr const char* ADD_INVERSE_JUMP = "addinversejump";
    static constexpr const char* SHAKE_3X = "shake3x";
    static constexpr const char* SHAKE_6X = "shake6x";
    static constexpr const char* DEFAULT_TRANSITION = Transitions::EASE_IN_OUT;

    // A named numeric property and its target value. Display objects know
    // "x", "y", "scale", "scaleX", "scaleY", "alpha", "rotation", "pivotX",
    // "pivotY", "width" and "height"; particle systems also "emitterX",
    // "emitterY" and "speed"; records every numeric field.
    struct Prop {
        std::string name;
        double value;
    };
    using Props = std::vector<Prop>;
    using Callback = std::function<void()>;

    Animate();
    static std::shared_ptr<Animate> create() { return std::make_shared<Animate>(); }
    std::string className() const override { return "Animate"; }

    // Adds the five transitions to the registry of named transitions; once,
    // before the first scene is built (the first Animate made does it too).
    static void registerTransitions();

    const JugglerPtr& clock() const { return clock_; }
    void advanceTime(double seconds) { clock_->advanceTime(seconds); }

    // Tweens x and y by the offset, from where the object is now.
    TweenPtr move(const DisplayObjectPtr& d, Point offset, double duration = 1,
                  const std::string& transition = DEFAULT_TRANSITION, Callback onComplete = {});
    // repeatCount is the number of runs, 0 for ever (then onComplete never
    // runs); repeatDelay the pause between runs; delay postpones the start.
    // Throws std::invalid_argument for a property the target lacks.
    TweenPtr props(const ObjectPtr& o, const Props& props, double duration = 1,
                   const std::string& transition = DEFAULT_TRANSITION, Callback onComplete = {},
                   int repeatCount = 1, double repeatDelay = 0, double delay = 0);
    TweenPtr props(const RecordPtr& record, const Props& props, double duration = 1,
                   const std::string& transition = DEFAULT_TRANSITION, Callback onComplete = {},
                   int repeatCount = 1, double repeatDelay = 0, double delay = 0);
    // Tweens the uniform scale (through the object's own setScale).
    TweenPtr scale(const DisplayObjectPtr& d, double target, double duration = 1,
                   const std::string& transition = DEFAULT_TRANSITION, Callback onComplete = {});
    // Flies d to the position of the container target (plus offset); null,
    // and nothing starts, when either has no parent. With
    // changeParentOnStart, d first moves under target keeping its place and
    // size on screen. changeParentOnComplete and startScale have no effect.
    TweenPtr moveToContainer(const DisplayObjectPtr& d, const DisplayObjectPtr& target,
                             std::optional<Point> offset = std::nullopt, double duration = 1,
                             bool changeParentOnStart = false, bool changeParentOnComplete = false,
                             const std::string& transition = DEFAULT_TRANSITION,
                             double startScale = 0, double targetScale = 0,
                             Callback onComplete = {});

    // Takes the tween off the clock where it stands; it does not complete.
    void stop(const AnimatablePtr& tween);
    // Takes every tween and delayed call off the clock.
    void purge() { clock_->purge(); }
    // Pausing is not advancing the clock; these are there for callers.
    void pause() {}
    void resume() {}

  private:
    TweenPtr start(const TweenPtr& tween, const std::weak_ptr<Object>& target, Callback onComplete);

    JugglerPtr clock_;
    Point point_;  // reused for conversions
};

using AnimatePtr = std::shared_ptr<Animate>;

}  // namespace zu

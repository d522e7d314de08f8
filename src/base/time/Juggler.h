#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace zu {

// Anything a clock advances: tweens, delayed calls, particle systems, other
// clocks. Time is in seconds.
class Animatable {
  public:
    virtual ~Animatable() = default;
    virtual void advanceTime(double seconds) = 0;
    // A finished object is dropped by the clock that holds it.
    virtual bool isComplete() const { return false; }
    // The object this one animates (null for none); used to remove every
    // tween of one target.
    virtual const void* targetKey() const { return nullptr; }
};

using AnimatablePtr = std::shared_ptr<Animatable>;

// A function called after a delay, optionally repeated (0 repeats forever).
class DelayedCall : public Animatable {
  public:
    DelayedCall(std::function<void()> call, double delay, int repeatCount = 1)
        : call_(std::move(call)), delay_(delay), repeatCount_(repeatCount) {}

    void advanceTime(double seconds) override;
    bool isComplete() const override { return done_; }
    // Stops it where it stands; it never calls again.
    void cancel() { done_ = true; }

    double delay() const { return delay_; }
    double currentTime() const { return currentTime_; }

  private:
    std::function<void()> call_;
    double delay_;
    int repeatCount_;
    double currentTime_ = 0;
    bool done_ = false;
};

using DelayedCallPtr = std::shared_ptr<DelayedCall>;

// A tween clock: advanced by an explicit time step, it advances everything
// added to it and drops what has completed. Anything may be added, removed
// or purged from inside a callback that the clock's own advance runs; an
// object removed that way is not advanced again, and one added that way is
// first advanced on the next step.
class Juggler : public Animatable {
  public:
    void add(AnimatablePtr object);
    void remove(const Animatable* object);
    bool contains(const Animatable* object) const;
    // Calls fn after delay seconds; keep the handle to remove it early.
    DelayedCallPtr delayCall(std::function<void()> fn, double delay, int repeatCount = 1);
    // Removes every tween (and anything else) animating that target.
    void removeTweens(const void* target);
    bool containsTweens(const void* target) const;
    // Removes everything at once.
    void purge();

    void advanceTime(double seconds) override;
    double elapsedTime() const { return elapsed_; }
    // Objects held, completed ones not yet dropped included.
    size_t size() const;

  private:
    void compact();

    std::vector<AnimatablePtr> objects_;
    double elapsed_ = 0;
    int advancing_ = 0;
};

using JugglerPtr = std::shared_ptr<Juggler>;

}  // namespace zu

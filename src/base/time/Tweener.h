#pragma once

#include <memory>
#include <vector>

#include "base/time/Juggler.h"
#include "base/time/Tween.h"

namespace zu {

// Tweens played one after another (or at given offsets) as one object: it
// advances, finishes, rewinds and is killed as a whole.
class TweenTimeline : public Animatable {
  public:
    // Starts the tween when the timeline reaches `at` seconds.
    TweenTimeline& insert(TweenPtr tween, double at);
    // Starts the tween when everything before it has ended.
    TweenTimeline& append(TweenPtr tween);
    // Seconds until the last tween ends (endless tweens count one run).
    double duration() const;

    void advanceTime(double seconds) override;
    bool isComplete() const override;

    void kill();
    // Every tween jumps to its end, in timeline order.
    void finish();
    // Every tween goes back to its start, latest first.
    void rewind();

  private:
    struct Entry {
        TweenPtr tween;
        double at;
    };
    std::vector<Entry> entries_;
    double time_ = 0;
    bool killed_ = false;
};

using TweenTimelinePtr = std::shared_ptr<TweenTimeline>;

// The tween library: one global ticker that the frame loop advances every
// frame and nothing ever pauses (popups, overlays, fades, zoom and fling run
// on it). Its default easing is a quadratic ease-out.
class Tweener {
  public:
    static constexpr const char* DEFAULT_TRANSITION = Transitions::EASE_OUT_QUAD;

    static Juggler& ticker();
    // A tween of the library's default easing, already running on the ticker;
    // add its properties before the next frame.
    static TweenPtr to(std::weak_ptr<const void> target, double seconds,
                       const std::string& transition = DEFAULT_TRANSITION);
    static void add(AnimatablePtr animation) { ticker().add(std::move(animation)); }
    static TweenTimelinePtr timeline();

    static void killTweensOf(const void* target) { ticker().removeTweens(target); }
    // Safe inside a callback of the ticker's own step.
    static void killAll() { ticker().purge(); }
    static void advanceTime(double seconds) { ticker().advanceTime(seconds); }
};

}  // namespace zu

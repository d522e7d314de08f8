#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/display/DisplayObject.h"
#include "platform/display/Geometry.h"
#include "support/view/TouchDriver.h"

namespace zu::test {

// Where the monkey aims on purpose: the buttons of a popup that shows or
// hides (first), and what else is on screen to be touched.
struct MonkeyAims {
    std::vector<Rectangle> popup;
    std::vector<Rectangle> scene;
};

// The visible objects under root (root included) that `aim` picks, as
// rectangles on the stage that lie at least partly on it. Untouchable
// objects count: a press on a popup that is hiding is the point.
std::vector<Rectangle> aimsUnder(DisplayObject& root, const Rectangle& stage,
                                 const std::function<bool(DisplayObject&)>& aim);
// Whether an object listens for touches itself (buttons and their kin).
bool listensForTouches(DisplayObject& object);

// Seeded random fingers for soak runs: one gesture after another, played
// out over frames through the stage's own touch input. Call frame() once
// before each frame of the game. The mix, in shares of the gestures:
//   taps 40  (on an aim 30, anywhere 10)
//   drags 22 (from an aim to an aim or anywhere, 2 to 60 frames long)
//   long presses 10 (0.5 to 1.5 s)
//   double taps 6
//   two fingers 6 (pressed together, moved apart or not, lifted in turn)
//   rests 16 (0.1 to 1.5 s with no finger down)
// While a popup shows or hides, half the aimed gestures go to its buttons.
class StageMonkey {
  public:
    using AimFinder = std::function<MonkeyAims()>;

    StageMonkey(TouchDriver& fingers, Rectangle stage, uint32_t seed, AimFinder aims);

    // Plays the events due this frame, and plans the next gesture when the
    // last one is over.
    void frame();
    // Lifts every finger that is down and drops what is planned.
    void liftAll();

    // No finger is down.
    bool idle() const { return !down_[0] && !down_[1]; }
    int gestures() const { return gestures_; }
    // The kind of the gesture under way ("tap", "drag"...), for failure messages.
    const std::string& current() const { return kind_; }

  private:
    void plan();
    void at(int frames, std::function<void()> action);
    // The first finger down at p after `from` frames, up `frames` later.
    void hold(Point p, int from, int frames);
    Point anywhere();
    Point inside(const Rectangle& r);
    // An aim, a popup's first when one shows; anywhere when there is none.
    Point aimed(const MonkeyAims& aims);
    int between(int lo, int hi);
    double chance();

    void press(Point p, int finger);
    void move(Point p, int finger);
    void release(Point p, int finger);

    TouchDriver& fingers_;
    Rectangle stage_;
    std::mt19937 random_;
    AimFinder aims_;
    std::deque<std::pair<int, std::function<void()>>> planned_;
    int frame_ = 0;
    int gestures_ = 0;
    std::string kind_;
    bool down_[2] = {false, false};
    Point at_[2];
};

}  // namespace zu::test

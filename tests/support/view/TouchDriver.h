#pragma once

#include <memory>

#include "platform/display/Stage.h"
#include "platform/display/TouchProcessor.h"

namespace zu::test {

// Fingers on a stage, in stage points, for view tests: what a player does,
// through the same touch processing the window's input goes through.
// Time is the driver's own and moves only when told.
class TouchDriver {
  public:
    explicit TouchDriver(std::shared_ptr<Stage> stage) : touches_(std::move(stage)) {}

    void press(double x, double y, int finger = 0) { touches_.began(finger, x, y, time_); }
    void move(double x, double y, int finger = 0) { touches_.moved(finger, x, y, time_); }
    void release(double x, double y, int finger = 0) { touches_.ended(finger, x, y, time_); }
    void hover(double x, double y) { touches_.hover(x, y, time_); }

    void tap(double x, double y, int finger = 0) {
        press(x, y, finger);
        release(x, y, finger);
    }
    // Press at one point, move there in even steps, lift at the end.
    void drag(double fromX, double fromY, double toX, double toY, int steps = 4, int finger = 0) {
        press(fromX, fromY, finger);
        for (int i = 1; i <= steps; ++i)
            move(fromX + (toX - fromX) * i / steps, fromY + (toY - fromY) * i / steps, finger);
        release(toX, toY, finger);
    }
    // A tap on the centre of an object, wherever it is on the stage.
    void tapObject(const DisplayObject& object) {
        Rectangle b = const_cast<DisplayObject&>(object).getBounds(nullptr);
        tap(b.x + b.width / 2, b.y + b.height / 2);
    }

    void advance(double seconds) { time_ += seconds; }
    double time() const { return time_; }
    TouchProcessor& processor() { return touches_; }

  private:
    TouchProcessor touches_;
    double time_ = 0;
};

}  // namespace zu::test

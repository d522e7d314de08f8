#pragma once

#include <map>
#include <memory>

#include "platform/display/Touch.h"

namespace zu {

class Stage;

// Turns raw pointer input (stage points) into touches and touch events on a
// stage. A touch begins on the object under it; its moves and its end go to
// that same object. Hover (the mouse with no button down) goes to whatever
// lies under the pointer.
class TouchProcessor {
  public:
    explicit TouchProcessor(std::shared_ptr<Stage> stage) : stage_(std::move(stage)) {}

    void began(int id, double x, double y, double time = 0);
    void moved(int id, double x, double y, double time = 0);
    void ended(int id, double x, double y, double time = 0);
    void hover(double x, double y, double time = 0);
    // Ends every touch where it is (the window lost focus).
    void cancelAll(double time = 0);

    int numActiveTouches() const { return static_cast<int>(touches_.size()); }
    // Taps on one spot within this long count up tapCount.
    void setMultiTapTime(double seconds) { multiTapTime_ = seconds; }

    // Mouse identity, apart from finger ids.
    static constexpr int MOUSE_ID = -1;

  private:
    void dispatch(const TouchPtr& touch);

    std::weak_ptr<Stage> stage_;
    std::map<int, TouchPtr> touches_;
    TouchPtr hover_;
    double multiTapTime_ = 0.3;
    double lastTapTime_ = -1, lastTapX_ = 0, lastTapY_ = 0;
    int lastTapCount_ = 0;
};

}  // namespace zu

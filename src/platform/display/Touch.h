#pragma once

#include <memory>
#include <string>

#include "platform/display/Geometry.h"

namespace zu {

class DisplayObject;

enum class TouchPhase { Hover, Began, Moved, Stationary, Ended };
// "hover", "began", "moved", "stationary", "ended".
const char* touchPhaseName(TouchPhase p);

// One finger (or the mouse) on the stage. Positions are in stage points.
// A touch keeps the object it began on as its target until it ends, so its
// later phases reach that object wherever the finger goes.
class Touch {
  public:
    explicit Touch(int id) : id_(id) {}

    int id() const { return id_; }
    TouchPhase phase() const { return phase_; }
    double globalX() const { return globalX_; }
    double globalY() const { return globalY_; }
    double previousGlobalX() const { return previousX_; }
    double previousGlobalY() const { return previousY_; }
    double timestamp() const { return timestamp_; }
    int tapCount() const { return tapCount_; }
    // Null once the object is gone.
    DisplayObject* target() const;
    std::shared_ptr<DisplayObject> targetShared() const { return target_.lock(); }

    // The position in an object's space (null: the stage's).
    Point getLocation(const DisplayObject* space) const;
    Point getPreviousLocation(const DisplayObject* space) const;
    Point getMovement(const DisplayObject* space) const;
    // Whether the target is the object or lies inside it.
    bool isTouching(const DisplayObject* object) const;

    void setPhase(TouchPhase p) { phase_ = p; }
    void setPosition(double x, double y) {
        previousX_ = globalX_;
        previousY_ = globalY_;
        globalX_ = x;
        globalY_ = y;
    }
    void setTimestamp(double t) { timestamp_ = t; }
    void setTapCount(int n) { tapCount_ = n; }
    void setTarget(const std::shared_ptr<DisplayObject>& t) { target_ = t; }

  private:
    int id_;
    TouchPhase phase_ = TouchPhase::Hover;
    double globalX_ = 0, globalY_ = 0, previousX_ = 0, previousY_ = 0, timestamp_ = 0;
    int tapCount_ = 0;
    std::weak_ptr<DisplayObject> target_;
};

using TouchPtr = std::shared_ptr<Touch>;

}  // namespace zu

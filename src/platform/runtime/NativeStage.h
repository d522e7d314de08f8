#pragma once

#include <memory>

#include "base/message/EventDispatcher.h"
#include "platform/display/Geometry.h"

namespace zu {

// Scroll of the mouse wheel over the window: a signed delta (positive away
// from the user) and the pointer position in window pixels.
class MouseWheelEvent : public Event {
  public:
    static constexpr const char* MOUSE_WHEEL = "mouseWheel";
    MouseWheelEvent(double delta, double x, double y)
        : Event(MOUSE_WHEEL), delta_(delta), x_(x), y_(y) {}
    double delta() const { return delta_; }
    double x() const { return x_; }
    double y() const { return y_; }

  private:
    double delta_, x_, y_;
};

// The window as the platform sees it, under the display tree: its size in
// pixels, mouse-wheel events, and the application's activate and deactivate
// events (the window gaining and losing focus).
//
// Runtime::install feeds it from SDL; tests feed it directly.
class NativeStage : public EventDispatcher {
  public:
    static constexpr const char* ACTIVATE = "activate";
    static constexpr const char* DEACTIVATE = "deactivate";

    static NativeStage& instance();
    std::string className() const override { return "NativeStage"; }

    int windowWidth() const { return width_; }
    int windowHeight() const { return height_; }
    void setWindowSize(int w, int h) { width_ = w, height_ = h; }

    // Stage points to window pixels (the inverse of the viewport mapping).
    const Matrix& stageToWindow() const { return stageToWindow_; }
    void setStageToWindow(const Matrix& m) { stageToWindow_ = m; }
    Point toWindow(Point stagePoint) const { return stageToWindow_.transform(stagePoint); }

    void wheel(double delta, double x, double y);
    // Repeats of the same state send nothing.
    void setActive(bool active);
    bool isActive() const { return active_; }

  private:
    int width_ = 0, height_ = 0;
    Matrix stageToWindow_;
    bool active_ = true;
};

}  // namespace zu

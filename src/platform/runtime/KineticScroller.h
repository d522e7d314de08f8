#pragma once

#include <functional>
#include <memory>

#include "base/time/Tween.h"
#include "platform/display/DisplayObject.h"

namespace zu {

// Drags and flings a content object inside a bounded area, as a scroll pane
// needs: a drag starts only after the finger has moved a threshold, pulling
// past either end moves the content at half speed, and a release throws it
// with the finger's speed against a resistance, to come to rest within its
// limits. Positions are those of the content in its parent's space; the
// finger is given in stage points. Times come from the injectable wall
// clock; the fling and the animated scroll run on the tween library's ticker.
class KineticScroller {
  public:
    enum class Orientation { Horizontal, Vertical, Both };
    static constexpr double DRAG_THRESHOLD = 10;
    static constexpr double SAMPLE_INTERVAL_MS = 50;
    static constexpr double MIN_SAMPLE_SECONDS = 0.02;
    static constexpr double RESISTANCE = 300;
    static constexpr double MIN_FLING_SECONDS = 0.3;
    static constexpr double MAX_FLING_SECONDS = 10;
    static constexpr double SCROLL_SECONDS = 0.5;

    KineticScroller(DisplayObjectPtr content, double boundsWidth, double boundsHeight,
                    Orientation orientation = Orientation::Vertical);
    ~KineticScroller();

    void setOrientation(Orientation o) { orientation_ = o; }
    Orientation orientation() const { return orientation_; }
    void setBounds(double width, double height) { boundsW_ = width, boundsH_ = height; }
    // Called on every drag step, fling step and scroll step.
    void setOnChange(std::function<void()> fn) { onChange_ = std::move(fn); }

    void startDrag(Point stage);
    void drag(Point stage);
    void fling();
    bool isDragging() const { return dragging_; }
    // Stops the fling or scroll in motion.
    void stopMotion();

    // Percentages of the overflow scrolled, 0 at the start, 100 at the end.
    double xPercent() const { return xPercent_; }
    double yPercent() const { return yPercent_; }
    // Recomputed from the content's position; a contentWidth above 0 stands
    // in for the measured width.
    void updateXPercent(double contentWidth = 0);
    void updateYPercent();
    // Stores the percentage and scrolls there, animated over `seconds`.
    void setXPercent(double percent, double contentWidth = 0, double seconds = SCROLL_SECONDS);

  private:
    struct Sample {
        Point pos;
        double ms;
    };
    Point toParent(Point stage) const;
    double contentWidth() const;
    double contentHeight() const;
    double overlapX() const;
    double overlapY() const;
    bool moves(bool horizontal) const;
    double rubber(double pos, double overlap) const;
    void changed();

    std::weak_ptr<DisplayObject> content_;
    double boundsW_, boundsH_;
    Orientation orientation_;
    std::function<void()> onChange_;
    bool dragging_ = false, following_ = false;
    Point start_, offset_;
    double overlapX_ = 0, overlapY_ = 0;
    Sample samples_[2];
    int numSamples_ = 0;
    double xPercent_ = 0, yPercent_ = 0;
    TweenPtr motion_;
};

}  // namespace zu

#pragma once

#include <functional>
#include <map>
#include <memory>

#include "base/core/Object.h"
#include "base/message/EventDispatcher.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/Touch.h"

namespace zu {

enum class GesturePhase { Began, Changed, Ended };

// Recognisers over the touches a display object receives (its own and its
// children's, as touch events bubble). Positions and offsets are in window
// pixels, through the native stage's stage-to-window mapping. A recogniser
// holds its target weakly and stops listening when disposed. A touch whose
// object leaves the target (or is disposed) while the finger is down can no
// longer be heard; the next frame ends it, so no gesture is left running.
class Gesture : public Object {
  public:
    ~Gesture() override;
    // Touch input in stage points; the touch listener calls these, tests may too.
    virtual void touchBegan(int id, Point stage) = 0;
    virtual void touchMoved(int id, Point stage) = 0;
    virtual void touchEnded(int id, Point stage) = 0;
    // A touch that ended out of hearing, at its last known point; it ends
    // as any other unless the recogniser says otherwise.
    virtual void touchLost(int id, Point stage) { touchEnded(id, stage); }
    void dispose();

  protected:
    void attach(const DisplayObjectPtr& target);

  private:
    void feed(const TouchPtr& touch);
    // Ends the touches this recogniser can no longer hear: the object a
    // touch began on has left the target (its events bubble elsewhere now)
    // or the touch is over. Runs every frame while the target is on a stage.
    void sweep();

    struct Seen {
        std::weak_ptr<Touch> touch;
        Point last;
    };
    std::map<int, Seen> seen_;
    std::weak_ptr<DisplayObject> target_;
    ListenerId listener_ = 0, frameListener_ = 0;
};

// Pan and pinch: one finger pans; two fingers pan by their centre and scale
// by their distance. Each event carries the change since the previous one.
class TransformGesture : public Gesture {
  public:
    using Handler = std::function<void(TransformGesture&, GesturePhase)>;
    // Movement (window pixels) or relative scale before a gesture begins, so
    // that a tap does not pan.
    static constexpr double SLOP = 5;
    static constexpr double SCALE_SLOP = 0.02;

    static std::shared_ptr<TransformGesture> create(const DisplayObjectPtr& target);
    std::string className() const override { return "TransformGesture"; }

    void setHandler(Handler h) { handler_ = std::move(h); }
    double offsetX() const { return offsetX_; }
    double offsetY() const { return offsetY_; }
    double scale() const { return scale_; }
    double rotation() const { return rotation_; }  // radians
    Point location() const { return location_; }
    bool isActive() const { return active_; }

    void touchBegan(int id, Point stage) override;
    void touchMoved(int id, Point stage) override;
    void touchEnded(int id, Point stage) override;

  private:
    struct Shape {
        Point centre;
        double distance = 0, angle = 0;
        int count = 0;
    };
    Shape shape() const;

    Handler handler_;
    std::map<int, Point> points_;  // window pixels
    bool active_ = false;
    double offsetX_ = 0, offsetY_ = 0, scale_ = 1, rotation_ = 0;
    Point location_;
};

// A tap, or several taps at one spot, each starting within maxDelayMs of
// the end of the one before.
class TapGesture : public Gesture {
  public:
    using Handler = std::function<void(TapGesture&)>;
    static constexpr double MAX_DISTANCE = 40;  // window pixels

    static std::shared_ptr<TapGesture> create(const DisplayObjectPtr& target, int numTaps = 1,
                                              double maxDelayMs = 300);
    std::string className() const override { return "TapGesture"; }

    void setHandler(Handler h) { handler_ = std::move(h); }
    int numTaps() const { return numTaps_; }
    Point location() const { return location_; }

    void touchBegan(int id, Point stage) override;
    void touchMoved(int id, Point stage) override;
    void touchEnded(int id, Point stage) override;
    void touchLost(int id, Point stage) override;

    TapGesture(int numTaps, double maxDelayMs) : numTaps_(numTaps), maxDelayMs_(maxDelayMs) {}

  private:
    Handler handler_;
    int numTaps_;
    double maxDelayMs_;
    int count_ = 0;
    int activeTouches_ = 0;
    bool failed_ = false;
    double lastEndMs_ = 0;
    Point start_, location_;
};

}  // namespace zu

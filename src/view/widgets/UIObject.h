#pragma once

#include <memory>
#include <string>

#include "base/time/Tween.h"
#include "platform/display/MeshBatch.h"
#include "platform/render/ColorMatrixFilter.h"
#include "view/anim/Animate.h"
#include "view/core/GameObject.h"

namespace zu {

// The base of every widget, popup, overlay and top bar: a view whose own art
// lies in one inner container, with a flattened snapshot that may be drawn
// in its place, greying out and a pulsing shine.
//
// Children added to the widget itself lie above the container and the
// snapshot. The widget has one filter at a time: greying and the shine
// replace each other.
class UIObject : public GameObject {
  public:
    static constexpr double SHINE_SWEEP_SECONDS = 1;
    static constexpr double SHINE_END_POSITION = -2;
    static constexpr double SHINE_END_INTENSITY = 0.5;
    static constexpr double PULSE_SCALE = 1.03;
    static constexpr double PULSE_SECONDS = 0.5;

    explicit UIObject(std::string name = "UIObject");

    // The container of the widget's own art; callers align to its size.
    const GameObjectPtr& baseContainer() const { return _baseContainer; }
    // The snapshot: batchable, untouchable and hidden until showBatch(true).
    const MeshBatchPtr& batch() const { return _batch; }

    // Fully grey, in place of any filter.
    void desaturate();
    // Removes the widget's filter, greying or shine alike.
    void saturate();

    // Sweeps a shine across the widget after `delay` s, then `repeat` more
    // times (-1: without end) `delay` s apart. With scalePulse the widget
    // also swells by 3 % and back in step with the sweeps, on
    // particlesAnimate (the scene's particle clock, which runs under
    // popups). A second call replaces the first.
    void shineEffect(const AnimatePtr& particlesAnimate, double delay, int repeat,
                     bool scalePulse = false);
    // Ends the shine and the pulse and removes the widget's filter; the
    // widget keeps the scale it has at that moment.
    void effectStop(const AnimatePtr& particlesAnimate = nullptr);
    bool shining() const { return _shine != nullptr; }
    const std::shared_ptr<ShineFilter>& shineFilter() const { return _shine; }

    // The base clears the snapshot; a widget that uses it calls this first
    // and then adds its meshes relative to itself.
    virtual void updateBatch();
    // true draws the snapshot in place of the container.
    void showBatch(bool show);

  protected:
    void init() override;
    void destruct() override;
    // Takes the widget's filter off; its own filters are disposed, a lent
    // one is left to its pool.
    void releaseFilter();

    GameObjectPtr _baseContainer;
    MeshBatchPtr _batch;

  private:
    void stopSweeps();
    void startPulse(const std::weak_ptr<Juggler>& clock, double delay);

    std::shared_ptr<ShineFilter> _shine;
    TweenPtr _sweepPosition, _sweepIntensity;
    TweenPtr _pulse;
};

using UIObjectPtr = std::shared_ptr<UIObject>;

}  // namespace zu

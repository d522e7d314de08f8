/*
 * Gives a widget its art container and snapshot, and runs the filter effects on it. The widget has
 * a single filter slot, so the effects pass through releaseFilter before a new filter goes in. A
 * shine is one filter driven by two tweens, and the start of its first sweep may launch a scale
 * pulse on another clock. effectStop and destruct both undo that set, but destruct touches the
 * filter slot only if the shine is in it.
 */
#include "view/widgets/UIObject.h"

#include "base/time/Tweener.h"
#include "platform/runtime/DisplayTweens.h"

namespace zu {

UIObject::UIObject(std::string name) : GameObject(std::move(name)) {}

void UIObject::init() {
    GameObject::init();
    _baseContainer = GameObject::create<GameObject>("baseContainer of " + name());
    _batch = MeshBatch::create();
    _batch->setBatchable(true);
    _batch->setTouchable(false);
    _batch->setVisible(false);
    // Straight into the sprite: a widget that sends its own children
    // elsewhere (the scroll pane) still holds these two.
    DisplayObjectContainer::addChild(_baseContainer);
    DisplayObjectContainer::addChild(_batch);
}

void UIObject::releaseFilter() {
    auto f = filter();
    if (!f) return;
    // A pooled filter is only detached, because others may be handed it again; disposing it here
    // would break them.
    if (!f->pooled()) {
        f->clearCache();
        f->dispose();
    }
    setFilter(nullptr);
}

void UIObject::desaturate() {
    auto grey = std::make_shared<ColorMatrixFilter>();
    grey->adjustSaturation(-1);
    releaseFilter();
    setFilter(grey);
}

void UIObject::saturate() {
    releaseFilter();
}

void UIObject::stopSweeps() {
    for (TweenPtr* sweep : {&_sweepPosition, &_sweepIntensity}) {
        if (*sweep) (*sweep)->rewind();
        sweep->reset();
    }
}

void UIObject::shineEffect(const AnimatePtr& particlesAnimate, double delay, int repeat,
                           bool scalePulse) {
    // Must come before the new filter is made, since it resets _shine and empties the filter slot.
    effectStop(particlesAnimate);
    _shine = std::make_shared<ShineFilter>(0.7, 1, 1);
    releaseFilter();
    setFilter(_shine);

    ShineFilter* shine = _shine.get();
    std::weak_ptr<ShineFilter> weakShine = _shine;
    // Turns extra repeats into total runs, with 0 meaning without end: repeat 2 gives 3 runs,
    // repeat 0 gives 1, and -1 gives 0.
    int runs = repeat < 0 ? 0 : repeat + 1;
    auto sweep = [&](double (ShineFilter::*get)() const, void (ShineFilter::*set)(double),
                     double end) {
        auto t = Tweener::to(weakShine, SHINE_SWEEP_SECONDS);
        t->animate([shine, get] { return (shine->*get)(); },
                   [shine, set](double v) { (shine->*set)(v); }, end);
        t->setDelay(delay).setRepeatCount(runs).setRepeatDelay(delay);
        return t;
    };
    _sweepPosition = sweep(&ShineFilter::position, &ShineFilter::setPosition, SHINE_END_POSITION);
    _sweepIntensity =
        sweep(&ShineFilter::intensity, &ShineFilter::setIntensity, SHINE_END_INTENSITY);
    // The last sweep of a finite run leaves the band where it started; the
    // tween that ends last in the step does it.
    _sweepIntensity->onComplete([weakShine] {
        if (auto s = weakShine.lock()) {
            s->setPosition(0);
            s->setIntensity(1);
        }
    });
    if (scalePulse && particlesAnimate) {
        std::weak_ptr<UIObject> self = sharedAs<UIObject>();
        std::weak_ptr<Juggler> clock = particlesAnimate->clock();
        // The flag lives in the mutable lambda, so the pulse is launched once even if the start
        // callback runs again on a later repeat.
        bool started = false;
        _sweepPosition->onStart([self, clock, delay, started]() mutable {
            auto widget = self.lock();
            if (started || !widget || widget->isDisposed()) return;
            started = true;
            widget->startPulse(clock, delay);
        });
    }
}

void UIObject::startPulse(const std::weak_ptr<Juggler>& clock, double delay) {
    auto particleClock = clock.lock();
    if (!particleClock) return;
    _pulse = tween(sharedAs<DisplayObject>(), PULSE_SECONDS, Scale{scaleX() * PULSE_SCALE});
    // The wait keeps the pulse in step with the sweeps. With a delay of 2, a sweep takes 1 s and
    // waits 2, a period of 3; the pulse takes 0.5 s and waits 2.5, also 3.
    _pulse->setTransition(Animate::JUMP).setRepeatCount(0).setRepeatDelay(delay + PULSE_SECONDS);
    particleClock->add(_pulse);
}

void UIObject::effectStop(const AnimatePtr& particlesAnimate) {
    stopSweeps();
    releaseFilter();
    _shine.reset();
    if (_pulse) {
        // Taken off where it stands: the widget keeps its current scale.
        if (particlesAnimate) particlesAnimate->stop(_pulse);
        _pulse->kill();
        _pulse.reset();
    }
}

void UIObject::updateBatch() {
    _batch->clear();
}

void UIObject::showBatch(bool show) {
    _baseContainer->setVisible(!show);
    _batch->setVisible(show);
}

void UIObject::destruct() {
    stopSweeps();
    if (_shine) {
        // Another filter may have replaced the shine by now, and that one is not taken off here.
        if (filter() == _shine) setFilter(nullptr);
        _shine->dispose();
        _shine.reset();
    }
    // A pulse must never act on a widget that is gone.
    if (_pulse) _pulse->kill();
    _pulse.reset();
    GameObject::destruct();
    if (_batch) _batch->clear();
}

}  // namespace zu

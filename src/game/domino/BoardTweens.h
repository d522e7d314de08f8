#pragma once

#include <memory>
#include <string>

#include "base/time/Tween.h"
#include "view/anim/Animate.h"

namespace zu {

// Small tween helpers the board views share.
struct BoardTweens {
    // A tween of one numeric property of an object that is not a display
    // object (a filter, a radial wedge), held weakly like every tween's
    // target; not yet on a clock.
    template <class T, class C>
    static TweenPtr property(const std::shared_ptr<T>& target, double seconds,
                             double (C::*get)() const, void (C::*set)(double), double end,
                             const std::string& transition = Transitions::EASE_IN_OUT) {
        auto t = Tween::create(std::static_pointer_cast<const void>(target), seconds, transition);
        C* raw = target.get();
        t->animate([raw, get] { return (raw->*get)(); }, [raw, set](double v) { (raw->*set)(v); },
                   end);
        return t;
    }

    // Takes the tween off the clock (when there still is one) and stops it
    // for good; the handle is cleared.
    static void stop(const AnimatePtr& clock, TweenPtr& tween) {
        if (!tween) return;
        if (clock) clock->stop(tween);
        tween->kill();
        tween.reset();
    }
};

}  // namespace zu

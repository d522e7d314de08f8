#pragma once

#include <functional>
#include <memory>
#include <string>

#include "base/time/Tween.h"
#include "platform/display/DisplayObject.h"

namespace zu {

// Typed properties of display-object tweens:
//   juggler.add(tween(sprite, 0.5, Alpha{0}, Position{100, 40}));
// Any other numeric property is a Setter (read and write lambdas).
struct Alpha {
    double value;
};
struct X {
    double value;
};
struct Y {
    double value;
};
struct Position {
    double x, y;
};
struct Scale {
    double value;
};
struct ScaleX {
    double value;
};
struct ScaleY {
    double value;
};
struct Rotation {
    double radians;
};
struct Setter {
    std::function<double()> get;
    std::function<void(double)> set;
    double end;
};

namespace detail {
// The tween holds the object weakly and only writes while it lives, so the
// raw pointer in these lambdas never outlives it.
void animateProperty(Tween& t, DisplayObject* o, Alpha p);
void animateProperty(Tween& t, DisplayObject* o, X p);
void animateProperty(Tween& t, DisplayObject* o, Y p);
void animateProperty(Tween& t, DisplayObject* o, Position p);
void animateProperty(Tween& t, DisplayObject* o, Scale p);
void animateProperty(Tween& t, DisplayObject* o, ScaleX p);
void animateProperty(Tween& t, DisplayObject* o, ScaleY p);
void animateProperty(Tween& t, DisplayObject* o, Rotation p);
void animateProperty(Tween& t, DisplayObject* o, Setter p);
}  // namespace detail

// A linear tween of the given properties over `seconds`, not yet on a clock;
// chain setTransition, setDelay and the callbacks, then add it to a Juggler
// (or to the tween library with Tweener::add).
template <class T, class... Props>
TweenPtr tween(const std::shared_ptr<T>& target, double seconds, Props... props) {
    auto t = Tween::create(std::static_pointer_cast<const void>(target), seconds);
    DisplayObject* o = target.get();
    (detail::animateProperty(*t, o, props), ...);
    return t;
}

}  // namespace zu

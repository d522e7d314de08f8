/*
 * Hands each property to Tween::animate as a getter, a setter and an end value. The tween template
 * calls animateProperty once per property, and the property's type selects the overload.
 */
#include "platform/runtime/DisplayTweens.h"

namespace zu::detail {

void animateProperty(Tween& t, DisplayObject* o, Alpha p) {
    t.animate([o] { return o->alpha(); }, [o](double v) { o->setAlpha(v); }, p.value);
}

void animateProperty(Tween& t, DisplayObject* o, X p) {
    t.animate([o] { return o->x(); }, [o](double v) { o->setX(v); }, p.value);
}

void animateProperty(Tween& t, DisplayObject* o, Y p) {
    t.animate([o] { return o->y(); }, [o](double v) { o->setY(v); }, p.value);
}

// Becomes two independent animations: Position{100, 40} acts as X{100} and Y{40}.
void animateProperty(Tween& t, DisplayObject* o, Position p) {
    animateProperty(t, o, X{p.x});
    animateProperty(t, o, Y{p.y});
}

void animateProperty(Tween& t, DisplayObject* o, ScaleX p) {
    t.animate([o] { return o->scaleX(); }, [o](double v) { o->setScaleX(v); }, p.value);
}

void animateProperty(Tween& t, DisplayObject* o, ScaleY p) {
    t.animate([o] { return o->scaleY(); }, [o](double v) { o->setScaleY(v); }, p.value);
}

void animateProperty(Tween& t, DisplayObject* o, Scale p) {
    // One property, as the object's own scale: it starts from scaleX and sets
    // both axes through setScale, which an object may override.
    t.animate([o] { return o->scaleX(); }, [o](double v) { o->setScale(v); }, p.value);
}

void animateProperty(Tween& t, DisplayObject* o, Rotation p) {
    t.animate([o] { return o->rotation(); }, [o](double v) { o->setRotation(v); }, p.radians);
}

// The object is not used here; whatever the caller's lambdas capture must stay valid for as long
// as the tween may call them. p is a by-value copy, so its functions can be moved out.
void animateProperty(Tween& t, DisplayObject*, Setter p) {
    t.animate(std::move(p.get), std::move(p.set), p.end);
}

}  // namespace zu::detail

/*
 * Turns property names and target values into tweens on one Juggler clock. Most calls end in
 * props, which finds a getter and setter for each name, adds them to a Tween and passes it to
 * start, where the completion is guarded and the tween goes on the clock. Records take a parallel
 * path that reads and writes their fields by key. Nothing moves until the owner advances the
 * clock.
 */
#include "view/anim/Animate.h"

#include <cmath>
#include <numbers>
#include <stdexcept>

#include "base/core/Debug.h"
#include "platform/runtime/DisplayTweens.h"
#include "platform/runtime/ParticleSystem.h"

namespace zu {

namespace {

using Getter = std::function<double()>;
using SetterFn = std::function<void(double)>;

// One row of a property table. The functions take the object as an argument and capture nothing,
// so plain function pointers suffice and one table serves every object of type T.
template <class T>
struct Accessor {
    const char* name;
    double (*get)(T&);
    void (*set)(T&, double);
};

// The "scale" row reads scaleX alone: with scaleX 2 and scaleY 1, a tween to 3 takes 2 as its
// starting value.
const Accessor<DisplayObject> DISPLAY_PROPERTIES[] = {
    {"x", [](DisplayObject& d) { return d.x(); }, [](DisplayObject& d, double v) { d.setX(v); }},
    {"y", [](DisplayObject& d) { return d.y(); }, [](DisplayObject& d, double v) { d.setY(v); }},
    // One property, through the object's own setScale, both axes following.
    {"scale", [](DisplayObject& d) { return d.scaleX(); },
     [](DisplayObject& d, double v) { d.setScale(v); }},
    {"scaleX", [](DisplayObject& d) { return d.scaleX(); },
     [](DisplayObject& d, double v) { d.setScaleX(v); }},
    {"scaleY", [](DisplayObject& d) { return d.scaleY(); },
     [](DisplayObject& d, double v) { d.setScaleY(v); }},
    {"alpha", [](DisplayObject& d) { return d.alpha(); },
     [](DisplayObject& d, double v) { d.setAlpha(v); }},
    {"rotation", [](DisplayObject& d) { return d.rotation(); },
     [](DisplayObject& d, double v) { d.setRotation(v); }},
    {"pivotX", [](DisplayObject& d) { return d.pivotX(); },
     [](DisplayObject& d, double v) { d.setPivotX(v); }},
    {"pivotY", [](DisplayObject& d) { return d.pivotY(); },
     [](DisplayObject& d, double v) { d.setPivotY(v); }},
    {"width", [](DisplayObject& d) { return d.width(); },
     [](DisplayObject& d, double v) { d.setWidth(v); }},
    {"height", [](DisplayObject& d) { return d.height(); },
     [](DisplayObject& d, double v) { d.setHeight(v); }},
};

const Accessor<ParticleSystem> PARTICLE_PROPERTIES[] = {
    {"emitterX", [](ParticleSystem& p) { return p.emitterX(); },
     [](ParticleSystem& p, double v) { p.setEmitterX(v); }},
    {"emitterY", [](ParticleSystem& p) { return p.emitterY(); },
     [](ParticleSystem& p, double v) { p.setEmitterY(v); }},
    {"speed", [](ParticleSystem& p) { return p.speed(); },
     [](ParticleSystem& p, double v) { p.setSpeed(v); }},
};

// The tween holds the object weakly and writes only while it lives, so the
// raw pointer never dangles; a disposed object is no longer written to.
template <class T, size_t N>
bool bind(T* o, const Accessor<T> (&table)[N], const std::string& name, Getter& get,
          SetterFn& set) {
    // On a match the row's functions are tied to this one object. Without a match get and set stay
    // untouched, so the caller can try another table.
    for (const auto& a : table) {
        if (name != a.name) continue;
        get = [o, read = a.get] { return read(*o); };
        set = [o, write = a.set](double v) {
            if (!o->isDisposed()) write(*o, v);
        };
        return true;
    }
    return false;
}

bool displayProperty(DisplayObject* o, const std::string& name, Getter& get, SetterFn& set) {
    // Particle systems try their own table first, and a name missing there, such as "alpha", falls
    // through to the display table.
    if (auto* ps = dynamic_cast<ParticleSystem*>(o);
        ps && bind(ps, PARTICLE_PROPERTIES, name, get, set))
        return true;
    return bind(o, DISPLAY_PROPERTIES, name, get, set);
}

[[noreturn]] void unknownProperty(const std::string& name) {
    throw std::invalid_argument("Unknown tween property: " + name);
}

// True when the target is gone or is a disposed display object. Other kinds of object count as in
// use for as long as they exist.
bool disposed(const std::weak_ptr<Object>& target) {
    auto o = target.lock();
    if (!o) return true;
    auto* d = dynamic_cast<DisplayObject*>(o.get());
    return d && d->isDisposed();
}

}  // namespace

Animate::Animate() : clock_(std::make_shared<Juggler>()) {
    // Start-up registers them before the first scene; a clock made without
    // it (a tool, a test) still knows them by name.
    static bool registered = (registerTransitions(), true);
    (void)registered;
    Debug::log("Animate: new tween clock", Debug::LOG_LEVEL_VERBOSE);
}

// Each function maps progress t, from 0 to 1, to the fraction of the change to apply. Results may
// leave that range, which is how a value overshoots its target or swings back.
void Animate::registerTransitions() {
    using std::numbers::pi;
    // Gives 1 at t = 0.5 and 0 at t = 1, so the value reaches its target halfway and ends where it
    // began.
    Transitions::registerTransition(JUMP, [](double t) { return std::sin(pi * t); });
    // Ends at 1 like an ordinary transition but overshoots on the way: t = 0.5 gives 0.5 + 2 =
    // 2.5. The inverse below gives 0.5 - 2 = -1.5 there, moving away from the target first.
    Transitions::registerTransition(ADD_JUMP, [](double t) { return t + 2 * std::sin(pi * t); });
    Transitions::registerTransition(ADD_INVERSE_JUMP,
                                    [](double t) { return t - 2 * std::sin(pi * t); });
    // Three half-swings: 1 at t = 1/6, -1 at 1/2, 1 at 5/6, and back to 0 at the end.
    Transitions::registerTransition(SHAKE_3X, [](double t) { return std::sin(3 * pi * t); });
    // Twelve half-swings, not six: the elevator's shake is meant to rattle.
    Transitions::registerTransition(SHAKE_6X, [](double t) { return std::sin(12 * pi * t); });
}

TweenPtr Animate::start(const TweenPtr& tween, const std::weak_ptr<Object>& target,
                        Callback onComplete) {
    // The clock always gets a completion; it calls the caller's only while
    // the target is still in use.
    tween->onComplete([target, onComplete = std::move(onComplete)] {
        if (onComplete && !disposed(target)) onComplete();
    });
    clock_->add(tween);
    return tween;
}

TweenPtr Animate::move(const DisplayObjectPtr& d, Point offset, double duration,
                       const std::string& transition, Callback onComplete) {
    // The offset becomes an absolute target at the time of the call. From x = 40 an offset of 15
    // aims at 55; a second such call made when x has reached 50 aims at 65.
    return props(d, {{"x", d->x() + offset.x}, {"y", d->y() + offset.y}}, duration, transition,
                 std::move(onComplete));
}

TweenPtr Animate::props(const ObjectPtr& o, const Props& props, double duration,
                        const std::string& transition, Callback onComplete, int repeatCount,
                        double repeatDelay, double delay) {
    // The cast drops the type but keeps the shared ownership record, which lets the tween tell
    // whether the object still lives.
    auto tween = Tween::create(std::static_pointer_cast<const void>(o), duration, transition);
    auto* display = dynamic_cast<DisplayObject*>(o.get());
    // Tweenable is not a base of Object, so this casts across the object's actual class and gives
    // null when that class does not implement it.
    auto* own = dynamic_cast<Tweenable*>(o.get());
    for (const Prop& p : props) {
        Getter get;
        SetterFn set;
        // The object's own properties are asked first, so a Tweenable can take over a name such as
        // "x" from the display table.
        bool known = (own && own->tweenProperty(p.name, get, set)) ||
                     (display && displayProperty(display, p.name, get, set));
        // Thrown before start is reached, so one bad name means that none of the properties is
        // tweened.
        if (!known) unknownProperty(p.name);
        tween->animate(std::move(get), std::move(set), p.value);
    }
    tween->setRepeatCount(repeatCount).setRepeatDelay(repeatDelay).setDelay(delay);
    return start(tween, o, std::move(onComplete));
}

TweenPtr Animate::props(const RecordPtr& record, const Props& props, double duration,
                        const std::string& transition, Callback onComplete, int repeatCount,
                        double repeatDelay, double delay) {
    auto tween = Tween::create(std::static_pointer_cast<const void>(record), duration, transition);
    // The closures below capture the raw pointer, as a shared one would let the tween keep its own
    // target alive.
    Record* r = record.get();
    for (const Prop& p : props) {
        // The field must already hold a number, since the getter reads it with asNumber.
        if (!r->get(p.name).isNumber()) unknownProperty(p.name);
        std::string key = p.name;
        tween->animate([r, key] { return r->get(key).asNumber(); },
                       [r, key](double v) { r->set(key, v); }, p.value);
    }
    tween->setRepeatCount(repeatCount).setRepeatDelay(repeatDelay).setDelay(delay);
    // Only expiry is checked here, through a weak handle, so a waiting completion does not prolong
    // the record's life.
    tween->onComplete([record = std::weak_ptr<Record>(record), onComplete] {
        if (onComplete && !record.expired()) onComplete();
    });
    clock_->add(tween);
    return tween;
}

TweenPtr Animate::scale(const DisplayObjectPtr& d, double target, double duration,
                        const std::string& transition, Callback onComplete) {
    return props(d, {{"scale", target}}, duration, transition, std::move(onComplete));
}

TweenPtr Animate::moveToContainer(const DisplayObjectPtr& d, const DisplayObjectPtr& target,
                                  std::optional<Point> offset, double duration,
                                  bool changeParentOnStart, bool /*changeParentOnComplete*/,
                                  const std::string& transition, double /*startScale*/,
                                  double targetScale, Callback onComplete) {
    // Both parents are needed for the comparison and conversion below. Callers must be ready for a
    // null result.
    if (!d || !target || !d->parent() || !target->parent()) return nullptr;
    Point end{target->x(), target->y()};
    // Parents are told apart by identity: two containers may share a name.
    if (d->parent() != target->parent()) {
        auto* into = dynamic_cast<DisplayObjectContainer*>(target.get());
        if (changeParentOnStart && into) {
            // Taken before addChild, because the matrix depends on the parent d has now.
            // Transforming (0, 0) gives d's own origin in target's coordinates.
            Matrix m = d->getTransformationMatrix(target.get());
            point_ = m.transform(0, 0);
            // Placed through its pivot at the scale it takes over there, so it
            // stays where it was on screen and keeps its size.
            double sx = m.a, sy = m.d;
            // The qualified name calls the base class's addChild directly, bypassing an override
            // in target's class.
            into->DisplayObjectContainer::addChild(d);
            d->setScaleX(sx);
            d->setScaleY(sy);
            // A position places the pivot, not the origin, so the scaled pivot is added: origin
            // 100, pivotX 20 and sx 0.5 give x = 110.
            d->setPosition(point_.x + d->pivotX() * sx, point_.y + d->pivotY() * sy);
        } else if (!changeParentOnStart) {
            // d stays under its parent, so target's origin is converted through global coordinates
            // into that parent's space, where d's x and y are measured.
            point_ = d->parent()->globalToLocal(target->localToGlobal({0, 0}));
            end = point_;
        }
    }
    // Added after the conversion, so the offset is in the same units as end: (100, 50) with offset
    // (10, -5) gives (110, 45).
    if (offset) {
        end.x += offset->x;
        end.y += offset->y;
    }
    Props values{{"x", end.x}, {"y", end.y}};
    // The default of 0 means that the scale is left alone.
    if (targetScale > 0) values.push_back({"scale", targetScale});
    return props(d, values, duration, transition, std::move(onComplete));
}

void Animate::stop(const AnimatablePtr& tween) {
    // Null is accepted, so the result of moveToContainer can be passed on unchecked.
    if (tween) clock_->remove(tween.get());
}

}  // namespace zu

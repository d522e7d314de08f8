/*
 * Positions and scales display objects against the stage, a parent, another object or a given
 * size. The align functions all end in align(), which measures the object in its parent's space,
 * gets the new coordinate from placeAlong() and writes it or hands it to a tween. The calls that
 * keep an object's proportions take their size from fit(), which only computes, and then apply it.
 * designWidth and designHeight are shared state, used as the stage size for an object that is off
 * stage.
 */
#include "view/layout/AlignUtils.h"

#include <cmath>
#include <optional>
#include <stdexcept>

#include "base/time/Tweener.h"
#include "platform/display/Stage.h"
#include "view/core/GameObject.h"

namespace zu {

namespace {

double designWidth = 1200, designHeight = 1600;

void requireParent(const DisplayObject& obj) {
    // A parent is enough, on stage or not, since positions are worked out in the parent's space.
    if (!obj.parent()) throw std::logic_error("Can't align object which is not on stage");
}

// Where an object goes along one axis for a reference size.
double placeAlong(double size, double measuredPos, double measuredSize, double pivot,
                  const std::string& alignment, const char* start, const char* end) {
    // With size 1000, measured size 200 and pivot 50, centre gives 450, end 850 and start 50; an
    // unscaled object then covers 400 to 600, 800 to 1000 or 0 to 200. A name from the other axis,
    // or an unknown one, gives back the measured position.
    if (alignment == AlignUtils::CENTER) return size / 2 - (measuredSize / 2 - pivot);
    if (alignment == end) return size - (measuredSize - pivot);
    if (alignment == start) return pivot;
    return measuredPos;
}

// The tween library's ticker, so an animated alignment plays under popups.
void tweenTo(DisplayObject& obj, std::optional<double> x, std::optional<double> y) {
    DisplayObject* o = &obj;
    // shared_from_this() throws for an object that no shared_ptr owns, so animating needs shared
    // ownership.
    auto tween = Tweener::to(std::static_pointer_cast<const void>(obj.shared_from_this()),
                             AlignUtils::ANIMATION_SECONDS, Transitions::EASE_IN_OUT_CUBIC);
    auto write = [o](void (DisplayObject::*setter)(double)) {
        return [o, setter](double v) {
            if (!o->isDisposed()) (o->*setter)(v);
        };
    };
    if (x) tween->animate([o] { return o->x(); }, write(&DisplayObject::setX), *x);
    if (y) tween->animate([o] { return o->y(); }, write(&DisplayObject::setY), *y);
}

}  // namespace

void AlignUtils::setStageSize(double width, double height) {
    designWidth = width;
    designHeight = height;
}

double AlignUtils::stageWidth(const DisplayObject* onStage) {
    if (const Stage* s = onStage ? onStage->stage() : nullptr) return s->stageWidth();
    return designWidth;
}

double AlignUtils::stageHeight(const DisplayObject* onStage) {
    if (const Stage* s = onStage ? onStage->stage() : nullptr) return s->stageHeight();
    return designHeight;
}

double AlignUtils::round(double v) {
    // Halves go up on both sides of zero: -2.5 gives -2, where std::round would give -3.
    return std::floor(v + 0.5);
}

Rectangle AlignUtils::measure(DisplayObject& obj, const DisplayObject* space) {
    auto* view = dynamic_cast<GameObject*>(&obj);
    Rectangle b = view ? view->getVisibleBounds(space) : obj.getBounds(space);
    // A clipped object counts with its mask's size, while x and y stay those of its content. The
    // scale's sign is dropped because a mirrored object has a negative one: a mask 300 wide at
    // scale -0.5 counts as 150.
    if (const Rectangle* mask = obj.clipRect()) {
        b.width = mask->width * std::abs(obj.scaleX());
        b.height = mask->height * std::abs(obj.scaleY());
    }
    return b;
}

void AlignUtils::alignHoriz(DisplayObject& obj, double size, const std::string& alignment,
                            bool animate) {
    align(obj, size, alignment, animate, true);
}

void AlignUtils::alignVert(DisplayObject& obj, double size, const std::string& alignment,
                           bool animate) {
    align(obj, size, alignment, animate, false);
}

void AlignUtils::align(DisplayObject& obj, double size, const std::string& alignment, bool animate,
                       bool horizontal) {
    requireParent(obj);
    Rectangle b = measure(obj, obj.parent());
    double to = horizontal ? placeAlong(size, b.x, b.width, obj.pivotX(), alignment, LEFT, RIGHT)
                           : placeAlong(size, b.y, b.height, obj.pivotY(), alignment, TOP, BOTTOM);
    // The tween gets the exact value; only a direct write is rounded.
    if (animate)
        tweenTo(obj, horizontal ? std::optional(to) : std::nullopt,
                horizontal ? std::nullopt : std::optional(to));
    else if (horizontal)
        obj.setX(round(to));
    else
        obj.setY(round(to));
}

void AlignUtils::alignToObjectHoriz(DisplayObject& obj, DisplayObject& ref,
                                    const std::string& alignment) {
    // Only ref's width counts, not its place, which suits an obj that is a child of ref.
    alignHoriz(obj, ref.width(), alignment, false);
}

void AlignUtils::alignToObjectVert(DisplayObject& obj, DisplayObject& ref,
                                   const std::string& alignment) {
    alignVert(obj, ref.height(), alignment, false);
}

void AlignUtils::alignToStageHoriz(DisplayObject& obj, const std::string& alignment, bool animate) {
    alignHoriz(obj, stageWidth(&obj), alignment, animate);
}

void AlignUtils::alignToStageVert(DisplayObject& obj, const std::string& alignment, bool animate) {
    alignVert(obj, stageHeight(&obj), alignment, animate);
}

void AlignUtils::alignToParentHoriz(DisplayObject& obj, const std::string& alignment) {
    requireParent(obj);
    // The parent is measured with obj among its content, so where obj sits now can change the
    // width it is aligned to.
    alignHoriz(obj, measure(*obj.parent(), obj.parent()).width, alignment, false);
}

void AlignUtils::alignToParentVert(DisplayObject& obj, const std::string& alignment) {
    requireParent(obj);
    alignVert(obj, measure(*obj.parent(), obj.parent()).height, alignment, false);
}

void AlignUtils::alignToSizeHoriz(DisplayObject& obj, double size, const std::string& alignment,
                                  bool animate) {
    alignHoriz(obj, size, alignment, animate);
}

void AlignUtils::alignToSizeVert(DisplayObject& obj, double size, const std::string& alignment,
                                 bool animate) {
    alignVert(obj, size, alignment, animate);
}

Rectangle AlignUtils::fit(const Rectangle& src, const Rectangle& into, const std::string& mode,
                          bool pixelSnapping, bool centre, bool enlarging, Rectangle* out) {
    bool showAll = mode == SHOW_ALL, noBorder = mode == NO_BORDER;
    if (!showAll && !noBorder && mode != NONE)
        throw std::invalid_argument("Invalid scaleMode: " + mode);
    // The sides of src divide, so they must not be zero. 400 by 300 into 1200 by 1600 gives ratios
    // 3 and 5.33: SHOW_ALL takes 3 for 1200 by 900, NO_BORDER 5.33 for about 2133 by 1600.
    double rw = into.width / src.width, rh = into.height / src.height;
    double f = 1;
    if (showAll) f = std::min(rw, rh);
    if (noBorder) f = std::max(rw, rh);
    // With a factor of 0 the loops below would find no 1/k to stop at.
    if (pixelSnapping && f > 0) {
        if (showAll) {
            if (f >= 1) {
                f = std::floor(f);
            } else {
                // Finds the largest 1/k that is not above f, so the result still fits: 0.4 becomes
                // 1/3.
                int k = 1;
                while (1.0 / k > f) ++k;
                f = 1.0 / k;
            }
        } else if (noBorder) {
            if (f >= 0.5) {
                f = std::ceil(f);
            } else {
                // Stops at a 1/k that is not below f, so the target stays covered: 0.3 becomes
                // 1/3.
                int k = 1;
                while (1.0 / (k + 1) > f) ++k;
                f = 1.0 / k;
            }
        }
    }
    if (!enlarging && f > 1) f = 1;
    Rectangle r{0, 0, src.width * f, src.height * f};
    if (centre) {
        // Falls outside into when the result is larger: 2133 wide in 1200 starts about 467 to the
        // left.
        r.x = into.x + (into.width - r.width) / 2;
        r.y = into.y + (into.height - r.height) / 2;
    }
    if (out) *out = r;
    return r;
}

void AlignUtils::fitStage(DisplayObject& obj, const std::string& alignH,
                          const std::string& alignV) {
    Rectangle r =
        fit({0, 0, obj.width(), obj.height()}, {0, 0, stageWidth(&obj), stageHeight(&obj)});
    // The size is set first because the alignment below measures the object.
    obj.setWidth(r.width);
    obj.setHeight(r.height);
    alignToStageHoriz(obj, alignH);
    alignToStageVert(obj, alignV);
}

void AlignUtils::fitIn(DisplayObject& obj, DisplayObject& into, bool enlarging, bool centre) {
    // into is measured in its own parent's space, so obj lands on it when both share that parent.
    fitInRect(obj, measure(into, into.parent()), enlarging, centre);
}

void AlignUtils::fitInRect(DisplayObject& obj, const Rectangle& rect, bool enlarging, bool centre) {
    Rectangle r = fit(measure(obj, obj.parent()), rect, SHOW_ALL, false, centre, enlarging);
    obj.setWidth(r.width);
    obj.setHeight(r.height);
    obj.setPosition(r.x, r.y);
}

void AlignUtils::stretchToStage(DisplayObject& obj) {
    obj.setWidth(stageWidth(&obj));
    obj.setHeight(stageHeight(&obj));
}

void AlignUtils::coverRect(DisplayObject& obj, const Rectangle& rect) {
    // An 800 by 400 object over a 400 by 400 rectangle at 0, 0 keeps its size and goes to x =
    // -200, hanging over equally on both sides.
    Rectangle r = fit({0, 0, obj.width(), obj.height()}, rect, NO_BORDER, false, true);
    obj.setWidth(r.width);
    obj.setHeight(r.height);
    obj.setPosition(r.x, r.y);
}

void AlignUtils::snapToObject(DisplayObject& obj, DisplayObject& ref, const std::string& side,
                              bool animate) {
    // Without a parent the call does nothing, where align() would throw.
    if (!obj.parent()) return;
    Rectangle r = measure(ref, obj.parent());
    // Both axes start at ref's corner, so the axis that side does not name keeps that value, and
    // so do both for an unknown side.
    double x = r.x, y = r.y;
    if (side == LEFT) x = r.x - r.width + obj.pivotX();
    // A ref at 100, 50 wide, and a pivot of 10 give 160, so an unscaled obj starts at 150, where
    // ref ends.
    if (side == RIGHT) x = r.x + r.width + obj.pivotX();
    if (side == TOP) y = r.y - r.height + obj.pivotY();
    if (side == BOTTOM) y = r.y + r.height + obj.pivotY();
    if (animate) {
        tweenTo(obj, x, y);
    } else {
        obj.setPosition(round(x), round(y));
    }
}

}  // namespace zu

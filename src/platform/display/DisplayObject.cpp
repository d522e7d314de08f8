/*
 * Keeps a tree of display objects: placement, bounds, hit testing, filters and the adding and
 * removing of children. A child holds a raw pointer to its parent while the parent holds shared
 * pointers to its children, so the functions that edit the child list also keep the two sides in
 * step. Coordinate conversions climb the parent links and multiply local matrices on the way.
 * Changes climb the same links, raising a revision counter on each ancestor so that caches can
 * tell they are stale. Child-list edits send events whose listeners may alter the tree, which is
 * why positions and parents are looked up again afterwards.
 */
#include "platform/display/DisplayObject.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/display/Stage.h"
#include "platform/render/FragmentFilter.h"

namespace zu {

DisplayObject::DisplayObject() = default;
DisplayObject::~DisplayObject() = default;

DisplayObjectContainer::~DisplayObjectContainer() {
    for (auto& child : children_)
        if (child && child->parent_ == this) child->parent_ = nullptr;
}

void DisplayObject::setRotation(double radians) {
    // Normalise to -pi..pi, as the framework does. A huge angle (from a
    // damaged animation file, say) is brought near first, in one step, and
    // one that is no number at all is taken as none.
    if (!std::isfinite(radians))
        radians = 0;
    else if (std::abs(radians) > 8 * M_PI)
        radians = std::remainder(radians, 2 * M_PI);
    while (radians < -M_PI) radians += 2 * M_PI;
    while (radians > M_PI) radians -= 2 * M_PI;
    // An input of 3π/2 is stored as -π/2, so the value read back can differ from the one set.
    rotation_ = radians;
    placed();
}

void DisplayObject::setAlpha(double v) {
    alpha_ = std::clamp(v, 0.0, 1.0);
    placed();
}

// The bounds are taken in the object's own space, so its scale and rotation do not affect the
// pivot. x_ and y_ stay as they are, which shifts the drawn content.
void DisplayObject::alignPivotCenter() {
    Rectangle b = getBounds(this);
    pivotX_ = b.x + b.width / 2;
    pivotY_ = b.y + b.height / 2;
    changed();
}

double DisplayObject::width() {
    return getBounds(parent_).width;
}
double DisplayObject::height() {
    return getBounds(parent_).height;
}

void DisplayObject::setWidth(double w) {
    // Measure unscaled, then scale to fit, keeping the sign of the scale.
    double sx = scaleX_, sy = scaleY_;
    scaleX_ = 1;
    scaleY_ = sy;
    double actual = width();
    scaleX_ = sx;
    // With content that measures 50 at scale 1, a width of 100 gives scale 2, or -2 if the scale
    // was negative before. Content that measures zero keeps its old scale, which avoids a division
    // by zero.
    if (actual != 0) scaleX_ = (sx < 0 ? -w : w) / actual;
    placed();
}

void DisplayObject::setHeight(double h) {
    double sx = scaleX_, sy = scaleY_;
    scaleY_ = 1;
    scaleX_ = sx;
    double actual = height();
    scaleY_ = sy;
    if (actual != 0) scaleY_ = (sy < 0 ? -h : h) / actual;
    placed();
}

std::shared_ptr<DisplayObjectContainer> DisplayObject::parentShared() const {
    if (!parent_) return nullptr;
    return std::dynamic_pointer_cast<DisplayObjectContainer>(
        const_cast<DisplayObjectContainer*>(parent_)->shared_from_this());
}

DisplayObject* DisplayObject::base() {
    DisplayObject* o = this;
    while (o->parent_) o = o->parent_;
    return o;
}

Stage* DisplayObject::stage() const {
    const DisplayObject* o = this;
    while (o->parent_) o = o->parent_;
    return dynamic_cast<Stage*>(const_cast<DisplayObject*>(o));
}

void DisplayObject::removeFromParent(bool dispose) {
    if (parent_)
        parent_->DisplayObjectContainer::removeChild(this, dispose);
    else if (dispose)
        this->dispose();
}

Matrix DisplayObject::transformationMatrix() const {
    Matrix m;
    double cosR = std::cos(rotation_), sinR = std::sin(rotation_);
    if (rotation_ == 0) {
        cosR = 1;
        sinR = 0;
    }
    m.a = scaleX_ * cosR;
    m.b = scaleX_ * sinR;
    m.c = -scaleY_ * sinR;
    m.d = scaleY_ * cosR;
    // The translation is chosen so that the pivot lands exactly on (x_, y_). With x 100, pivotX
    // 10, scale 2 and no rotation, tx is 80, and local 10 maps to 10 * 2 + 80 = 100.
    m.tx = x_ - pivotX_ * m.a - pivotY_ * m.c;
    m.ty = y_ - pivotX_ * m.b - pivotY_ * m.d;
    return m;
}

void DisplayObject::setTransformationMatrix(const Matrix& m) {
    pivotX_ = pivotY_ = 0;
    x_ = m.tx;
    y_ = m.ty;
    if (m.b == 0 && m.c == 0) {
        // Unturned: a mirrored axis stays a negative scale.
        rotation_ = 0;
        scaleX_ = m.a;
        scaleY_ = m.d;
    } else {
        rotation_ = std::atan2(m.b, m.a);
        scaleX_ = std::hypot(m.a, m.b);
        // Turning the y axis back by the rotation leaves its signed length. For a=0, b=2, c=-3,
        // d=0 the rotation is π/2, scaleX 2 and scaleY 3. As hypot is never negative, a mirrored
        // matrix shows up here as a negative scaleY.
        scaleY_ = m.d * std::cos(rotation_) - m.c * std::sin(rotation_);
    }
    placed();
}

Matrix DisplayObject::getTransformationMatrix(const DisplayObject* targetSpace) const {
    if (targetSpace == this) return {};
    // Local to the top of the tree.
    Matrix toRoot;
    const DisplayObject* o = this;
    bool targetIsAncestor = false;
    while (o) {
        if (o == targetSpace) {
            targetIsAncestor = true;
            break;
        }
        toRoot = toRoot.then(o->transformationMatrix());
        o = o->parent_;
    }
    // The walk stops before applying an ancestor target's own matrix, so the result is in that
    // target's local space. With a null target it includes the root's matrix too.
    if (targetIsAncestor || !targetSpace) return toRoot;
    // Otherwise go through the root into the target's space.
    Matrix targetToRoot = targetSpace->getTransformationMatrix(nullptr);
    return toRoot.then(targetToRoot.inverted());
}

// A plain object has no size of its own, so this is an empty rectangle at its origin; subclasses
// with content need to override it.
Rectangle DisplayObject::getBounds(const DisplayObject* targetSpace) {
    Point p = getTransformationMatrix(targetSpace).transform(0, 0);
    return {p.x, p.y, 0, 0};
}

Point DisplayObject::localToGlobal(Point p) const {
    return getTransformationMatrix(nullptr).transform(p);
}

Point DisplayObject::globalToLocal(Point p) const {
    return getTransformationMatrix(nullptr).inverted().transform(p);
}

DisplayObject* DisplayObject::hitTest(Point local) {
    if (!visible_ || !touchable_) return nullptr;
    if (hasClip_ && !clip_.contains(local.x, local.y)) return nullptr;
    Rectangle b = getBounds(this);
    return b.contains(local.x, local.y) ? this : nullptr;
}

void DisplayObject::setFilter(std::shared_ptr<FragmentFilter> f) {
    // The old filter's back link is cleared only if it still points here, since the filter may
    // have been given to another object since.
    if (filter_ && filter_ != f && filter_->attached_.lock().get() == this)
        filter_->attached_.reset();
    filter_ = std::move(f);
    if (filter_) {
        // Objects made outside a shared_ptr have no weak handle to give.
        auto self = std::static_pointer_cast<DisplayObject>(weak_from_this().lock());
        filter_->attached_ = self;
    }
    changed();
}

void DisplayObject::setClipRect(const Rectangle* r) {
    hasClip_ = r != nullptr;
    if (r) clip_ = *r;
    changed();
}

void DisplayObject::dispose() {
    if (disposed_) return;
    disposed_ = true;
    removeAllEventListeners();
}

EventDispatcher* DisplayObject::bubbleParent() const {
    return parent_;
}

void DisplayObject::changed() {
    // A moved child raises its own placement count along with its revision, so its content
    // revision stays put, while its ancestors' content revisions rise because their picture did
    // change.
    for (DisplayObject* o = this; o; o = o->parent_) ++o->revision_;
}

void DisplayObject::broadcastStage(bool added) {
    dispatchEventWith(added ? Event::ADDED_TO_STAGE : Event::REMOVED_FROM_STAGE);
}

// ---- container ----

DisplayObject* DisplayObjectContainer::addChild(DisplayObjectPtr child) {
    int n = numChildren();
    // Moving an existing child adds no slot, so the last valid index is one lower: with three
    // children it is 2, and 3 would make setChildIndex throw.
    if (child && child->parent_ == this) n -= 1;
    return addChildAt(std::move(child), n);
}

DisplayObject* DisplayObjectContainer::addChildAt(DisplayObjectPtr child, int index) {
    if (!child) throw std::invalid_argument("addChildAt: child is null");
    if (child.get() == this) throw std::invalid_argument("addChildAt: cannot add to itself");
    DisplayObject* raw = child.get();
    if (raw->parent_ == this) {
        setChildIndex(raw, index);
        return raw;
    }
    int n = numChildren();
    // Checked before the child leaves its old parent, so a bad index changes nothing.
    if (index < 0 || index > n) throw std::out_of_range("addChildAt: invalid child index");
    if (raw->parent_) raw->parent_->DisplayObjectContainer::removeChild(raw, false);
    children_.insert(children_.begin() + index, child);
    raw->setParent(this);
    raw->changed();
    raw->dispatchEventWith(Event::ADDED, true);
    // An ADDED listener may already have taken the child out again, in which case it must not be
    // told that it reached this stage.
    if (stage() && raw->parent_ == this) raw->broadcastStage(true);
    return raw;
}

DisplayObjectPtr DisplayObjectContainer::removeChild(DisplayObject* child, bool dispose) {
    int i = getChildIndex(child);
    if (i < 0) return nullptr;
    return removeChildAt(i, dispose);
}

DisplayObjectPtr DisplayObjectContainer::removeChildAt(int index, bool dispose) {
    if (index < 0 || index >= numChildren())
        throw std::out_of_range("removeChildAt: invalid child index");
    // This reference keeps the child alive through the listeners and the erase, and is handed to
    // the caller.
    DisplayObjectPtr child = children_[index];
    // Both events go out while the child is still attached, so listeners can still reach its
    // parent and stage.
    child->dispatchEventWith(Event::REMOVED, true);
    if (stage()) child->broadcastStage(false);
    // A listener may have moved it already.
    int now = getChildIndex(child.get());
    if (now >= 0) children_.erase(children_.begin() + now);
    if (child->parent_ == this) child->setParent(nullptr);
    changed();
    if (dispose) child->dispose();
    return child;
}

void DisplayObjectContainer::removeChildren(bool dispose) {
    while (!children_.empty()) removeChildAt(numChildren() - 1, dispose);
}

int DisplayObjectContainer::getChildIndex(const DisplayObject* child) const {
    for (size_t i = 0; i < children_.size(); ++i)
        if (children_[i].get() == child) return static_cast<int>(i);
    return -1;
}

// The index is the final position, counted after the child is taken out: moving A to 2 in A, B, C
// gives B, C, A. No added or removed events are sent.
void DisplayObjectContainer::setChildIndex(DisplayObject* child, int index) {
    int old = getChildIndex(child);
    if (old < 0) throw std::invalid_argument("setChildIndex: not a child");
    if (index < 0 || index >= numChildren())
        throw std::out_of_range("setChildIndex: invalid index");
    DisplayObjectPtr keep = children_[old];
    children_.erase(children_.begin() + old);
    children_.insert(children_.begin() + index, keep);
    changed();
}

DisplayObject* DisplayObjectContainer::getChildAt(int index) const {
    // Negative indexes count from the end, so -1 is the last child; with three children, -4 is
    // still negative after this and gives null.
    if (index < 0) index += numChildren();
    if (index < 0 || index >= numChildren()) return nullptr;
    return children_[index].get();
}

DisplayObject* DisplayObjectContainer::getChildByName(const std::string& name) const {
    for (auto& c : children_)
        if (c->name() == name) return c.get();
    return nullptr;
}

bool DisplayObjectContainer::contains(const DisplayObject* o) const {
    for (; o; o = o->parent_)
        if (o == this) return true;
    return false;
}

Rectangle DisplayObjectContainer::getBounds(const DisplayObject* targetSpace) {
    if (children_.empty()) return DisplayObject::getBounds(targetSpace);
    bool first = true;
    Rectangle out;
    auto snapshot = children_;
    for (auto& c : snapshot) {
        Rectangle r = c->getBounds(targetSpace);
        // The first child's rectangle starts the union, as a default rectangle would wrongly pull
        // the origin in. Hidden children count too, and the clip rectangle is not applied.
        out = first ? r : out.united(r);
        first = false;
    }
    return out;
}

DisplayObject* DisplayObjectContainer::hitTest(Point local) {
    if (!visible_ || !touchable_) return nullptr;
    if (hasClip_ && !clip_.contains(local.x, local.y)) return nullptr;
    // Later children lie on top, so they are asked first. The container never returns itself: a
    // point that misses every child gives null.
    for (int i = numChildren() - 1; i >= 0; --i) {
        DisplayObject* c = children_[i].get();
        Point p = c->transformationMatrix().inverted().transform(local);
        if (DisplayObject* hit = c->hitTest(p)) return hit;
    }
    return nullptr;
}

void DisplayObjectContainer::dispose() {
    if (disposed_) return;
    // Removing pooled children changes children_ during the loop, hence the copy. Other children
    // are disposed but stay in the list.
    auto snapshot = children_;
    for (auto& c : snapshot) {
        if (c->pooled())
            DisplayObjectContainer::removeChild(c.get());
        else
            c->dispose();
    }
    DisplayObject::dispose();
}

void DisplayObjectContainer::broadcastStage(bool added) {
    // The container hears of the stage change before its descendants do. The children are copied
    // afterwards, so the copy reflects what its listeners did.
    DisplayObject::broadcastStage(added);
    auto snapshot = children_;
    for (auto& c : snapshot) c->broadcastStage(added);
}

}  // namespace zu

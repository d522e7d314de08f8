/*
 * Moves a content object with the finger, throws it on release and scrolls it to a percentage. A
 * touch runs through startDrag, drag and fling in that order: startDrag fixes the grab point and
 * limits, drag places the content and records timed samples, and fling turns the older sample into
 * a speed and a tween. Content positions run from 0 at the start down to minus the overlap at the
 * end. motion_ holds the one tween in progress, and a new drag, fling or animated scroll kills it
 * first.
 */
#include "platform/runtime/KineticScroller.h"

#include <algorithm>
#include <cmath>

#include "base/time/Clock.h"
#include "base/time/Tweener.h"

namespace zu {

namespace {

double nowMs() {
    return WallClock::current().nowMs();
}

// The initial slope of the exponential ease-out: a throw at speed v over
// time d travels v * d / EXPO_SLOPE.
const double EXPO_SLOPE = 10 * std::log(2.0);

}  // namespace

KineticScroller::KineticScroller(DisplayObjectPtr content, double boundsWidth, double boundsHeight,
                                 Orientation orientation)
    : content_(content), boundsW_(boundsWidth), boundsH_(boundsHeight), orientation_(orientation) {}

// The tween's update callback captures this, so the tween must be killed before the scroller goes
// away.
KineticScroller::~KineticScroller() {
    stopMotion();
}

Point KineticScroller::toParent(Point stage) const {
    auto c = content_.lock();
    if (!c || !c->parent()) return stage;
    return c->parent()->globalToLocal(stage);
}

// A clip rectangle stands for the visible size and is scaled by hand, being in the content's own
// space; otherwise the bounds are measured in the parent's space. Content that is gone counts as 0
// wide.
double KineticScroller::contentWidth() const {
    auto c = content_.lock();
    if (!c) return 0;
    if (auto* clip = c->clipRect()) return clip->width * c->scaleX();
    return c->getBounds(c->parent()).width;
}

double KineticScroller::contentHeight() const {
    auto c = content_.lock();
    if (!c) return 0;
    if (auto* clip = c->clipRect()) return clip->height * c->scaleY();
    return c->getBounds(c->parent()).height;
}

double KineticScroller::overlapX() const {
    return std::max(0.0, contentWidth() - boundsW_);
}
double KineticScroller::overlapY() const {
    return std::max(0.0, contentHeight() - boundsH_);
}

bool KineticScroller::moves(bool horizontal) const {
    if (orientation_ == Orientation::Both) return true;
    return horizontal == (orientation_ == Orientation::Horizontal);
}

void KineticScroller::stopMotion() {
    if (motion_) motion_->kill();
    motion_.reset();
}

void KineticScroller::changed() {
    if (onChange_) onChange_();
}

// Killing the motion first lets a finger catch content in flight. offset_ keeps the grabbed point
// under the finger, and the overlaps are measured once and hold for the whole drag.
void KineticScroller::startDrag(Point stage) {
    auto c = content_.lock();
    if (!c) return;
    stopMotion();
    start_ = toParent(stage);
    offset_ = {start_.x - c->x(), start_.y - c->y()};
    overlapX_ = overlapX();
    overlapY_ = overlapY();
    samples_[0] = {{c->x(), c->y()}, nowMs()};
    numSamples_ = 1;
    dragging_ = true;
    following_ = false;
}

// With an overlap of 200, a position of 40 becomes 20 and -260 becomes -230; between -200 and 0
// the position is unchanged.
double KineticScroller::rubber(double pos, double overlap) const {
    // Past either end the content follows the finger at half speed.
    if (pos > 0) return pos / 2;
    if (pos < -overlap) return -overlap + (pos + overlap) / 2;
    return pos;
}

void KineticScroller::drag(Point stage) {
    auto c = content_.lock();
    if (!c || !dragging_) return;
    Point p = toParent(stage);
    if (!following_) {
        double dx = p.x - start_.x, dy = p.y - start_.y;
        double moved = orientation_ == Orientation::Horizontal ? std::abs(dx)
                       : orientation_ == Orientation::Vertical ? std::abs(dy)
                                                               : std::abs(dx + dy);
        if (moved < DRAG_THRESHOLD) return;
        following_ = true;
    }
    if (moves(true)) c->setX(rubber(p.x - offset_.x, overlapX_));
    if (moves(false)) c->setY(rubber(p.y - offset_.y, overlapY_));
    double now = nowMs();
    Sample& last = samples_[numSamples_ - 1];
    // Keeps two samples at least 50 ms apart, moving the newer one down when a third is due. fling
    // measures from the older, so the speed spans a stretch of the drag and not just its last
    // event.
    if (now - last.ms >= SAMPLE_INTERVAL_MS) {
        if (numSamples_ == 2) samples_[0] = samples_[1];
        samples_[numSamples_ == 2 ? 1 : numSamples_++] = {{c->x(), c->y()}, now};
    }
}

void KineticScroller::fling() {
    auto c = content_.lock();
    dragging_ = following_ = false;
    if (!c) return;
    stopMotion();
    double overlapXNow = overlapX(), overlapYNow = overlapY();
    const Sample& older = samples_[0];
    // The lower bound keeps a release right after the sample from dividing by almost zero.
    double seconds = std::max(MIN_SAMPLE_SECONDS, (nowMs() - older.ms) / 1000.0);
    double vx = numSamples_ ? (c->x() - older.pos.x) / seconds : 0;
    double vy = numSamples_ ? (c->y() - older.pos.y) / seconds : 0;
    // The samples stay until the next drag starts: a second fling in the
    // same touch (the pane flings when a drag is cut short and again when
    // the finger lifts) throws on from them instead of stopping the first.

    double speed = std::hypot(moves(true) ? vx : 0, moves(false) ? vy : 0);
    // Faster throws last longer, within 0.3 to 10 seconds. Content at -50 that moved from -20 in
    // 0.05 s has a speed of 600 and gets 2 s; it would travel about 173 to -223, so with an
    // overlap of 200 it ends at -200 and overshoots.
    double duration = std::clamp(speed / RESISTANCE, MIN_FLING_SECONDS, MAX_FLING_SECONDS);
    double freeX = c->x() + vx * duration / EXPO_SLOPE, freeY = c->y() + vy * duration / EXPO_SLOPE;
    double endX = std::clamp(freeX, -overlapXNow, 0.0), endY = std::clamp(freeY, -overlapYNow, 0.0);
    // Thrown from inside the limits past one of them, the content overshoots
    // the limit and settles back on it; pulled past a limit, it just returns.
    auto inside = [](double pos, double overlap) { return pos <= 0 && pos >= -overlap; };
    bool overshoot = (moves(true) && freeX != endX && inside(c->x(), overlapXNow)) ||
                     (moves(false) && freeY != endY && inside(c->y(), overlapYNow));

    DisplayObject* raw = c.get();
    motion_ = Tween::create(c, duration,
                            overshoot ? Transitions::EASE_OUT_BACK : Transitions::EASE_OUT_EXPO);
    if (moves(true))
        motion_->animate([raw] { return raw->x(); }, [raw](double v) { raw->setX(v); }, endX);
    if (moves(false))
        motion_->animate([raw] { return raw->y(); }, [raw](double v) { raw->setY(v); }, endY);
    motion_->onUpdate([this] { changed(); });
    Tweener::add(motion_);
}

// At x = -50, with content 500 wide in bounds of 300, the overflow is 200 and the result 25.
// Without overflow the stored percentage stays as it was, which also avoids dividing by zero. This
// runs the change callback, so calling it from that callback would recurse.
void KineticScroller::updateXPercent(double width) {
    auto c = content_.lock();
    double w = width > 0 ? width : contentWidth();
    if (!c || orientation_ == Orientation::Vertical || w <= boundsW_) return;
    double overflow = w - boundsW_;
    xPercent_ = c->x() > 0 ? 0 : std::min(-c->x(), overflow) * 100 / overflow;
    changed();
}

void KineticScroller::updateYPercent() {
    auto c = content_.lock();
    double h = contentHeight();
    if (!c || orientation_ == Orientation::Horizontal || h <= boundsH_) return;
    double overflow = h - boundsH_;
    yPercent_ = c->y() > 0 ? 0 : std::min(-c->y(), overflow) * 100 / overflow;
}

// The percentage is stored even when nothing can scroll, and xPercent returns the target while the
// content is still on its way. With an overflow of 200, 25 percent scrolls to x = -50.
void KineticScroller::setXPercent(double percent, double width, double seconds) {
    xPercent_ = percent;
    auto c = content_.lock();
    double w = width > 0 ? width : contentWidth();
    if (!c || orientation_ == Orientation::Vertical || w <= boundsW_) return;
    double overflow = w - boundsW_;
    stopMotion();
    DisplayObject* raw = c.get();
    motion_ = Tween::create(c, seconds, Transitions::EASE_OUT_EXPO);
    motion_->animate([raw] { return raw->x(); }, [raw](double v) { raw->setX(v); },
                     -(percent * overflow / 100));
    motion_->onUpdate([this] { changed(); });
    Tweener::add(motion_);
}

}  // namespace zu

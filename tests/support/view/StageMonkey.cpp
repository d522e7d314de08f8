/*
 * Picks touch targets out of a display tree and plays seeded random gestures on them through a
 * TouchDriver. When the queue is empty, frame() has plan() roll one gesture and queue its presses,
 * moves and lifts, each with the frame it is due. Finger states and last positions are kept beside
 * the queue, so liftAll() can end a gesture halfway.
 */
#include "support/view/StageMonkey.h"

#include <algorithm>
#include <cmath>

#include "base/message/Event.h"

namespace zu::test {

namespace {

// A hidden or disposed object drops its whole subtree, while a picked object is still searched for
// more aims below it.
void collect(DisplayObject& object, const Rectangle& stage,
             const std::function<bool(DisplayObject&)>& aim, std::vector<Rectangle>& out) {
    if (!object.visible() || object.isDisposed()) return;
    if (aim(object)) {
        Rectangle b = object.getBounds(nullptr);
        // Strict comparisons leave out a box that only touches the edge: with the stage starting
        // at x 0, one at -40 of width 40 is dropped.
        bool onStage = b.width > 0 && b.height > 0 && b.x < stage.x + stage.width &&
                       b.y < stage.y + stage.height && b.x + b.width > stage.x &&
                       b.y + b.height > stage.y;
        if (onStage) out.push_back(b);
    }
    if (auto* container = dynamic_cast<DisplayObjectContainer*>(&object))
        for (int i = 0; i < container->numChildren(); ++i)
            collect(*container->getChildAt(i), stage, aim, out);
}

}  // namespace

std::vector<Rectangle> aimsUnder(DisplayObject& root, const Rectangle& stage,
                                 const std::function<bool(DisplayObject&)>& aim) {
    std::vector<Rectangle> found;
    collect(root, stage, aim, found);
    return found;
}

bool listensForTouches(DisplayObject& object) {
    return object.hasEventListener(Event::TOUCH);
}

StageMonkey::StageMonkey(TouchDriver& fingers, Rectangle stage, uint32_t seed, AimFinder aims)
    : fingers_(fingers), stage_(stage), random_(seed), aims_(std::move(aims)) {}

void StageMonkey::frame() {
    if (planned_.empty()) plan();
    // Only the front is looked at, so plan() has to queue actions in order of their frames; an
    // early one behind a late one would wait.
    while (!planned_.empty() && planned_.front().first <= frame_) {
        auto action = std::move(planned_.front().second);
        planned_.pop_front();
        action();
    }
    ++frame_;
}

void StageMonkey::liftAll() {
    planned_.clear();
    for (int finger = 0; finger < 2; ++finger)
        if (down_[finger]) release(at_[finger], finger);
}

void StageMonkey::at(int frames, std::function<void()> action) {
    planned_.emplace_back(frame_ + frames, std::move(action));
}

int StageMonkey::between(int lo, int hi) {
    return std::uniform_int_distribution<int>(lo, hi)(random_);
}

double StageMonkey::chance() {
    return std::uniform_real_distribution<double>(0, 1)(random_);
}

Point StageMonkey::anywhere() {
    return inside(stage_);
}

Point StageMonkey::inside(const Rectangle& r) {
    // Mostly near the middle, where a player's thumb lands, sometimes at an edge.
    double spread = chance() < 0.8 ? 0.6 : 1.0;
    // A spread of 0.6 keeps the fraction between 0.2 and 0.8: in a box at x 100 of width 200, x
    // falls between 140 and 260 before the clamp.
    double fx = 0.5 + (chance() - 0.5) * spread, fy = 0.5 + (chance() - 0.5) * spread;
    double x = std::clamp(r.x + r.width * fx, stage_.x, stage_.x + stage_.width - 1);
    double y = std::clamp(r.y + r.height * fy, stage_.y, stage_.y + stage_.height - 1);
    return {x, y};
}

Point StageMonkey::aimed(const MonkeyAims& aims) {
    // The chance is drawn only while a popup has aims, and the other half goes to the scene list
    // even when that is empty.
    const auto& list = !aims.popup.empty() && chance() < 0.5 ? aims.popup : aims.scene;
    if (list.empty()) return anywhere();
    return inside(list[between(0, static_cast<int>(list.size()) - 1)]);
}

void StageMonkey::press(Point p, int finger) {
    fingers_.press(p.x, p.y, finger);
    down_[finger] = true;
    at_[finger] = p;
}

void StageMonkey::move(Point p, int finger) {
    fingers_.move(p.x, p.y, finger);
    at_[finger] = p;
}

void StageMonkey::release(Point p, int finger) {
    fingers_.release(p.x, p.y, finger);
    down_[finger] = false;
}

void StageMonkey::hold(Point p, int from, int frames) {
    at(from, [this, p] { press(p, 0); });
    at(from + frames, [this, p] { release(p, 0); });
}

// Each draw from the random source is a statement of its own, so that a
// seed plays the same gestures whatever order a compiler evaluates
// arguments in.
void StageMonkey::plan() {
    ++gestures_;
    const MonkeyAims aims = aims_ ? aims_() : MonkeyAims{};
    const int roll = between(0, 99);
    if (roll < 30) {
        kind_ = "tap";
        Point p = aimed(aims);
        hold(p, 0, between(1, 6));
    } else if (roll < 40) {
        kind_ = "tap anywhere";
        Point p = anywhere();
        hold(p, 0, between(1, 6));
    } else if (roll < 62) {
        kind_ = "drag";
        Point from = aimed(aims);
        Point to = chance() < 0.6 ? aimed(aims) : anywhere();
        const int steps = between(2, 60);
        at(0, [this, from] { press(from, 0); });
        for (int i = 1; i <= steps; ++i) {
            // Even steps that end on the target: from x 100 to 400 in 3 steps gives 200, 300 and
            // 400.
            Point p{from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps};
            at(i, [this, p] { move(p, 0); });
        }
        at(steps + between(0, 10), [this, to] { release(to, 0); });
    } else if (roll < 72) {
        kind_ = "long press";
        Point p = aimed(aims);
        hold(p, 0, between(30, 90));
    } else if (roll < 78) {
        kind_ = "double tap";
        Point p = aimed(aims);
        hold(p, 0, 1);
        // The first tap lifts after 1 frame, so a gap of at least 2 keeps the second press behind
        // it.
        const int gap = between(2, 12);
        hold(p, gap, 1);
    } else if (roll < 84) {
        kind_ = "two fingers";
        Point a = aimed(aims), b = chance() < 0.5 ? aimed(aims) : anywhere();
        const int held = between(5, 60);
        const double spreadX = (chance() - 0.5) * 300, spreadY = (chance() - 0.5) * 300;
        at(0, [this, a] { press(a, 0); });
        at(between(0, 3), [this, b] { press(b, 1); });
        for (int i = 4; i < held; i += 4) {
            // The fingers go opposite ways: with spreadX 150 and held 60, frame 20 puts each 50
            // from its start in x.
            Point pa{a.x - spreadX * i / held, a.y - spreadY * i / held};
            Point pb{b.x + spreadX * i / held, b.y + spreadY * i / held};
            at(i, [this, pa, pb] {
                if (down_[0]) move(pa, 0);
                if (down_[1]) move(pb, 1);
            });
        }
        const int firstUp = chance() < 0.5 ? 0 : 1;
        // at_ is read when the action runs, so the finger lifts where its last move left it.
        at(held, [this, firstUp] { release(at_[firstUp], firstUp); });
        at(held + between(0, 20), [this, firstUp] { release(at_[1 - firstUp], 1 - firstUp); });
    } else {
        kind_ = "rest";
        // An empty action keeps the queue from running dry, which holds off the next gesture until
        // then.
        at(between(6, 90), [] {});
    }
}

}  // namespace zu::test

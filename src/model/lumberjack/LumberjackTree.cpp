/*
 * Plays the chopping game on a queue of segments whose front is the bottom of the trunk. The
 * constructor fills the queue through grow(), and a chop() that the lumberjack survives takes one
 * segment from the front and grows one at the back, so the height holds. makeSegment() both reads
 * and updates the BranchRun, so segments must be made once each and in order.
 */
#include "model/lumberjack/LumberjackTree.h"

#include "base/utils/Random.h"

namespace zu {

namespace {
constexpr double LEFT_BELOW = 0.5;
}

const char* LumberjackTree::sideName(Side side) {
    switch (side) {
        case Side::Left:
            return "left";
        case Side::Right:
            return "right";
        case Side::None:
            break;
    }
    return "";
}

LumberjackTree::Side LumberjackTree::other(Side side) {
    return side == Side::Left ? Side::Right : Side::Left;
}

const char* LumberjackTree::stateName(State state) {
    switch (state) {
        case State::Pause:
            return "pause";
        case State::Play:
            return "play";
        case State::Dead:
            return "dead";
    }
    return "";
}

LumberjackTree::BranchRun& LumberjackTree::sharedRun() {
    static BranchRun run;
    return run;
}

LumberjackTree::Segment LumberjackTree::makeSegment(int k, double seed, BranchRun& run) {
    Segment segment{k, Side::None};
    // Bare segments leave the run alone, so the branches of segments 1, 3 and 5 count as
    // consecutive.
    if (k % 2 == 0) return segment;
    const double draw = Random::random(Random::seedFromPair(2.0 * k, k, seed));
    if (draw < LEFT_BELOW) {
        // With run.left at 4, a draw of 0.3 asks for left but gets right, which then sets
        // run.right to 1 and run.left to 0.
        segment.branch = run.left >= MAX_RUN ? Side::Right : Side::Left;
    } else {
        segment.branch = run.right >= MAX_RUN ? Side::Left : Side::Right;
    }
    if (segment.branch == Side::Left) {
        ++run.left;
        run.right = 0;
    } else {
        ++run.right;
        run.left = 0;
    }
    return segment;
}

// The run is kept by reference, so it must outlive the tree.
LumberjackTree::LumberjackTree(double seed, BranchRun& run) : seed_(seed), run_(run) {
    for (int i = 0; i < TREE_SEGMENTS; ++i) grow();
    side_ = segments_.front().branch == Side::Left ? Side::Right : Side::Left;
}

void LumberjackTree::grow() {
    segments_.push_back(makeSegment(trunkCounter_, seed_, run_));
    ++trunkCounter_;
}

void LumberjackTree::start() {
    if (state_ == State::Pause) state_ = State::Play;
}

LumberjackTree::Chop LumberjackTree::chop(Side side) {
    Chop result;
    if (state_ != State::Play || side == Side::None || segments_.empty()) return result;
    result.acted = true;
    side_ = side;
    result.removed = segments_.front();
    segments_.pop_front();
    if (!segments_.empty() && segments_.front().branch == side_) {
        result.died = true;
        state_ = State::Dead;
        return result;
    }
    result.points = CHOP_SCORE;
    grow();
    result.added = segments_.back();
    return result;
}

bool LumberjackTree::timeUp() {
    if (state_ == State::Dead) return false;
    state_ = State::Pause;
    return true;
}

void LumberjackTree::revive() {
    if (state_ == State::Dead) side_ = other(side_);
    state_ = State::Play;
}

}  // namespace zu

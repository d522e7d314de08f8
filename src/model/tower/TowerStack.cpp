/*
 * Keeps the tower as a vector of blocks whose last entry is the one in play, and judges a tap by
 * how far that block's visible span overlaps the one below. Overhangs add to newCutLeft_ and
 * newCutRight_, which the next block takes over. A placed tap goes from Play to Waiting and
 * nextWall() goes back to Play; after a miss, revive() and then finishRevive() lead back to play.
 */
#include "model/tower/TowerStack.h"

#include <algorithm>
#include <cmath>

#include "base/utils/NumberUtils.h"

namespace zu {

namespace {
constexpr size_t REGROWN_BLOCKS = 4;
constexpr double GOOD_ABOVE = 0.7;
constexpr double GREAT_ABOVE = 0.8;
constexpr double PERFECT_FROM = 0.95;
}  // namespace

const char* TowerStack::stateName(State state) {
    switch (state) {
        case State::Pause:
            return "pause";
        case State::Play:
            return "play";
        case State::Waiting:
            return "waiting";
        case State::GameOver:
            return "gameOver";
    }
    return "";
}

TowerStack::TowerStack() {
    reset();
}

void TowerStack::reset() {
    blocks_.assign(1, Block{centreX(), 0, 0});
    newCutLeft_ = newCutRight_ = moreSpeed_ = 0;
    state_ = State::Pause;
}

void TowerStack::start() {
    if (state_ == State::Pause) state_ = State::Play;
}

double TowerStack::centreX() {
    return std::round(STAGE_WIDTH / 2 - WALL_WIDTH / 2);
}

double TowerStack::legSeconds() const {
    return std::max(MIN_LEG_SECONDS, LEG_SECONDS - moreSpeed_);
}

const TowerStack::Block& TowerStack::addWall() {
    // With x at minus the left cut, the visible left edge, x + cutLeft, lands on 0.
    blocks_.push_back(Block{-newCutLeft_, newCutLeft_, newCutRight_});
    return blocks_.back();
}

bool TowerStack::nextWall(bool fromRight) {
    if (state_ != State::Waiting) return false;
    addWall();
    // Puts the visible right edge on the stage's edge: with a right cut of 50, x is 650, and 650 +
    // 600 - 50 = 1200.
    if (fromRight) blocks_.back().x = STAGE_WIDTH - WALL_WIDTH + blocks_.back().cutRight;
    state_ = State::Play;
    return true;
}

TowerStack::Tap TowerStack::tap(double x) {
    Tap result;
    // The base never moves, so a tower of the base alone has nothing to stop.
    if (state_ != State::Play || blocks_.size() < 2) return result;
    result.acted = true;
    Block& top = blocks_.back();
    top.x = x;
    const Block& below = blocks_[blocks_.size() - 2];
    // Every tap speeds the sweep up, the missing one too.
    moreSpeed_ += SPEED_STEP;

    // Over the base at x 300, which spans 300 to 900, a block stopped at 360 spans 360 to 960: the
    // overlap is 540, the ratio 0.9, and 60 is cut on the right.
    result.overlap = std::min(top.right(), below.right()) - std::max(top.left(), below.left());
    if (result.overlap <= 0) {
        result.overlap = 0;
        state_ = State::GameOver;
        return result;
    }
    result.placed = true;
    result.ratio = result.overlap / below.width();
    result.points = points(result.ratio);
    const double dL = below.left() - top.left();
    if (dL > 0) {
        newCutLeft_ += dL;
        result.left = Fall{true, newCutLeft_, top.cutLeft};
    }
    const double dR = top.right() - below.right();
    if (dR > 0) {
        newCutRight_ += dR;
        result.right = Fall{true, newCutRight_, top.cutRight};
    }
    // Written only after both sides are measured, since left() and right() depend on these cuts
    // and each Fall needs the old value.
    top.cutLeft = newCutLeft_;
    top.cutRight = newCutRight_;
    result.rating = rate(result.ratio);
    state_ = State::Waiting;
    result.scrollUp = blocks_.size() > SCROLL_ABOVE;
    return result;
}

void TowerStack::timeUp() {
    state_ = State::Pause;
}

std::vector<TowerStack::Regrowth> TowerStack::revive() {
    state_ = State::Waiting;
    std::vector<Regrowth> regrowths;
    const size_t n = blocks_.size();
    const size_t m = std::min(REGROWN_BLOCKS, n);
    for (size_t k = 0; k < m; ++k)
        regrowths.push_back({n - m + k, static_cast<double>(k) / static_cast<double>(m)});
    // With 6 blocks, blocks 2 to 5 get 0, 0.25, 0.5 and 0.75, then block 5 comes again with 1.0,
    // which centres it whole whatever the earlier entry made of it.
    regrowths.push_back({n - 1, 1.0});
    for (const Regrowth& r : regrowths) blocks_[r.index] = grown(blocks_[r.index], r.ratio);
    return regrowths;
}

void TowerStack::finishRevive(bool fromRight) {
    // The pace is kept: moreSpeed_ goes back to 0 only in reset().
    newCutLeft_ = newCutRight_ = 0;
    blocks_.back() = Block{centreX(), 0, 0};
    // Does nothing outside Waiting, the state revive() sets, so revive() has to come first.
    nextWall(fromRight);
}

TowerStack::Block TowerStack::grown(const Block& block, double ratio) {
    const double keep = 1 - ratio;
    return Block{centreX() + keep * (block.x - centreX()), block.cutLeft * keep,
                 block.cutRight * keep};
}

TowerStack::Rating TowerStack::rate(double ratio) {
    if (ratio >= PERFECT_FROM) return Rating::Perfect;
    if (ratio > GREAT_ABOVE) return Rating::Great;
    if (ratio > GOOD_ABOVE && ratio < GREAT_ABOVE) return Rating::Good;
    return Rating::None;
}

double TowerStack::points(double ratio) {
    return NumberUtils::roundTo5(100 * ratio);
}

bool TowerStack::shown(double stageY, double stageHeight) {
    return stageY >= -WALL_HEIGHT && stageY <= stageHeight;
}

}  // namespace zu

/*
 * Moves between Playing and Offering as offers open and are taken, until finish() enters Finished,
 * which no method leaves.
 */
#include "model/round/RoundLatch.h"

namespace zu {

bool RoundLatch::offer() {
    if (state_ != State::Playing) return false;
    state_ = State::Offering;
    return true;
}

void RoundLatch::resume() {
    if (state_ == State::Offering) state_ = State::Playing;
}

bool RoundLatch::finish() {
    if (state_ == State::Finished) return false;
    state_ = State::Finished;
    return true;
}

}  // namespace zu

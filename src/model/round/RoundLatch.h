#pragma once

namespace zu {

// Where a timed round stands, so that it ends once. A round ends by a
// death, by its time running out or by a win; the timer keeps running
// after a death and a game may report a death after the time has run out,
// so ends come in more than once and only the first may act. An offer of
// more time holds the round open: accepting it plays on, refusing it ends
// the round.
class RoundLatch {
  public:
    enum class State { Playing, Offering, Finished };

    State state() const { return state_; }
    bool playing() const { return state_ == State::Playing; }
    bool finished() const { return state_ == State::Finished; }

    // An end of play that may offer more time: true when the round was being
    // played, and it now waits for the player's answer.
    bool offer();
    // The offer was taken: play goes on. Nothing unless an offer was open.
    void resume();
    // The round's result: true for the first call only.
    bool finish();

  private:
    State state_ = State::Playing;
};

}  // namespace zu

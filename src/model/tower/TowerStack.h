#pragma once

#include <cstddef>
#include <vector>

namespace zu {

// The stack tower's play without its screen: the blocks of the tower with
// their cuts, the running cuts every new block takes over, the sweep's
// pace, the state of play, and the arithmetic of a tap. The screen sweeps
// the block in play between leftEnd() and rightEnd(), hands the place where
// a tap stopped it to tap(), and draws what the answer says.
//
// Units are stage units. A block counts as 600 wide in every position
// rule; its cuts hide that much of it at the left and at the right, and
// what is left is its visible span.
class TowerStack {
  public:
    static constexpr double WALL_WIDTH = 600;
    static constexpr double WALL_HEIGHT = 100;
    static constexpr double STAGE_WIDTH = 1200;
    // A sweep leg lasts LEG_SECONDS less SPEED_STEP for every tap so far,
    // and never less than MIN_LEG_SECONDS: from the 200th tap on the block
    // sweeps at its fastest instead of not at all.
    static constexpr double LEG_SECONDS = 0.6;
    static constexpr double SPEED_STEP = 0.0025;
    static constexpr double MIN_LEG_SECONDS = 0.1;
    // With more blocks than this, base included, the field scrolls up.
    static constexpr size_t SCROLL_ABOVE = 8;

    enum class State { Pause, Play, Waiting, GameOver };
    // "pause", "play", "waiting", "gameOver".
    static const char* stateName(State state);

    enum class Rating { None, Good, Great, Perfect };

    struct Block {
        double x = 0;
        double cutLeft = 0;
        double cutRight = 0;

        double left() const { return x + cutLeft; }
        double right() const { return x + WALL_WIDTH - cutRight; }
        double width() const { return WALL_WIDTH - cutLeft - cutRight; }
    };

    // An overhang cut off: the strip between the block's cut before the tap
    // (oldCut) and after it (newCut) on that side, which falls away.
    struct Fall {
        bool falls = false;
        double newCut = 0;
        double oldCut = 0;
    };

    struct Tap {
        // False when the state ignores taps; nothing else is set then.
        bool acted = false;
        bool placed = false;
        double overlap = 0;
        // The overlap as a share of the width of the block below.
        double ratio = 0;
        double points = 0;
        Rating rating = Rating::None;
        Fall left;
        Fall right;
        // The tower has grown past the screen's height: scroll, then the
        // next block; otherwise the next block comes after a short wait.
        bool scrollUp = false;
    };

    // A block to regrow on revive: its place in the stack and its ratio.
    struct Regrowth {
        size_t index;
        double ratio;
    };

    TowerStack();

    // A fresh tower: the base block alone, centred, no cuts, full pace,
    // in the state "pause".
    void reset();

    State state() const { return state_; }
    // Play begins (after the fade-in or the countdown).
    void start();

    // Bottom first; the last is the block in play.
    const std::vector<Block>& blocks() const { return blocks_; }
    const Block& lastWall() const { return blocks_.back(); }
    void setLastWallX(double x) { blocks_.back().x = x; }

    double newCutLeft() const { return newCutLeft_; }
    double newCutRight() const { return newCutRight_; }
    double moreSpeed() const { return moreSpeed_; }

    // Where the visible span of the block in play meets the stage's edges.
    double leftEnd() const { return -newCutLeft_; }
    double rightEnd() const { return STAGE_WIDTH - WALL_WIDTH + newCutRight_; }
    double legSeconds() const;
    // The y of block k in the stack's container.
    static double blockY(size_t k) { return -WALL_HEIGHT * static_cast<double>(k); }
    // The x of a block centred on the stage.
    static double centreX();

    // A new block at the left end with the running cuts.
    const Block& addWall();
    // In the state "waiting" only: the next block, at the right end or the
    // left end, and play goes on. False when the state is another.
    bool nextWall(bool fromRight);

    // The block in play stopped at x.
    Tap tap(double x);

    // The round's time has run out; taps and a pending block are over.
    void timeUp();

    // A time extension was taken after a miss or a time-up: the top blocks
    // regrow (each entry to its ratio, later entries over earlier ones), the
    // top one to the whole block in the centre. The blocks take their
    // regrown shape at once. Then, when the screen's scroll has ended,
    // finishRevive() starts the next block at full width.
    std::vector<Regrowth> revive();
    void finishRevive(bool fromRight);

    // A block regrown by the ratio: the cuts shrink and the x moves toward
    // the centre by it; ratio 1 gives the whole block in the centre.
    static Block grown(const Block& block, double ratio);
    static Rating rate(double ratio);
    static double points(double ratio);
    // Blocks whose top-left corner lies more than one block above the
    // screen, or below it, are hidden.
    static bool shown(double stageY, double stageHeight);

  private:
    std::vector<Block> blocks_;
    double newCutLeft_ = 0;
    double newCutRight_ = 0;
    double moreSpeed_ = 0;
    State state_ = State::Pause;
};

}  // namespace zu

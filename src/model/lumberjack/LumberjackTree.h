#pragma once

#include <deque>
#include <optional>

namespace zu {

// The lumberjack game without its screen: the tree of numbered segments
// grown from the player's seed, the side the lumberjack stands on, the
// chops and the death. The screen forwards each tap's side to chop() and
// animates what the answer says.
//
// Segments with an odd number carry a branch, on the side the seed draws,
// but never a fifth one in a row on one side: the run of branches on one
// side is counted across segments, and across rounds, by a BranchRun.
// Only the tree's own segments count in it: the blinking copy the screen
// lays over a new bottom segment is drawn from that segment's record and is
// no segment of the tree, so it cannot break the promise.
class LumberjackTree {
  public:
    static constexpr int TREE_SEGMENTS = 9;
    static constexpr int MAX_RUN = 4;
    static constexpr double CHOP_SCORE = 100;

    enum class Side { None, Left, Right };
    // "left" and "right"; "" for no side.
    static const char* sideName(Side side);
    static Side other(Side side);

    enum class State { Pause, Play, Dead };
    // "pause", "play", "dead".
    static const char* stateName(State state);

    struct Segment {
        int number = 0;
        // The side of its branch; None for a bare segment.
        Side branch = Side::None;
    };

    struct BranchRun {
        int left = 0;
        int right = 0;
    };
    // The run the game's trees share for the whole run of the app.
    static BranchRun& sharedRun();

    // Segment number k of a tree grown from the seed, counted into the run.
    static Segment makeSegment(int k, double seed, BranchRun& run);

    struct Chop {
        // False when the state ignores taps; nothing else is set then.
        bool acted = false;
        Segment removed;
        // The new bottom segment carries its branch on the lumberjack's
        // side: he dies, and the tree gets no new segment.
        bool died = false;
        std::optional<Segment> added;
        double points = 0;
    };

    // The tree of TREE_SEGMENTS segments numbered from 1, with the
    // lumberjack on the side away from the bottom segment's branch, in the
    // state "pause".
    explicit LumberjackTree(double seed, BranchRun& run = sharedRun());

    // Bottom first.
    const std::deque<Segment>& segments() const { return segments_; }
    // The number the next segment gets.
    int trunkCounter() const { return trunkCounter_; }
    Side side() const { return side_; }
    State state() const { return state_; }

    // Play begins (after the fade-in or the countdown).
    void start();
    // A tap on that side of the tree, in play only: the lumberjack moves
    // there and chops the bottom segment.
    Chop chop(Side side);
    // The round's time has run out. True when this ends the round; after a
    // death the round has ended already, and the time-up ends nothing.
    bool timeUp();
    // A time extension was taken: a dead lumberjack stands up on the other
    // side; play goes on.
    void revive();

  private:
    void grow();

    double seed_;
    BranchRun& run_;
    std::deque<Segment> segments_;
    int trunkCounter_ = 1;
    Side side_ = Side::Left;
    State state_ = State::Pause;
};

}  // namespace zu

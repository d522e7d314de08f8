// The lumberjack game without its screen: the tree grown from the seed, the
// run limit of branches on one side, chops, the death and the revive.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/lumberjack/LumberjackTree.h"

using namespace zu;

namespace {

using Side = LumberjackTree::Side;
using State = LumberjackTree::State;

// The branches of segments as text: "L", "R" or "." (bare), bottom first.
std::string branches(const std::vector<LumberjackTree::Segment>& segments) {
    std::string out;
    for (const auto& s : segments)
        out += s.branch == Side::Left ? 'L' : s.branch == Side::Right ? 'R' : '.';
    return out;
}

std::vector<LumberjackTree::Segment> grown(double seed, LumberjackTree::BranchRun& run, int n) {
    std::vector<LumberjackTree::Segment> out;
    for (int k = 1; k <= n; ++k) out.push_back(LumberjackTree::makeSegment(k, seed, run));
    return out;
}

TEST(LumberjackTree, SeedAndRunAtTheStartGrowTheWholeTree) {
    struct Case {
        double seed;
        LumberjackTree::BranchRun run;
        const char* tree;  // segments 1 to 21
        LumberjackTree::BranchRun after;
    };
    const std::vector<Case> cases = {
        {1, {0, 0}, "R.R.L.R.L.R.R.L.L.L.R", {0, 1}},
        {12345, {0, 0}, "R.L.L.R.L.L.R.L.L.R.L", {1, 0}},
        // The draws give R from segment 7 to 21; the fifth in a row goes left.
        {987654321, {0, 0}, "L.R.L.R.R.R.R.L.R.R.R", {0, 3}},
        {8589934591, {0, 0}, "L.L.R.R.R.R.L.R.R.L.L", {2, 0}},
        // A run carried over from the last round turns the first branch.
        {12345, {0, 4}, "L.L.L.R.L.L.R.L.L.R.L", {1, 0}},
        {12345, {4, 0}, "R.L.L.R.L.L.R.L.L.R.L", {1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.seed));
        LumberjackTree::BranchRun run = c.run;
        auto segments = grown(c.seed, run, 21);
        EXPECT_EQ(branches(segments), c.tree);
        EXPECT_EQ(run.left, c.after.left);
        EXPECT_EQ(run.right, c.after.right);
        for (size_t i = 0; i < segments.size(); ++i)
            EXPECT_EQ(segments[i].number, static_cast<int>(i) + 1);

        // The tree of a round is the first nine of them, with the
        // lumberjack away from the first branch.
        LumberjackTree::BranchRun roundRun = c.run;
        LumberjackTree tree(c.seed, roundRun);
        EXPECT_EQ(branches({tree.segments().begin(), tree.segments().end()}),
                  std::string(c.tree).substr(0, 9));
        EXPECT_EQ(tree.trunkCounter(), 10);
        ASSERT_NE(tree.segments().front().branch, Side::None);
        EXPECT_EQ(tree.side(), LumberjackTree::other(tree.segments().front().branch));
        EXPECT_EQ(tree.state(), State::Pause);
    }
}

TEST(LumberjackTree, NeverFiveBranchesInARowOnOneSideOverManySeedsAndRounds) {
    // One run shared by every round, as in a long session; every chop is
    // made on the safe side, so each tree grows to a hundred segments.
    LumberjackTree::BranchRun run;
    Side last = Side::None;
    int inARow = 0;
    int longest = 0;
    for (int round = 0; round < 300; ++round) {
        LumberjackTree tree(1000003.0 * round + 7, run);
        tree.start();
        std::vector<LumberjackTree::Segment> seen(tree.segments().begin(), tree.segments().end());
        for (int chop = 0; chop < 100; ++chop) {
            const Side danger = tree.segments()[1].branch;
            LumberjackTree::Chop result =
                tree.chop(danger == Side::None ? Side::Left : LumberjackTree::other(danger));
            ASSERT_FALSE(result.died);
            ASSERT_TRUE(result.added);
            seen.push_back(*result.added);
        }
        for (const auto& s : seen) {
            if (s.branch == Side::None) continue;
            inARow = s.branch == last ? inARow + 1 : 1;
            last = s.branch;
            longest = std::max(longest, inARow);
        }
    }
    EXPECT_EQ(longest, LumberjackTree::MAX_RUN);
}

TEST(LumberjackTree, SafeChopsScoreAndKeepTheTreeAtNine) {
    LumberjackTree::BranchRun run;
    LumberjackTree tree(12345, run);  // R.L.L.R.L.L.R.L.L.R.L
    EXPECT_EQ(tree.side(), Side::Left);
    EXPECT_FALSE(tree.chop(Side::Left).acted) << "before play: tutorial or countdown";
    tree.start();

    LumberjackTree::Chop chop = tree.chop(Side::Left);  // segment 2 comes down, bare
    ASSERT_TRUE(chop.acted);
    EXPECT_EQ(chop.removed.number, 1);
    EXPECT_FALSE(chop.died);
    EXPECT_EQ(chop.points, LumberjackTree::CHOP_SCORE);
    ASSERT_TRUE(chop.added);
    EXPECT_EQ(chop.added->number, 10);
    EXPECT_EQ(tree.segments().size(), 9u);
    EXPECT_EQ(tree.segments().front().number, 2);
    EXPECT_EQ(tree.trunkCounter(), 11);

    chop = tree.chop(Side::Right);  // segment 3, branch left: safe on the right
    EXPECT_FALSE(chop.died);
    EXPECT_EQ(tree.side(), Side::Right);
}

TEST(LumberjackTree, ADeathEndsTheRoundOnceAndAReviveStandsUpOnTheOtherSide) {
    LumberjackTree::BranchRun run;
    LumberjackTree tree(12345, run);
    tree.start();
    tree.chop(Side::Left);
    // Segment 3 carries its branch on the left.
    LumberjackTree::Chop death = tree.chop(Side::Left);
    EXPECT_TRUE(death.died);
    EXPECT_EQ(death.points, 0);
    EXPECT_FALSE(death.added);
    EXPECT_EQ(tree.state(), State::Dead);
    EXPECT_EQ(tree.segments().size(), 8u);

    // While dead: no chop, and the round timer running out ends nothing more.
    EXPECT_FALSE(tree.chop(Side::Right).acted);
    EXPECT_FALSE(tree.timeUp());
    EXPECT_EQ(tree.state(), State::Dead);

    tree.revive();
    EXPECT_EQ(tree.state(), State::Play);
    EXPECT_EQ(tree.side(), Side::Right);
    LumberjackTree::Chop chop = tree.chop(Side::Right);
    EXPECT_FALSE(chop.died);
    EXPECT_EQ(tree.segments().size(), 8u) << "the tree stays one short";

    // A time-up in play ends the round; its revive leaves him where he is.
    EXPECT_TRUE(tree.timeUp());
    EXPECT_EQ(tree.state(), State::Pause);
    EXPECT_FALSE(tree.chop(Side::Left).acted);
    tree.revive();
    EXPECT_EQ(tree.side(), Side::Right);
    EXPECT_TRUE(tree.chop(Side::Right).acted);
}

}  // namespace

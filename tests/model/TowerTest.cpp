// The stack tower without its screen: a tap's overlap, cuts, points and
// rating, the sweep's pace, the state of play, the revive, the tint ramp of
// the blocks and the rating toast.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/tower/TowerFlyingBonus.h"
#include "model/tower/TowerStack.h"
#include "model/tower/TowerTintRamp.h"

using namespace zu;

namespace {

using Rating = TowerStack::Rating;
using State = TowerStack::State;

// A tower in play with its first moving block.
TowerStack playing() {
    TowerStack tower;
    tower.addWall();
    tower.start();
    return tower;
}

// Places the block in play at x and starts the next one from the left.
TowerStack::Tap placeAt(TowerStack& tower, double x) {
    TowerStack::Tap tap = tower.tap(x);
    tower.nextWall(false);
    return tap;
}

TEST(TowerTap, FirstTapMeasuresAgainstTheCentredBase) {
    struct Case {
        double x;
        bool placed;
        double overlap;
        double points;
        Rating rating;
        double cutLeft;  // the block's cuts after the tap
        double cutRight;
    };
    const std::vector<Case> cases = {
        {300, true, 600, 100, Rating::Perfect, 0, 0},  // exactly aligned
        {330, true, 570, 95, Rating::Perfect, 0, 30},  // 0.95 exactly
        {360, true, 540, 90, Rating::Great, 0, 60},
        {420, true, 480, 80, Rating::None, 0, 120},  // 0.8 exactly: no rating
        {150, true, 450, 75, Rating::Good, 150, 0},
        {480, true, 420, 70, Rating::None, 0, 180},  // 0.7 exactly: no rating
        {0, true, 300, 50, Rating::None, 300, 0},
        {886, true, 14, 0, Rating::None, 0, 586},  // under 2.5%: no points, still placed
        {900, false, 0, 0, Rating::None, 0, 0},    // the spans only touch
        {-300, false, 0, 0, Rating::None, 0, 0},
        {1100, false, 0, 0, Rating::None, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("x " + std::to_string(c.x));
        TowerStack tower = playing();
        TowerStack::Tap tap = tower.tap(c.x);
        EXPECT_TRUE(tap.acted);
        EXPECT_EQ(tap.placed, c.placed);
        EXPECT_DOUBLE_EQ(tap.overlap, c.overlap);
        EXPECT_DOUBLE_EQ(tap.ratio, c.overlap / 600);
        EXPECT_EQ(tap.points, c.points);
        EXPECT_EQ(tap.rating, c.rating);
        EXPECT_EQ(tower.state(), c.placed ? State::Waiting : State::GameOver);
        EXPECT_EQ(tower.lastWall().x, c.x) << "the block stays where it stopped";
        EXPECT_EQ(tower.lastWall().cutLeft, c.cutLeft);
        EXPECT_EQ(tower.lastWall().cutRight, c.cutRight);
        EXPECT_EQ(tap.left.falls, c.cutLeft > 0);
        EXPECT_EQ(tap.right.falls, c.cutRight > 0);
        EXPECT_DOUBLE_EQ(tower.moreSpeed(), 0.0025) << "a miss speeds up too";
    }
}

TEST(TowerTap, CutsRunOnAndTheFallingStripJoinsTheBlock) {
    TowerStack tower = playing();
    placeAt(tower, 0);  // cut 300 at the left: the span is 300 to 600
    const TowerStack::Block& next = tower.lastWall();
    EXPECT_EQ(next.x, -300) << "its span begins at the stage's left edge";
    EXPECT_EQ(next.cutLeft, 300);
    EXPECT_EQ(tower.leftEnd(), -300);
    EXPECT_EQ(tower.rightEnd(), 600);

    // The span 100 to 400 over the one of 300 to 600.
    TowerStack::Tap tap = tower.tap(-200);
    ASSERT_TRUE(tap.placed);
    EXPECT_DOUBLE_EQ(tap.ratio, 100.0 / 300);
    EXPECT_EQ(tap.points, 35);
    EXPECT_TRUE(tap.left.falls);
    EXPECT_EQ(tap.left.oldCut, 300);
    EXPECT_EQ(tap.left.newCut, 500);
    EXPECT_FALSE(tap.right.falls);
    const TowerStack::Block& placed = tower.lastWall();
    EXPECT_EQ(placed.left(), 300);
    EXPECT_EQ(placed.right(), 400);
    // The falling piece of the left side is the block with the cuts
    // (oldCut, 600 - newCut): it shows 100 to 300, what was cut away.
    TowerStack::Block piece{placed.x, tap.left.oldCut, 600 - tap.left.newCut};
    EXPECT_EQ(piece.left(), 100);
    EXPECT_EQ(piece.right(), placed.left());

    // A block from the right end ends its span at the stage's right edge.
    ASSERT_TRUE(tower.nextWall(true));
    EXPECT_EQ(tower.lastWall().right(), 1200);
    EXPECT_EQ(tower.lastWall().width(), 100);
    // And a right overhang cut from the right side: 350 to 450 over 300 to 400.
    tap = tower.tap(-150);
    EXPECT_EQ(tap.right.oldCut, 0);
    EXPECT_EQ(tap.right.newCut, 50);
    EXPECT_EQ(tower.lastWall().right(), 400);
}

TEST(TowerTap, OnlyPlayTakesTapsAndOnlyWaitingStartsTheNextBlock) {
    TowerStack tower;
    tower.addWall();
    EXPECT_FALSE(tower.tap(300).acted) << "before play begins";
    tower.start();
    ASSERT_TRUE(tower.tap(300).placed);
    EXPECT_FALSE(tower.tap(300).acted) << "while the next block is pending";
    EXPECT_EQ(tower.blocks().size(), 2u);

    tower.timeUp();
    EXPECT_EQ(tower.state(), State::Pause);
    EXPECT_FALSE(tower.nextWall(false)) << "time-up drops the pending block";
    EXPECT_EQ(tower.blocks().size(), 2u);

    TowerStack missed = playing();
    missed.tap(1000);
    EXPECT_EQ(missed.state(), State::GameOver);
    EXPECT_FALSE(missed.tap(300).acted);
    EXPECT_FALSE(missed.nextWall(false));
}

TEST(TowerTap, TheEighthBlockAboveTheBaseScrollsTheField) {
    TowerStack tower = playing();
    for (int placed = 1; placed <= 9; ++placed) {
        TowerStack::Tap tap = placeAt(tower, 0);
        EXPECT_EQ(tap.scrollUp, placed >= 8) << placed;
        EXPECT_EQ(TowerStack::blockY(static_cast<size_t>(placed)), -100.0 * placed);
    }
}

TEST(TowerTap, LegsShortenWithEveryTapDownToTheFloor) {
    TowerStack tower = playing();
    EXPECT_DOUBLE_EQ(tower.legSeconds(), 0.6);
    placeAt(tower, 300);
    EXPECT_DOUBLE_EQ(tower.legSeconds(), 0.5975);
    for (int i = 1; i < 260; ++i) placeAt(tower, tower.blocks()[tower.blocks().size() - 2].x);
    EXPECT_NEAR(tower.moreSpeed(), 260 * 0.0025, 1e-9);
    EXPECT_EQ(tower.legSeconds(), TowerStack::MIN_LEG_SECONDS) << "never zero or negative";
}

TEST(TowerRevive, TopBlocksRegrowAndTheTopOneEndsWholeInTheCentre) {
    // The base and the missed block alone.
    TowerStack tower = playing();
    tower.tap(1000);
    std::vector<TowerStack::Regrowth> grow = tower.revive();
    EXPECT_EQ(tower.state(), State::Waiting);
    ASSERT_EQ(grow.size(), 3u);
    EXPECT_EQ(grow[0].index, 0u);
    EXPECT_EQ(grow[0].ratio, 0);
    EXPECT_EQ(grow[1].index, 1u);
    EXPECT_EQ(grow[1].ratio, 0.5);
    EXPECT_EQ(grow[2].index, 1u);
    EXPECT_EQ(grow[2].ratio, 1);
    EXPECT_EQ(tower.blocks()[0].x, 300);
    EXPECT_EQ(tower.blocks()[1].x, 300);
    EXPECT_EQ(tower.blocks()[1].width(), 600);

    // A taller cut tower, stopped by the time-up with a block in play,
    // which counts as its top: the four top blocks regrow by quarters.
    TowerStack tall = playing();
    for (double x : {100.0, 150.0, 120.0, 200.0}) placeAt(tall, x);
    tall.timeUp();
    grow = tall.revive();
    ASSERT_EQ(grow.size(), 5u);
    for (size_t k = 0; k < 4; ++k) {
        EXPECT_EQ(grow[k].index, k + 2);
        EXPECT_EQ(grow[k].ratio, k / 4.0);
    }
    tall.finishRevive(false);
    EXPECT_EQ(tall.state(), State::Play);
    EXPECT_EQ(tall.newCutLeft(), 0);
    EXPECT_EQ(tall.newCutRight(), 0);
    EXPECT_EQ(tall.lastWall().x, 0) << "a whole block from the left end";
    EXPECT_EQ(tall.lastWall().width(), 600);
    EXPECT_EQ(tall.blocks()[tall.blocks().size() - 2].x, 300);
    EXPECT_DOUBLE_EQ(tall.legSeconds(), 0.6 - 4 * 0.0025);
    EXPECT_TRUE(tall.tap(300).placed);
}

TEST(TowerRevive, GrowMovesCutsAndPlaceTowardTheWholeCentredBlock) {
    const TowerStack::Block block{100, 100, 60};
    struct Case {
        double ratio, x, cutLeft, cutRight;
    };
    for (const Case& c : {Case{0, 100, 100, 60}, Case{0.5, 200, 50, 30}, Case{1, 300, 0, 0}}) {
        TowerStack::Block g = TowerStack::grown(block, c.ratio);
        EXPECT_EQ(g.x, c.x) << c.ratio;
        EXPECT_EQ(g.cutLeft, c.cutLeft) << c.ratio;
        EXPECT_EQ(g.cutRight, c.cutRight) << c.ratio;
    }
}

TEST(TowerStackView, BlocksFarAboveOrBelowTheScreenAreHidden) {
    EXPECT_TRUE(TowerStack::shown(-100, 1600));
    EXPECT_FALSE(TowerStack::shown(-100.5, 1600));
    EXPECT_TRUE(TowerStack::shown(1600, 1600));
    EXPECT_FALSE(TowerStack::shown(1601, 1600));
}

TEST(TowerTint, RampRaisesRedThenGreenThenBlueAndStaysAtItsEnd) {
    TowerTintRamp ramp;
    ramp.reset();
    struct Step {
        int n;  // the n-th step after a reset
        double red, green, blue;
    };
    const std::vector<Step> steps = {
        {1, 135, 58, 62},    {2, 137, 58, 62},     {62, 257, 58, 62},
        {128, 389, 58, 62},  {129, 389, 60, 62},   {256, 389, 314, 62},
        {257, 389, 314, 64}, {384, 389, 314, 318}, {400, 389, 314, 318}};
    int n = 0;
    for (const Step& s : steps) {
        TowerTintRamp::Tint tint{};
        while (n < s.n) {
            tint = ramp.step();
            ++n;
        }
        EXPECT_DOUBLE_EQ(tint.red, s.red / 255) << s.n;
        EXPECT_DOUBLE_EQ(tint.green, s.green / 255) << s.n;
        EXPECT_DOUBLE_EQ(tint.blue, s.blue / 255) << s.n;
    }
    ramp.reset();
    EXPECT_DOUBLE_EQ(ramp.step().red, 135.0 / 255);
    EXPECT_EQ(&TowerTintRamp::shared(), &TowerTintRamp::shared());
}

TEST(TowerToast, EachRatingHasItsTextAndTheToastIsCentred) {
    EXPECT_STREQ(TowerFlyingBonus::text(Rating::Good), "GOOD");
    EXPECT_STREQ(TowerFlyingBonus::text(Rating::Great), "GREAT!");
    EXPECT_STREQ(TowerFlyingBonus::text(Rating::Perfect), "PERFECT!");
    EXPECT_EQ(TowerFlyingBonus::text(Rating::None), nullptr);
    EXPECT_EQ(TowerFlyingBonus::startX(1200, 300), 450);
}

}  // namespace

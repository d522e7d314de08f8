#include <gtest/gtest.h>

#include <memory>

#include "game/MiniGameFixture.h"
#include "game/lumberjack/LumberjackPlayObject.h"
#include "game/lumberjack/LumberjackTrunkObject.h"

using namespace zu;
using namespace zu::test;

namespace {

constexpr const char* LUMBERJACK_ASSETS = "assets/games/lumberjack/etc1";
using Side = LumberjackTree::Side;

// A bare scene that shows the lumberjack's field and counts his deaths.
class LumberjackHost : public SceneObject {
  public:
    using SceneObject::SceneObject;

    LumberjackPlayObjectPtr play;
    int deaths = 0;

  protected:
    void onObjectAddedToStage(Event& event) override {
        SceneObject::onObjectAddedToStage(event);
        if (play) return;
        play =
            GameObject::create<LumberjackPlayObject>(sharedAs<SceneObject>(), [this] { ++deaths; });
        addChild(play);
    }
};

class LumberjackPlayTest : public MiniGameTest {
  protected:
    void SetUp() override {
        MiniGameTest::SetUp();
        LumberjackTree::sharedRun() = {};
        scene = harness.enter<LumberjackHost>({LUMBERJACK_ASSETS});
        ASSERT_TRUE(scene && scene->play);
        play = scene->play;
    }
    void TearDown() override {
        scene->removeFromParent();
        scene->dispose();
        MiniGameTest::TearDown();
    }

    void tap(Side side) { harness.stage.fingers.tap(side == Side::Left ? 200 : 1000, 900); }
    // The side of the segment that comes down next, which is safe to chop
    // from unless its branch is there.
    Side safeSide() const {
        const Side next = play->tree().segments()[1].branch;
        return next == Side::Left ? Side::Right : Side::Left;
    }
    double bottomY() const { return play->stack.front()->localToGlobal({0, 0}).y; }

    std::shared_ptr<LumberjackHost> scene;
    LumberjackPlayObjectPtr play;
};

TEST_F(LumberjackPlayTest, TheTreeStandsOnTheGroundWithTheLumberjackAwayFromTheFirstBranch) {
    ASSERT_EQ(play->stack.size(), 9u);
    const double height = play->stack.front()->img()->height(), step = height - 2;
    // The tree stands on the ground's top edge (y 1500), each segment 2
    // into the one below and the bottom one 2 into the ground.
    EXPECT_EQ(play->stackObject->localToGlobal({0, 0}).y, 1500);
    EXPECT_EQ(bottomY(), 1500 - step);
    EXPECT_EQ(bottomY() + height, 1502);
    EXPECT_EQ(play->stack[8]->localToGlobal({0, 0}).y, 1500 - 9 * step);
    EXPECT_NEAR(play->treeCentreX(), 600, 1);
    // The first segment always has a branch, and he stands on the other side.
    const Side first = play->stack.front()->segment().branch;
    ASSERT_NE(first, Side::None);
    EXPECT_NE(play->side(), first);
    EXPECT_EQ(play->stack.front()->twigLeft()->visible(), first == Side::Left);
    EXPECT_EQ(play->stack.front()->twigRight()->visible(), first == Side::Right);
    EXPECT_FALSE(play->stack[1]->twigLeft()->visible() || play->stack[1]->twigRight()->visible());
    if (play->side() == Side::Right) {
        EXPECT_EQ(play->lumberjack->x(), 1000);
        EXPECT_EQ(play->lumberjack->scaleX(), -1);
    } else {
        EXPECT_EQ(play->lumberjack->getBounds(nullptr).x, 0);
    }
    // Nothing chops before play begins.
    tap(Side::Left);
    EXPECT_EQ(play->stack.size(), 9u);
}

TEST_F(LumberjackPlayTest, AChopOnASafeSideScoresGrowsTheTreeAndDropsItOneStep) {
    play->startPlay();
    const int swishes = plays("swish"), chops = plays("chop1") + plays("chop2");
    const double before = bottomY();
    auto bottom = play->stack.front();
    const Side side = safeSide();
    tap(side);
    EXPECT_EQ(play->side(), side);
    EXPECT_EQ(coins(), 100);
    EXPECT_EQ(play->trunkCounter(), 11);
    EXPECT_EQ(plays("swish"), swishes + 1);
    EXPECT_EQ(plays("chop1") + plays("chop2"), chops + 1);
    EXPECT_TRUE(play->lumberjackChop->visible());
    // The chopped segment flies off from the field; the new bottom blinks.
    EXPECT_EQ(bottom->parent(), play->gameField.get());
    EXPECT_EQ(childrenOf<LumberjackTrunkObject>(*play->stack.front()).size(), 1u);
    harness.run(0.2);
    EXPECT_EQ(play->stack.size(), 9u);
    EXPECT_EQ(bottomY(), before);
    EXPECT_FALSE(play->lumberjackChop->visible());
    EXPECT_EQ(play->stack.back()->segment().number, 10);
    harness.run(0.3);
    EXPECT_FALSE(bottom->parent());
    EXPECT_TRUE(childrenOf<LumberjackTrunkObject>(*play->stack.front()).empty());
}

TEST_F(LumberjackPlayTest, TapsFasterThanTheShiftEachChopOneSegmentAndTheTreeStaysInStep) {
    play->startPlay();
    const double before = bottomY();
    for (int i = 0; i < 4; ++i) {
        tap(safeSide());
        harness.frame();
    }
    EXPECT_EQ(coins(), 400);
    EXPECT_EQ(play->trunkCounter(), 14);
    harness.run(0.2);
    EXPECT_EQ(bottomY(), before);
    for (size_t i = 1; i < play->stack.size(); ++i)
        EXPECT_LT(play->stack[i]->y(), play->stack[i - 1]->y());
}

TEST_F(LumberjackPlayTest, ABranchComingDownOnHisSideKillsHimOnceAndLeavesEightSegments) {
    play->startPlay();
    // Chop on the safe side until the next branch can be walked into.
    while (play->tree().segments()[1].branch == Side::None) tap(safeSide());
    const double score = coins();
    const int cancels = plays("cancel");
    const Side deadly = play->tree().segments()[1].branch;
    tap(deadly);
    EXPECT_EQ(scene->deaths, 1);
    EXPECT_EQ(play->state(), LumberjackTree::State::Dead);
    EXPECT_EQ(plays("cancel"), cancels + 1);
    EXPECT_EQ(coins(), score);
    EXPECT_TRUE(play->lyingDown());
    EXPECT_NE(play->lumberjack->rotation(), 0);
    harness.run(0.2);
    EXPECT_EQ(play->stack.size(), 8u);
    tap(Side::Left);
    tap(Side::Right);
    EXPECT_EQ(scene->deaths, 1);
    EXPECT_FALSE(play->timeUp()) << "the death has ended the round already";

    // A revive stands him up on the other side, and play goes on.
    play->revive();
    EXPECT_EQ(play->state(), LumberjackTree::State::Play);
    EXPECT_FALSE(play->lyingDown());
    EXPECT_EQ(play->lumberjack->rotation(), 0);
    EXPECT_EQ(play->side(), LumberjackTree::other(deadly));
    EXPECT_EQ(play->lumberjack->y(), 1500);
}

TEST_F(LumberjackPlayTest, TheBlinkingCopyLeavesTheRunOfBranchesAlone) {
    play->startPlay();
    // Every chop adds one segment; the run afterwards is the run of the
    // tree's own segments, as a tree grown without a screen counts it.
    for (int i = 0; i < 12 && play->state() == LumberjackTree::State::Play; ++i) {
        LumberjackTree::BranchRun expected = LumberjackTree::sharedRun();
        LumberjackTree::makeSegment(play->trunkCounter(), MyPlayer::getInstance()->randSeed(),
                                    expected);
        tap(safeSide());
        harness.frame();
        EXPECT_EQ(LumberjackTree::sharedRun().left, expected.left) << i;
        EXPECT_EQ(LumberjackTree::sharedRun().right, expected.right) << i;
    }
}

TEST_F(LumberjackPlayTest, TheSameSeedAndRunGrowTheSameTreeOnScreen) {
    std::vector<Side> first;
    for (const auto& t : play->stack) first.push_back(t->segment().branch);
    scene->removeFromParent();
    scene->dispose();
    LumberjackTree::sharedRun() = {};
    scene = harness.enter<LumberjackHost>({LUMBERJACK_ASSETS});
    play = scene->play;
    std::vector<Side> second;
    for (const auto& t : play->stack) second.push_back(t->segment().branch);
    EXPECT_EQ(first, second);
}

}  // namespace

#include <gtest/gtest.h>

#include <cmath>

#include "base/utils/NumberUtils.h"
#include "game/MiniGameRound.h"
#include "game/lumberjack/LumberjackSceneObject.h"
#include "game/round/UIMyPopup_Tutorial.h"

using namespace zu;
using namespace zu::test;

namespace {

using Side = LumberjackTree::Side;

// A player of the lumberjack game: it looks at the segment that comes down
// next and taps the half of the screen away from its branch, or, to end the
// round, the half under it.
class LumberjackRoundTest : public MiniGameRound {
  protected:
    explicit LumberjackRoundTest(bool window = false) : MiniGameRound(window) {}

    void enter(int mode) {
        scene = enterFromMenu<LumberjackSceneObject>("lumberjackMenu", "lumberjackGame", mode);
        ASSERT_TRUE(scene);
    }
    LumberjackPlayObject& play() { return *scene->play(); }
    bool playing() { return play().state() == LumberjackTree::State::Play; }
    // The branch of the segment that comes down after the next chop, as
    // drawn on the screen.
    Side nextBranch() {
        const auto& next = play().stack[1];
        if (next->twigLeft()->visible()) return Side::Left;
        if (next->twigRight()->visible()) return Side::Right;
        return Side::None;
    }
    void tapSide(Side side) { tapAt(side == Side::Left ? 250 : 950, 1200); }
    bool chopSafely() {
        if (!playing()) return false;
        tapSide(nextBranch() == Side::Left ? Side::Right : Side::Left);
        run(0.1);
        return playing();
    }
    // Chops on until a branch comes down next, then walks into it.
    bool die() {
        while (nextBranch() == Side::None)
            if (!chopSafely()) return false;
        tapSide(nextBranch());
        return play().state() == LumberjackTree::State::Dead;
    }
    double timeLeft() { return scene->UI_TopBar->timer->model()->time(); }
    std::shared_ptr<UIMyPopup_Tutorial> tutorial() {
        return shownIn<UIMyPopup_Tutorial>(scene->popupManager);
    }
    // The tutorial that opens a practice round, closed with its play button
    // unless a tap elsewhere closed it already.
    bool closeTutorial() {
        if (auto shown = tutorial()) tap(*shown->playButton());
        return until([&] { return !tutorial() && !scene->paused; }, 2);
    }

    std::shared_ptr<LumberjackSceneObject> scene;
};

TEST_F(LumberjackRoundTest, PracticeIsChoppedByTapsToADeathAndEndsWellDone) {
    ASSERT_NO_FATAL_FAILURE(enter(PRACTICE));
    EXPECT_EQ(scene->name(), LumberjackSceneObject::NAME);
    // The tutorial holds the round: taps under it chop nothing.
    ASSERT_TRUE(until([&] { return tutorial() != nullptr; }, 1));
    EXPECT_EQ(tutorial()->caption()->text(), LumberjackSceneObject::TUTORIAL_CAPTION);
    EXPECT_TRUE(scene->paused);
    run(1.5);
    tapSide(Side::Left);
    run(1);
    EXPECT_EQ(play().trunkCounter(), 10);
    ASSERT_TRUE(closeTutorial());
    ASSERT_TRUE(until([&] { return playing(); }, 1.2));
    for (int i = 0; i < 12; ++i) ASSERT_TRUE(chopSafely()) << i;
    EXPECT_EQ(coins(), 1200);
    ASSERT_TRUE(die());
    ASSERT_TRUE(until([&] { return result() != nullptr; }, 4));
    EXPECT_FALSE(offer());
    EXPECT_EQ(result()->title()->text(), "WELL DONE!");
    EXPECT_EQ(analytics->count("level_finish"), 1);
    EXPECT_EQ(analytics->count("dead_before_timer"), 0);
}

TEST_F(LumberjackRoundTest, ATournamentRoundIsChoppedUntilTheTimeIsUpAndShowsTheScore) {
    ASSERT_NO_FATAL_FAILURE(enter(TOURNAMENT));
    run(1.2);
    tapSide(Side::Left);
    EXPECT_EQ(coins(), 0) << "the countdown holds play";
    ASSERT_TRUE(until([&] { return playing(); }, 6));
    int chops = 0;
    while (!offer() && chopSafely()) ++chops;
    EXPECT_GT(chops, 100);
    EXPECT_EQ(timeLeft(), 0);
    ASSERT_TRUE(declineAndWaitForResult());
    const double score = std::round(coins());
    EXPECT_EQ(score, 100.0 * (chops + 1));
    EXPECT_EQ(result()->title()->text(), "SCORE: " + NumberUtils::addComma(score));
    EXPECT_EQ(analytics->count("tournament_stats"), 1);
}

TEST_F(LumberjackRoundTest, ADeathStopsTheRoundTimerAndTheRoundEndsOnce) {
    ASSERT_NO_FATAL_FAILURE(enter(TOURNAMENT));
    ASSERT_TRUE(until([&] { return playing(); }, 6));
    ASSERT_TRUE(chopSafely());
    ASSERT_TRUE(die());
    EXPECT_EQ(analytics->count("dead_before_timer"), 1);
    EXPECT_FALSE(scene->UI_TopBar->timer->model()->running());
    const double left = timeLeft();
    ASSERT_TRUE(declineAndWaitForResult());
    run(35);
    EXPECT_EQ(timeLeft(), left);
    EXPECT_EQ(analytics->count("time_extension_offer"), 1);
    EXPECT_EQ(analytics->count("level_finish"), 1);
}

}  // namespace

namespace {

// The same player on a rendering stage, for pictures of a round in
// build/tests/out/.
class LumberjackLookTest : public LumberjackRoundTest {
  protected:
    LumberjackLookTest() : LumberjackRoundTest(true) {}
};

TEST_F(LumberjackLookTest, APracticeRoundWithItsTutorialMidwayAndAtItsResult) {
    ASSERT_NO_FATAL_FAILURE(enter(PRACTICE));
    ASSERT_TRUE(until(
        [&] { return tutorial() && tutorial()->clip() && tutorial()->clip()->isPlaying(); }, 5));
    run(1);
    // The panel's art at the centre of the screen, its clip pushed aside on it.
    const Rectangle art = tutorial()->panelImage()->getBounds(tutorial()->stage());
    EXPECT_NEAR(art.x + art.width / 2, tutorial()->stage()->stageWidth() / 2, 1);
    EXPECT_NEAR(art.y + art.height / 2, tutorial()->stage()->stageHeight() / 2, 1);
    EXPECT_TRUE(save("lumberjack_tutorial.png"));
    ASSERT_TRUE(closeTutorial());
    ASSERT_TRUE(until([&] { return playing(); }, 1.2));
    for (int i = 0; i < 6; ++i) ASSERT_TRUE(chopSafely()) << i;
    run(0.05);
    EXPECT_TRUE(save("lumberjack_round.png"));
    ASSERT_TRUE(die());
    run(0.5);
    EXPECT_TRUE(save("lumberjack_dead.png"));
    ASSERT_TRUE(until([&] { return result() != nullptr; }, 4));
    run(2.5);
    EXPECT_TRUE(save("lumberjack_result.png"));
}

}  // namespace

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "base/utils/NumberUtils.h"
#include "game/MiniGameRound.h"
#include "game/tower/TowerSceneObject.h"
#include "game/tower/UITopBar.h"
#include "view/widgets/UITopBarData.h"

using namespace zu;
using namespace zu::test;

namespace {

// A player of the stack tower: it looks where the block in play is and taps
// the field when the block lies over the one below, or, to end the round,
// when it lies clear of it.
class TowerRoundTest : public MiniGameRound {
  protected:
    explicit TowerRoundTest(bool window = false) : MiniGameRound(window) {}

    void enter(int mode) {
        scene = enterFromMenu<TowerSceneObject>("towerMenu", "towerGame", mode);
        ASSERT_TRUE(scene);
    }
    TowerPlayObject& play() { return *scene->play(); }
    // How far the visible span of the block in play overlaps the one below
    // (negative: the gap between them).
    double overlap() {
        const auto& blocks = play().play().blocks();
        const TowerStack::Block& below = blocks[blocks.size() - 2];
        const TowerWallObject& top = *play().lastWall;
        const double left = top.x() + top.cutLeft(), right = top.x() + 600 - top.cutRight();
        return std::min(right, below.right()) - std::max(left, below.left());
    }
    double belowWidth() {
        const auto& blocks = play().play().blocks();
        return blocks[blocks.size() - 2].width();
    }
    bool playing() { return play().state() == TowerStack::State::Play; }
    // Only a tap while a block sweeps counts for the tap rate.
    void tapField() {
        if (playing()) ++countedTaps;
        tapAt(600, 1100);
    }

    // Waits for a block and drops it once it covers at least the share of
    // the block below.
    bool place(double share = 0.97) {
        if (!until([&] { return playing(); })) return false;
        if (!until([&] { return overlap() >= share * belowWidth(); }, 3)) return false;
        tapField();
        return play().state() == TowerStack::State::Waiting;
    }
    // Narrows the tower by dropping a block half off, then drops the next
    // one clear of it.
    bool miss() {
        if (!until([&] { return playing(); })) return false;
        if (!until([&] { return overlap() > 0 && overlap() <= 0.5 * belowWidth(); }, 3))
            return false;
        tapField();
        if (!until([&] { return playing(); })) return false;
        if (!until([&] { return overlap() < -20; }, 3)) return false;
        tapField();
        return play().state() == TowerStack::State::GameOver;
    }

    std::shared_ptr<TowerSceneObject> scene;
    int countedTaps = 0;
};

TEST_F(TowerRoundTest, PracticeIsPlayedByTapsToAMissAndEndsWellDoneWithoutAnOffer) {
    ASSERT_NO_FATAL_FAILURE(enter(PRACTICE));
    EXPECT_EQ(scene->name(), TowerSceneObject::NAME);
    EXPECT_EQ(analytics->count("level_start"), 1);
    EXPECT_FALSE(scene->UI_TopBar->timer->stage()) << "no timer in practice";
    // Play begins when the fade-in ends, without a countdown.
    ASSERT_TRUE(until([&] { return playing(); }, 1.2));
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(place()) << i;
    EXPECT_GE(coins(), 5 * 95);
    // The bar's counter, left of the band's middle, follows the score.
    auto bar = std::dynamic_pointer_cast<tower::UITopBar>(scene->UI_TopBar);
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->score()->x(), (UITopBar_Game::WIDTH - UITopBarData::WIDTH) / 2 - 30);
    run(2.1);
    EXPECT_EQ(bar->score()->label->text(), NumberUtils::addComma(coins()));
    ASSERT_TRUE(miss());
    ASSERT_TRUE(until([&] { return result() != nullptr; }, 6));
    EXPECT_FALSE(offer());
    EXPECT_EQ(result()->title()->text(), "WELL DONE!");
    EXPECT_EQ(analytics->count("level_finish"), 1);
    EXPECT_EQ(analytics->count("dead_before_timer"), 0);
    EXPECT_EQ(analytics->count("tournament_stats"), 0);
}

TEST_F(TowerRoundTest, ATournamentRoundPlaysAfterTheCountdownUntilTheTimeIsUpAndShowsTheScore) {
    ASSERT_NO_FATAL_FAILURE(enter(TOURNAMENT));
    run(1.2);
    EXPECT_NE(play().state(), TowerStack::State::Play) << "the countdown holds play";
    EXPECT_EQ(scene->UI_TopBar->timer->model()->time(), 30);
    ASSERT_TRUE(until([&] { return playing(); }, 6));
    int placed = 0;
    while (!offer() && place()) ++placed;
    EXPECT_GT(placed, 15);
    // A drop can land as the time runs out: the offer follows the scroll.
    ASSERT_TRUE(until([&] { return offer() != nullptr; }, 4));
    EXPECT_EQ(scene->UI_TopBar->timer->model()->time(), 0);
    // The field has scrolled back to the ground before the offer.
    EXPECT_EQ(play().gameField->y(), 0);
    ASSERT_TRUE(declineAndWaitForResult());
    const double score = std::round(coins());
    EXPECT_GT(score, 0);
    EXPECT_EQ(result()->title()->text(), "SCORE: " + NumberUtils::addComma(score));
    EXPECT_EQ(analytics->count("time_extension_offer"), 1);
    EXPECT_EQ(analytics->count("tournament_stats"), 1);
    EXPECT_EQ(MyPlayer::getInstance()->getGameScore("towerGame"), score);

    // The tap-rate record counts from the countdown's end: the 30 s of
    // play, the scroll back, the offer and the result's delay.
    const std::optional<Record> stats = analytics->last("tournament_stats");
    ASSERT_TRUE(stats);
    const double time = stats->get("time").toNumber();
    EXPECT_GE(time, 33);
    EXPECT_LE(time, 50);
    EXPECT_EQ(stats->get("taps").toNumber(), countedTaps);
    EXPECT_DOUBLE_EQ(stats->get("tapsSec").toNumber(), countedTaps / time);
    EXPECT_EQ(stats->get("score").toNumber(), score) << "the score the result shows";
}

TEST_F(TowerRoundTest, AMissInATournamentStopsTheTimerAndTheRoundEndsOnce) {
    ASSERT_NO_FATAL_FAILURE(enter(TOURNAMENT));
    ASSERT_TRUE(until([&] { return playing(); }, 6));
    ASSERT_TRUE(place());
    ASSERT_TRUE(miss());
    EXPECT_EQ(analytics->count("dead_before_timer"), 1);
    const double left = scene->UI_TopBar->timer->model()->time();
    EXPECT_GT(left, 20);
    ASSERT_TRUE(declineAndWaitForResult());
    // Long past the round's time: the stopped timer ends nothing more.
    run(35);
    EXPECT_EQ(scene->UI_TopBar->timer->model()->time(), left);
    EXPECT_EQ(analytics->count("time_extension_offer"), 1);
    EXPECT_EQ(analytics->count("level_finish"), 1);
}

}  // namespace

namespace {

// The same player on a rendering stage, for pictures of a round in
// build/tests/out/.
class TowerLookTest : public TowerRoundTest {
  protected:
    TowerLookTest() : TowerRoundTest(true) {}
};

TEST_F(TowerLookTest, ATournamentRoundMidwayAndAtItsResult) {
    ASSERT_NO_FATAL_FAILURE(enter(TOURNAMENT));
    ASSERT_TRUE(until([&] { return playing(); }, 6));
    ASSERT_TRUE(place(0.8));
    for (int i = 0; i < 10; ++i) ASSERT_TRUE(place(0.9));
    run(0.3);
    EXPECT_TRUE(save("tower_round.png"));
    ASSERT_TRUE(miss());
    ASSERT_TRUE(until([&] { return offer() != nullptr; }, 4));
    run(1.5);
    EXPECT_TRUE(save("tower_offer.png"));
    ASSERT_TRUE(declineAndWaitForResult());
    run(2.5);
    EXPECT_TRUE(save("tower_result.png"));
}

}  // namespace

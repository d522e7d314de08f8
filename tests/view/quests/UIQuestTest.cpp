/*
 * Checks quest cards against real quest models: the progress bar, the claim button, the row of
 * rewards and the reduced card shown when a quest finishes. Helpers build a quest with a chosen
 * goal and progress and place its card on the scene's base layer. Changes reach a card as messages
 * from the quest, while finished quests are announced through the scene model and appear on the
 * overlay queue. Coins are read from the player table, which shows whether a claim credits once or
 * twice.
 */
#include <gtest/gtest.h>

#include <vector>

#include "model/core/GamePlayer.h"
#include "model/core/MyPlayer.h"
#include "model/core/MyQuestReward.h"
#include "support/view/EngineModels.h"
#include "support/view/SceneFonts.h"
#include "support/view/SceneHarness.h"
#include "view/overlays/RewardOverlay.h"
#include "view/quests/UIQuest.h"

using namespace zu;

namespace {

class UIQuestTest : public ::testing::Test {
  protected:
    // An empty reward list is replaced by a single reward of 500 coins, the sum the claim test
    // expects. The counter gives each quest of a test its own id: q1, q2 and so on.
    std::shared_ptr<Quest_Common> quest(int goal, double progress,
                                        std::vector<QuestRewardPtr> rewards = {}) {
        if (rewards.empty()) rewards.push_back(std::make_shared<MyQuestReward>("coin", 500));
        auto q = std::make_shared<Quest_Common>("q" + std::to_string(++made), "Place ten tiles",
                                                goal, GameEvent::CONFIRM_PIECE,
                                                MyPlayer::getInstance(), 0, 0, rewards);
        q->itemAtlasName = "ui_core_icons";
        q->itemTextureName = "icon_trophy";
        q->setGoalProgress(progress);
        return q;
    }
    // Accepts a null quest, which gives an empty card. The light flag is passed on to the card,
    // and a card made here is added to the scene at once.
    UIQuestPtr card(std::shared_ptr<Quest_Common> q, bool light = false) {
        auto c = GameObject::create<UIQuest>(scene, std::move(q), light);
        c->setPosition(100, 300);
        scene->baseLayer->addChild(c);
        return c;
    }
    static double coins() {
        return GameDatabase::getInstance()
            ->getData(GamePlayer::PLAYER_TABLE)
            ->select("coins")
            .toNumber();
    }
    RewardOverlayPtr overlay() const {
        return std::dynamic_pointer_cast<RewardOverlay>(scene->overlayManager->activePopup());
    }

    test::EngineModels models{"quests"};
    test::SceneFonts fonts;
    test::SceneHarness harness;
    SceneObjectPtr scene = harness.enter(
        {test::SceneHarness::UI_CORE, "assets/common/ui/core_icons/etc1", "assets/menu/etc1"});
    int made = 0;
};

TEST_F(UIQuestTest, TheBarShowsTheProgressAndItsRoundedShare) {
    struct Case {
        int goal;
        double progress;
        const char* caption;
        double percent;
    };
    // The share is rounded to a whole percent: 1 of 3 is 33.3 and becomes 33, 2 of 3 is 66.7 and
    // becomes 67. The caption keeps the plain numbers.
    for (Case c : {Case{10, 3, "3 / 10", 30}, Case{3, 1, "1 / 3", 33}, Case{3, 2, "2 / 3", 67}}) {
        auto q = quest(c.goal, c.progress);
        auto cardView = card(q);
        EXPECT_EQ(cardView->progressBar()->label->text(), c.caption);
        EXPECT_DOUBLE_EQ(cardView->progressBar()->progress(), c.percent) << c.caption;
        EXPECT_EQ(cardView->desc->text(), "Place ten tiles");
        EXPECT_FALSE(cardView->claimButton()->touchable());
    }
}

TEST_F(UIQuestTest, ProgressMessagesFromTheQuestMoveTheBar) {
    auto q = quest(10, 3);
    auto cardView = card(q);
    q->setGoalProgress(5);
    // The test sends the message itself after changing the progress; the card reads the new value
    // from the quest when it hears it.
    q->sendViewMessage(Quest::MSG_CHANGE_PROGRESS);
    EXPECT_EQ(cardView->progressBar()->label->text(), "5 / 10");
    EXPECT_DOUBLE_EQ(cardView->progressBar()->progress(), 50);
    // progress() is 50 as soon as the message is handled, while displayedProgress() is the drawn
    // value and is checked after the bar has had time to move.
    harness.run(0.6);
    EXPECT_DOUBLE_EQ(cardView->progressBar()->displayedProgress(), 50);
}

TEST_F(UIQuestTest, AFinishedQuestIsClaimedOnceAndItsRewardsShownWithoutCreditingAgain) {
    auto q = quest(10, 10);
    q->setFinished(true);
    auto cardView = card(q);
    const UIButtonPtr& claim = cardView->claimButton();
    EXPECT_TRUE(claim->touchable());
    EXPECT_TRUE(claim->shining());
    EXPECT_DOUBLE_EQ(claim->lastScale(), UIQuest::CLAIM_SCALE);

    double before = coins();
    harness.stage.fingers.tapObject(*claim);
    harness.run(0.1);
    // The reward of 500 is in the table within 0.1 s of the tap, before the overlay has run its
    // course.
    EXPECT_DOUBLE_EQ(coins(), before + 500);
    EXPECT_FALSE(claim->touchable());
    EXPECT_FALSE(claim->shining());
    EXPECT_TRUE(q->claimed());

    // The quest's answer shows the rewards; they are not credited again.
    ASSERT_TRUE(overlay());
    EXPECT_EQ(overlay()->titleLabel()->text(), SceneObject::REWARDS_TITLE);
    // Three seconds give the overlay time to finish. Had it credited the reward as well, the table
    // would now show 1000 more than before instead of 500.
    harness.run(3);
    EXPECT_DOUBLE_EQ(coins(), before + 500);

    // Set again, a claimed quest leaves the button greyed.
    cardView->setQuest(q);
    EXPECT_FALSE(claim->touchable());
    EXPECT_FALSE(claim->shining());
    EXPECT_TRUE(claim->filter());
}

TEST_F(UIQuestTest, AFinishedQuestGetsItsLightCardOnTheOverlayQueue) {
    auto q = quest(10, 10);
    q->setFinished(true);
    // Sent through the scene's model, as the scene view listens there. The quest travels in the
    // record as a plain Object, hence the cast.
    scene->sceneModel()->sendViewMessage(
        Scene::MSG_QUEST_FINISHED, rec({{"quest", Value(std::static_pointer_cast<Object>(q))}}));
    RewardOverlayPtr shown = overlay();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->titleLabel()->text(), SceneObject::QUEST_TITLE);
    auto light = std::dynamic_pointer_cast<UIQuest>(shown->content());
    ASSERT_TRUE(light);
    EXPECT_FALSE(light->claimButton()->visible());
    EXPECT_FALSE(light->background()->visible());
    EXPECT_FALSE(light->rewardsList()->visible());
    EXPECT_FALSE(light->rewardsLabel()->visible());
    EXPECT_TRUE(light->progressBar()->visible());
    EXPECT_TRUE(light->icon()->itemImage());
    // Nobody taps here: the overlay closes by itself within 2.9 s and is disposed with its card.
    harness.run(2.9);
    EXPECT_TRUE(shown->isDisposed());
    EXPECT_FALSE(q->isDisposed());  // the quest outlives its card
}

TEST_F(UIQuestTest, RewardsStandInARowTwentyApart) {
    auto q = quest(10, 0,
                   {std::make_shared<MyQuestReward>("coin", 20000),
                    std::make_shared<MyQuestReward>("hint", 2)});
    auto cardView = card(q);
    const auto& row = cardView->rewardsList()->baseContainer();
    ASSERT_EQ(row->numChildren(), 2);
    DisplayObject* first = row->getChildAt(0);
    DisplayObject* second = row->getChildAt(1);
    EXPECT_DOUBLE_EQ(first->x(), 0);
    // The second cell starts at the real width of the first plus the gap, not at a fixed column.
    // CELL_WIDTH and CELL_HEIGHT are upper limits for a cell, so a narrow reward pulls its
    // neighbour closer.
    EXPECT_DOUBLE_EQ(second->x(), first->width() + UIQuestRewardsList::GAP);
    EXPECT_LE(first->width(), UIQuestRewardsList::CELL_WIDTH);
    EXPECT_LE(first->height(), UIQuestRewardsList::CELL_HEIGHT);
}

TEST_F(UIQuestTest, ACardWithoutAQuestWaitsEmptyAndItsIconHearsNothing) {
    auto empty = card(nullptr);
    // Without a quest the description holds a single dot, and neither an icon picture nor a reward
    // is made.
    EXPECT_EQ(empty->desc->text(), ".");
    EXPECT_FALSE(empty->icon()->itemImage());
    EXPECT_EQ(empty->rewardsList()->baseContainer()->numChildren(), 0);
    // Sending to the icon's model throws here instead of being silently ignored.
    EXPECT_THROW(empty->icon()->model()->sendViewMessage("setData"), std::runtime_error);
}

}  // namespace

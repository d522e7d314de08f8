/*
 * Drives the quest registry and its quests from posted events to given rewards. An event goes
 * through the registry's hub to the activated quests that listen for its type; they count it in
 * their own table, finish at their goal and tell their views and the hub. The three current
 * achievements are drawn one from each row of a 3 by 3 table, and the drawn columns live in the
 * registry's table so that a save can restore them. The registry is a singleton, so the tests
 * fetch it through quests(), which also sets its player, and rows must be loaded before anything
 * is drawn.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "model/QuestFixture.h"

using namespace zu;
using namespace zu::test;

namespace {

class QuestTest : public EngineModelFixture {
  protected:
    // Call this again after restart() as well, since the new registry needs its player set before
    // it is used.
    std::shared_ptr<Quests> quests() {
        auto q = Quests::getInstance();
        q->player = MyPlayer::getInstance();
        return q;
    }
    // A random source that hands out the given reals in turn.
    static Quests::RandomSource sequence(std::vector<double> values) {
        // The position is held by a shared pointer, so copies of the returned function go on from
        // the same place and not each from the start. It wraps round at the end, and the list must
        // not be empty because of the modulo.
        auto next = std::make_shared<size_t>(0);
        return [values, next] { return values[(*next)++ % values.size()]; };
    }
    std::vector<std::string> currentNames() {
        std::vector<std::string> names;
        for (const auto& a : Quests::getInstance()->achievements) names.push_back(a->name);
        return names;
    }
};

// A reward that only counts how often it was given.
class CountingReward : public QuestReward {
  public:
    // The coin amount never reaches the player, as give() is overridden and does not call the
    // base.
    CountingReward() : QuestReward("coin", 10) {}
    void give() override { ++given; }
    int given = 0;
};

TEST_F(QuestTest, RegistryRelaysAPostedEventToListenersAndViews) {
    auto registry = quests();
    ViewProbe view(*registry);
    QuestHubListener first("confirmPiece"), second("confirmPiece"), other("spin");

    Quests::postEvent("confirmPiece");

    EXPECT_EQ(first.heard.size(), 1u);
    EXPECT_EQ(second.heard.size(), 1u);
    // An event posted without parameters arrives as an empty record and not as null, so listeners
    // can read from it directly.
    EXPECT_TRUE(first.heard[0]->empty());
    EXPECT_TRUE(other.heard.empty());
    EXPECT_EQ(view.ids(), std::vector<std::string>{"confirmPiece"});
    EXPECT_TRUE(log.contains("Quests got model message: confirmPiece, params: {}"));
    EXPECT_TRUE(registry->quests.empty());
}

TEST_F(QuestTest, AchievementTableHasThreeRowsWithTheirIconsAndGoals) {
    auto registry = quests();
    registry->loadQuestsDatabase();
    ASSERT_EQ(registry->achievementsDB.size(), 3u);
    struct Expect {
        const char* name;
        const char* desc;
        const char* eventType;
        int goal;
    };
    const Expect table[] = {
        {"achievement_0_0", "Place 30 pieces correctly", "confirmPiece", 30},
        {"achievement_0_1", "Trigger chain bonus 10x", "triggerSpeedBonus", 10},
        {"achievement_0_2", "Save 3 creatures", "collectAnimal", 3},
        {"achievement_1_0", "Finish 4 levels", "finishLevel", 4},
        {"achievement_1_1", "Collect 3 flasks", "collectFlask", 3},
        {"achievement_1_2", "Spin 10 times", "spin", 10},
        {"achievement_2_0", "Collect any 20 items", "addItemToInventory", 20},
        {"achievement_2_1", "Craft 3 items", "craftedItem", 3},
        {"achievement_2_2", "Use hint 3 times", "useHint", 3},
    };
    // i / 3 is the row and i % 3 the column: i = 5 gives row 1, column 2, so "achievement_1_2"
    // with the icon "coinamount_4".
    for (int i = 0; i < 9; ++i) {
        const auto& a = registry->achievementsDB[i / 3][i % 3];
        EXPECT_EQ(a->name, table[i].name);
        EXPECT_EQ(a->desc, table[i].desc);
        EXPECT_EQ(a->eventType, table[i].eventType);
        EXPECT_EQ(a->goal, table[i].goal);
        EXPECT_EQ(a->itemTextureName, "coinamount_" + std::to_string(3 + i / 3));
        EXPECT_EQ(a->itemAtlasName, "ui_core_icons");
        EXPECT_EQ(a->type, "achievement");
        EXPECT_EQ(a->table()->select("type").asString(), "normal");
        ASSERT_EQ(a->rewards.size(), 1u);
        EXPECT_EQ(a->rewards[0]->type, "coin");
        EXPECT_EQ(a->rewards[0]->amount, 0);
    }
}

TEST_F(QuestTest, ColumnIsTheNearestIntegerToTheDrawTimesTwo) {
    auto registry = quests();
    registry->loadQuestsDatabase();
    // The pairs sit on both sides of each rounding edge: 0.2499 * 2 = 0.4998 gives 0, 0.25 * 2 =
    // 0.5 goes up to 1, and 0.75 * 2 = 1.5 goes up to 2.
    const std::pair<double, int> cases[] = {{0.0, 0},    {0.2499, 0}, {0.25, 1},  {0.5, 1},
                                            {0.7499, 1}, {0.75, 2},   {0.9999, 2}};
    for (auto [u, column] : cases) {
        // The init capture copies the draw under its own name, because C++17 does not let a lambda
        // capture a structured binding directly.
        registry->setRandomSource([u = u] { return u; });
        auto drawn = registry->getRandAchievement(1);
        EXPECT_EQ(drawn->name, "achievement_1_" + std::to_string(column)) << u;
        // Drawing is not a plain lookup: it also writes the column into the row's slot, which is
        // what a later load reads.
        EXPECT_EQ(registry->table()->select("slot_1").asNumber(), column) << u;
    }
}

TEST_F(QuestTest, PlatformDrawFavoursTheMiddleColumn) {
    // No random source is set here, so the default one is measured. Draws from 0.25 up to 0.75
    // round to column 1, which is half of the range, and the outer columns get a quarter each.
    auto registry = quests();
    registry->loadQuestsDatabase();
    int counts[3] = {0, 0, 0};
    const int draws = 20000;
    for (int i = 0; i < draws; ++i) {
        const std::string& name = registry->getRandAchievement(0)->name;
        // The last character of the name is the column digit.
        ++counts[name.back() - '0'];
    }
    // With 20000 draws the standard deviation of a share is at most about 0.0035, so a margin of
    // 0.03 does not fail by chance in practice.
    EXPECT_NEAR(counts[0] / double(draws), 0.25, 0.03);
    EXPECT_NEAR(counts[1] / double(draws), 0.50, 0.03);
    EXPECT_NEAR(counts[2] / double(draws), 0.25, 0.03);
}

TEST_F(QuestTest, DrawnSlotsAreSavedAndMadeCurrentAgainAfterARestart) {
    auto registry = quests();
    registry->loadQuestsDatabase();
    // One draw is used for each row in order: 0.5 gives column 1, 0.1 gives 0.2 and so column 0,
    // 0.9 gives 1.8 and so column 2.
    registry->setRandomSource(sequence({0.5, 0.1, 0.9}));
    registry->generateRandomAchievements();
    EXPECT_EQ(currentNames(),
              (std::vector<std::string>{"achievement_0_1", "achievement_1_0", "achievement_2_2"}));
    EXPECT_TRUE(log.contains("Generating achievements, clearing 0 old achievements first"));

    RecordPtr saved = db->buildSaveObject(clock->nowMs());
    // Row 1 drew column 0, which equals the default, so "slot_1" is left out of the save and has
    // to be read back as 0.
    EXPECT_EQ(stringifyJson(saved->get("tables")["achievements"]), R"({"slot_0":1,"slot_2":2})");
    db->save(false);

    restart();
    // The rows are built before the load, and no draw follows it: the loaded slots alone make the
    // same three achievements current.
    quests()->loadQuestsDatabase();
    db->load([] {});
    EXPECT_EQ(currentNames(),
              (std::vector<std::string>{"achievement_0_1", "achievement_1_0", "achievement_2_2"}));
}

TEST_F(QuestTest, RedrawClearsTheOldAchievements) {
    auto registry = quests();
    registry->loadQuestsDatabase();
    // A one-value sequence answers the same for all three rows, so 0.0 puts column 0 everywhere
    // and 0.9 below puts column 2 everywhere.
    registry->setRandomSource(sequence({0.0}));
    registry->generateRandomAchievements();
    // This pointer is kept so that the achievement can still be examined once the redraw has taken
    // it off the current list.
    auto old = registry->achievements[0];
    old->activate();
    old->setGoalProgress(12);

    registry->setRandomSource(sequence({0.9}));
    registry->generateRandomAchievements();
    EXPECT_TRUE(log.contains("Generating achievements, clearing 3 old achievements first"));
    EXPECT_EQ(currentNames(),
              (std::vector<std::string>{"achievement_0_2", "achievement_1_2", "achievement_2_2"}));
    // Clearing both deactivates an old achievement and sets its progress back from 12 to 0, so it
    // starts afresh if it is drawn again.
    EXPECT_FALSE(old->activated());
    EXPECT_EQ(old->goalProgress(), 0);
    // No longer listening: its events count for nothing.
    for (int i = 0; i < 3; ++i) Quests::postEvent("confirmPiece");
    EXPECT_EQ(old->goalProgress(), 0);
}

TEST_F(QuestTest, SlotThatNamesNoAchievementFallsBackToTheFirstColumn) {
    auto registry = quests();
    registry->loadQuestsDatabase();
    // 7 is past the last column and -1 is before the first, so both rows fall back to column 0,
    // while the valid 2 in the middle row is kept.
    registry->table()->fromObject(*rec({{"slot_0", 7}, {"slot_1", 2}, {"slot_2", -1}}));
    registry->loadAchievementsFromStorage();
    EXPECT_EQ(currentNames(),
              (std::vector<std::string>{"achievement_0_0", "achievement_1_2", "achievement_2_0"}));
}

TEST_F(QuestTest, GoalThreeAchievementFinishesOnTheThirdEventOnly) {
    auto registry = quests();
    auto a = std::make_shared<Quest_Achievement>("a3", "Three hints", "useHint", nullptr, 3,
                                                 std::vector<QuestRewardPtr>{});
    ViewProbe view(*a);
    QuestHubListener finishes("questFinish"), progress("quest_change_progress");
    a->activate();
    // Activating is what enters the quest in the registry's list; making it does not.
    ASSERT_EQ(registry->quests.size(), 1u);

    // The fourth event comes after the goal is reached. It must change nothing, which is why
    // progress stays at 3 and the finish is heard once.
    for (int i = 1; i <= 4; ++i) {
        Quests::postEvent("useHint");
        EXPECT_EQ(a->finished(), i >= 3) << i;
        EXPECT_EQ(finishes.heard.size(), i >= 3 ? 1u : 0u) << i;
    }
    EXPECT_EQ(a->goalProgress(), 3);
    EXPECT_FALSE(a->activated());
    EXPECT_EQ(progress.heard.size(), 3u);
    EXPECT_EQ(view.count("quest_change_progress"), 3u);
    EXPECT_EQ(view.count("finished"), 1u);
    // The finish event carries the quest object itself, so a listener can act on it without a
    // lookup by name.
    EXPECT_EQ(finishes.heard[0]->get("quest").asObjectOf<Quest>(), a);
    // The hub keeps no listener for the type once its last quest has finished.
    EXPECT_FALSE(registry->modelHub()->hasEventListener("useHint"));
    EXPECT_TRUE(log.contains("Quest " + std::to_string(a->qId) + " progress: 3 / 3"));
}

TEST_F(QuestTest, ActivatingTwiceStillCountsEachEventOnce) {
    quests();
    auto a = std::make_shared<Quest_Achievement>("twice", "", "spin", nullptr, 10,
                                                 std::vector<QuestRewardPtr>{});
    a->activate();
    // The second call must not add a second listener, or the single event below would count as 2.
    a->activate();
    Quests::postEvent("spin");
    EXPECT_EQ(a->goalProgress(), 1);
    a->deactivate();
    Quests::postEvent("spin");
    EXPECT_EQ(a->goalProgress(), 1);
}

TEST_F(QuestTest, DroppedQuestStopsListeningWithoutDangling) {
    quests();
    auto a = std::make_shared<Quest_Achievement>("dropped", "", "spin", nullptr, 10,
                                                 std::vector<QuestRewardPtr>{});
    a->activate();
    // The registry shares ownership of an activated quest, so both its list and the local pointer
    // have to let go before the quest is destroyed.
    Quests::getInstance()->quests.clear();
    std::weak_ptr<Quest> gone = a;
    a.reset();
    ASSERT_TRUE(gone.expired());
    // Two routes could still lead to the destroyed quest: the hub's event and the change of its
    // table, which outlives it. Both are used here to show that neither reaches it.
    Quests::postEvent("spin");
    db->getData("quest_dropped")->update("finished", true);
}

TEST_F(QuestTest, RewardsAreGivenOnceAndClaimingDeactivates) {
    quests();
    auto reward = std::make_shared<CountingReward>();
    // The coin argument is 0, so the counting reward is the only one in the list.
    auto q = std::make_shared<Quest_Common>("q", "", 1, "spin", nullptr, 0, 0,
                                            std::vector<QuestRewardPtr>{reward});
    ViewProbe view(*q);
    QuestHubListener given("quest_give_reward");
    q->activate();

    // The goal of 1 is not reached here, as no "spin" is posted: the first call pays out and marks
    // the quest claimed, and that mark makes the second call return false without giving anything.
    EXPECT_TRUE(q->giveReward());
    EXPECT_FALSE(q->giveReward());
    EXPECT_EQ(reward->given, 1);
    EXPECT_EQ(given.heard.size(), 1u);
    EXPECT_EQ(view.count("giveRewards"), 1u);
    EXPECT_TRUE(q->claimed());
    EXPECT_FALSE(q->activated());
}

TEST_F(QuestTest, CoinRewardIsAddedWhenPositive) {
    quests();
    // Without a coin argument the quest gets a coin reward of 5000. A positive amount is added to
    // the rewards passed in, making two below, and 0 adds none.
    auto plain = std::make_shared<Quest_Common>("plain", "", 5, "spin", nullptr);
    ASSERT_EQ(plain->rewards.size(), 1u);
    EXPECT_EQ(plain->rewards[0]->amount, 5000);
    auto extra = std::make_shared<Quest_Common>(
        "extra", "", 5, "spin", nullptr, 20, 0,
        std::vector<QuestRewardPtr>{std::make_shared<CountingReward>()});
    EXPECT_EQ(extra->rewards.size(), 2u);
    auto none = std::make_shared<Quest_Common>("none", "", 5, "spin", nullptr, 0);
    EXPECT_TRUE(none->rewards.empty());
}

TEST_F(QuestTest, TableChangesReachTheViewsTwice) {
    quests();
    auto q = std::make_shared<Quest>("twice", "", "normal", std::vector<QuestRewardPtr>{}, nullptr);
    ViewProbe view(*q);
    // One write to the table gives two equal messages, so a view must cope with hearing the same
    // change again.
    q->setGoalProgress(4);
    EXPECT_EQ(view.trace(),
              (std::vector<std::string>{"setData goalProgress", "setData goalProgress"}));
}

TEST_F(QuestTest, LoadedStateIsAnnouncedWhenTheQuestIsMade) {
    // The saved state is in place and the second model is connected before the quest exists, so
    // whatever is announced while the quest is made gets recorded.
    db->applySaveObject(
        parseJson(R"({"tables":{"quest_known":{"finished":true,"goalProgress":2}}})"));
    auto other = make<RecordingModel>();
    db->createConnection("quest_known", *other);

    auto q = std::make_shared<Quest>("known", "", "normal", std::vector<QuestRewardPtr>{}, nullptr);
    EXPECT_TRUE(q->finished());
    EXPECT_EQ(q->goalProgress(), 2);
    // Only the keys that differ from their defaults are announced.
    ASSERT_EQ(other->heard.size(), 2u);
    for (const auto& change : other->heard) {
        Value r = parseJson(change);
        EXPECT_TRUE(r["name"].asString() == "finished" || r["name"].asString() == "goalProgress")
            << change;
    }
}

TEST_F(QuestTest, TimeLimitDeactivatesOnceUsedUp) {
    quests();
    // The last argument is the limit in minutes: 2 gives 120000 ms.
    auto q = std::make_shared<Quest_Common>("timed", "", 5, "spin", nullptr, 0, 2);
    q->activate();
    q->incTimePassed(90000);
    q->checkTimeout();
    EXPECT_TRUE(q->activated());
    q->incTimePassed(60000);
    // 90000 + 60000 would be 150000, but the time passed is held at the limit.
    EXPECT_EQ(q->timePassed, 120000);
    // Adding time does not end the quest by itself; checkTimeout() compares the time with the
    // limit and deactivates.
    q->checkTimeout();
    EXPECT_FALSE(q->activated());
}

TEST_F(QuestTest, RegistryLookups) {
    auto registry = quests();
    auto make = [](const std::string& name, const std::string& type) {
        auto q = std::make_shared<Quest>(name, "", type, std::vector<QuestRewardPtr>{}, nullptr);
        return q;
    };
    auto a1 = make("a", "normal"), b = make("b", "story"), a2 = make("a", "normal");
    registry->quests = {a1, b, a2};
    EXPECT_EQ(registry->getQuestByName("a"), a1);
    EXPECT_EQ(registry->getQuestByName("zzz"), nullptr);
    // The matches come back last first, unlike the order of the list.
    EXPECT_EQ(registry->getQuestsByType("normal"), (std::vector<QuestPtr>{a2, a1}));

    // With two quests of the same name, removal takes the last one, a2, whereas getQuestByName()
    // above finds the first, a1.
    EXPECT_TRUE(registry->removeQuest("a"));
    EXPECT_EQ(registry->quests, (std::vector<QuestPtr>{a1, b}));
    EXPECT_TRUE(log.contains("Found, deleting quest a"));
    EXPECT_FALSE(registry->removeQuest("zzz"));

    registry->questsDB = {b, make("n", "normal")};
    // The offered quest is returned whatever its type, so getting a quest back does not mean that
    // it has joined the list.
    EXPECT_EQ(registry->offerQuestFromDB("b"), b);
    EXPECT_EQ(registry->quests.size(), 2u);  // only "normal" quests join
    registry->offerQuestFromDB("n");
    EXPECT_EQ(registry->quests.size(), 3u);
    try {
        registry->offerQuestFromDB("missing");
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Quest 'missing' not found!");
    }
}

TEST_F(QuestTest, UnclaimedAchievementIsOneFinishedAndNotClaimed) {
    auto registry = quests();
    registry->loadQuestsDatabase();
    // With empty storage each slot reads as 0, so the first column of every row becomes current
    // without a draw.
    registry->loadAchievementsFromStorage();
    EXPECT_FALSE(registry->hasUnclaimedAchievement());
    registry->achievements[1]->setFinished(true);
    EXPECT_TRUE(registry->hasUnclaimedAchievement());
    // Giving the reward marks the achievement claimed; it stays finished, yet no longer counts as
    // unclaimed.
    registry->achievements[1]->giveReward();
    EXPECT_FALSE(registry->hasUnclaimedAchievement());
}

TEST_F(QuestTest, StoryIsDrawnOnceAndThanksFollowsIt) {
    auto q = std::make_shared<Quest>("story", "", "normal", std::vector<QuestRewardPtr>{},
                                     MyPlayer::getInstance());
    q->character = "fox";
    // The lists are found by the character's name with "_quests" or "_thanks" after it, so the
    // character has to be set before a text is drawn.
    Quest::setTextData(rec({{"fox_quests", list({"s0", "s1", "s2", "s3"})},
                            {"fox_thanks", list({"t0", "t1", "t2", "t3"})}}));
    try {
        // Thanks need the index that drawing a story stores; until then it is -1 and the call
        // throws.
        q->generateThanks();
        FAIL() << "no error";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Cannot getThanks with storyIndex = -1");
    }
    std::string story = q->generateStory();
    ASSERT_EQ(story.size(), 2u);
    // Moving to another seed could change a fresh draw. The story staying the same shows that the
    // stored index is used again.
    MyPlayer::getInstance()->incRandSeedIndex();
    EXPECT_EQ(q->generateStory(), story);
    // Thanks share the story's index, so "s2" is answered by "t2".
    EXPECT_EQ(q->generateThanks(), "t" + story.substr(1));
    // The texts are static and would otherwise stay set for the tests that run later.
    Quest::setTextData(nullptr);
}

}  // namespace

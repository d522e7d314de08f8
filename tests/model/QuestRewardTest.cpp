/*
 * Checks how a reward turns its kind and amount into an icon and a text, and what giving it does
 * to the player and to the round timer. A time reward works on the database table
 * "timeout_level_timeout" and not on a timer object, so it can be given before a timer exists or
 * while one runs. A running timer and its views then hear of it through that table.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "model/QuestFixture.h"
#include "model/core/MyQuestReward.h"
#include "model/core/Timeout.h"

using namespace zu;
using namespace zu::test;

namespace {

using QuestRewardTest = EngineModelFixture;

TEST_F(QuestRewardTest, EachKindHasItsIconAndText) {
    struct Case {
        const char* type;
        double amount;
        const char* atlas;
        const char* texture;
        const char* text;
    };
    const Case cases[] = {
        {"coin", 20000, "ui_core_icons", "icon_coin", "20,000"},
        {"coin", 950, "ui_core_icons", "icon_coin", "950"},
        {"time", 15, "ui_core_icons", "icon_hourglass", "+15s"},
        {"life", 2, "ui_game", "icon_heart", "2"},
        {"maxLives", 2.5, "ui_core_icons", "icon_lives_capacity", "2.5"},
        {"hint", 3, "ui_core_icons", "icon_hint", "3"},
    };
    for (const auto& c : cases) {
        MyQuestReward r(c.type, c.amount);
        EXPECT_EQ(r.textureAtlasName, c.atlas) << c.type;
        EXPECT_EQ(r.textureName, c.texture) << c.type;
        EXPECT_EQ(r.getString(), c.text) << c.type;
    }
    // The base class sets no texture and prints the bare number; the "+15s" form and the icons
    // come from MyQuestReward.
    QuestReward plain("time", 2.5);
    EXPECT_EQ(plain.getString(), "2.5");
    EXPECT_EQ(plain.textureName, "");
}

TEST_F(QuestRewardTest, GivingCreditsThePlayer) {
    auto player = MyPlayer::getInstance();
    player->setCoins(100);
    player->setMaxLives(1);
    player->setLives(1);
    player->setHints(3);

    MyQuestReward("coin", 20000).give();
    MyQuestReward("life", 2).give();  // held at the lives cap
    EXPECT_EQ(player->coins(), 20100);
    EXPECT_EQ(player->lives(), 1);

    // The order matters: the cap goes first from 1 to 3, so the two lives now fit, 1 + 2 = 3.
    // Given the other way round they would be held at 1 again.
    MyQuestReward("maxLives", 2).give();
    MyQuestReward("life", 2).give();
    MyQuestReward("hint", 2).give();
    EXPECT_EQ(player->maxLives(), 3);
    EXPECT_EQ(player->lives(), 3);
    EXPECT_EQ(player->hints(), 5);
}

TEST_F(QuestRewardTest, TimeRewardMakesTheRoundTimersTableWhenItIsMissing) {
    ASSERT_FALSE(db->dataExists("timeout_level_timeout"));
    MyQuestReward("time", 15).give();
    auto table = db->getData("timeout_level_timeout");
    ASSERT_TRUE(table);
    EXPECT_EQ(table->select("time").asNumber(), 15);
    EXPECT_EQ(table->getNumConnections(), 0);
}

TEST_F(QuestRewardTest, TimeRewardReachesARunningRoundTimerAndItsView) {
    auto timer = Timeout::create("level_timeout", 60, false, true, false);
    timer->start();
    timer->update(10);
    // The probe is attached after the update, so it records only what the reward causes: 60 - 10 =
    // 50 becomes 50 + 15 = 65.
    ViewProbe view(*timer);
    {
        auto reward = std::make_shared<MyQuestReward>("time", 15);
        reward->give();
    }  // the reward is gone; the table must not keep reaching it
    ASSERT_EQ(view.messages.size(), 1u);
    EXPECT_EQ(stringifyJson(view.messages[0].second),
              R"({"id":"setData","name":"time","value":65,"oldValue":50})");
    timer->update(1);
    EXPECT_EQ(timer->time(), 64);
    // The one connection left is the timer's own.
    EXPECT_EQ(db->getData("timeout_level_timeout")->getNumConnections(), 1);
}

TEST_F(QuestRewardTest, UnknownKindsAreRefused) {
    try {
        MyQuestReward("gem", 1);
        FAIL() << "no error";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Unknown quest reward type: gem!");
    }
    MyQuestReward changed("coin", 1);
    // The constructor refuses an unknown kind, so the field is changed afterwards to reach the
    // separate check in give().
    changed.type = "gem";
    try {
        changed.give();
        FAIL() << "no error";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Can't give unknown quest reward type: gem!");
    }
}

}  // namespace

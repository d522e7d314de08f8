/*
 * Checks that what is written to the data store reaches the models listening to it, and through
 * them the views. The tests write through Tutorial, MyPlayer, a top bar field or the store itself,
 * then compare the messages caught by a probe as exact JSON text, so key order counts too. A probe
 * or connection is set up before the writes it should hear, and anything written earlier stays out
 * of its counts. Saving, restarting and disposing are covered by what can still be read or heard
 * afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/QuestFixture.h"
#include "model/core/UIQuestItemModel.h"
#include "model/core/UITopBarDataModel.h"
#include "model/core/UITopBarModel.h"
#include "model/core/UITopBar_MenuModel.h"

using namespace zu;
using namespace zu::test;

namespace {

using TutorialTest = EngineModelFixture;

TEST_F(TutorialTest, SeenTutorialsSurviveARestart) {
    auto tutorial = Tutorial::getInstance();
    EXPECT_FALSE(tutorial->wasTutorial("zoom"));
    EXPECT_TRUE(tutorial->getVar("zoom").isNull());
    tutorial->setVar("zoom", "1");
    EXPECT_TRUE(tutorial->wasTutorial("zoom"));
    db->save(false);

    // The mark has to come back from what save wrote, so the load runs before any lookup, and the
    // instance is fetched again instead of using the one from before the restart.
    restart();
    db->load([] {});
    tutorial = Tutorial::getInstance();
    EXPECT_TRUE(tutorial->wasTutorial("zoom"));
    // A key that was never set must stay unseen, or a load that marked everything would pass.
    EXPECT_FALSE(tutorial->wasTutorial("bomb"));
    EXPECT_EQ(tutorial->getVar("zoom").asString(), "1");
}

TEST_F(TutorialTest, SettingALoadedKeyKeepsItSavedAndTellsTheViews) {
    db->applySaveObject(parseJson(R"({"tables":{"tutorial":{"start":"1"}}})"));
    auto tutorial = Tutorial::getInstance();
    ViewProbe view(*tutorial);
    // This repeats the value already loaded and must still send a message. With the new key after
    // it, that makes the two messages counted below.
    tutorial->setVar("start", "1");
    tutorial->setVar("bonus", "1");

    ASSERT_EQ(view.messages.size(), 2u);
    EXPECT_EQ(view.messages[0].first, "setData");
    EXPECT_EQ(stringifyJson(view.messages[0].second), R"({"name":"start","value":"1"})");
    RecordPtr saved = db->buildSaveObject(clock->nowMs());
    EXPECT_EQ(stringifyJson(saved->get("tables")["tutorial"]), R"({"start":"1","bonus":"1"})");
}

TEST_F(TutorialTest, PostedRequestsReachTheViewsAsModelMessages) {
    auto tutorial = Tutorial::getInstance();
    ViewProbe view(*tutorial);
    tutorial->sendModelMessage("automoves");
    ASSERT_EQ(view.messages.size(), 1u);
    EXPECT_EQ(view.messages[0].first, "modelMessage");
    // A request sent without parameters still carries an empty params object.
    EXPECT_EQ(stringifyJson(view.messages[0].second),
              R"({"id":"automoves","params":{},"type":"model"})");
}

TEST_F(TutorialTest, OnlyChangesOfTheirOwnKindReachTheViews) {
    auto tutorial = Tutorial::getInstance();
    // The list is created before the probe is attached, so a message could only come from the
    // push.
    db->getData("tutorial")->update("list", list());
    ViewProbe view(*tutorial);
    db->getData("tutorial")->pushToArray("list", 1);
    EXPECT_TRUE(view.messages.empty());

    UIQuestItemModel icon;
    ViewProbe iconView(icon);
    db->createConnection("somewhere", icon);
    db->getData("somewhere")->update("k", 2);
    db->getData("somewhere")->update("l", list());
    db->getData("somewhere")->pushToArray("l", 1);
    // Three writes give two messages: the updates of k and l pass, and the push into l does not.
    ASSERT_EQ(iconView.messages.size(), 2u);
    EXPECT_EQ(stringifyJson(iconView.messages[0].second), R"({"name":"k","value":2})");
}

using TopBarModelTest = EngineModelFixture;

TEST_F(TopBarModelTest, EachModelPassesOnWhatItsBarShows) {
    auto player = MyPlayer::getInstance();
    auto coinsField = make<UITopBarDataModel>("coins");
    auto livesField = make<UITopBarDataModel>("lives", 5);
    auto menuBar = make<UITopBar_MenuModel>();
    auto gameBar = make<UITopBarModel>();
    ViewProbe coinsView(*coinsField), livesView(*livesField), menuView(*menuBar),
        gameView(*gameBar);

    // The two writes take different ways to the same record, a setter and a direct increment, and
    // 40 + 2 gives the 42 expected below.
    player->setCoins(40);
    db->getData("player")->inc("coins", 2);

    ASSERT_EQ(coinsView.messages.size(), 2u);
    EXPECT_EQ(stringifyJson(coinsView.messages[1].second), R"({"value":42})");
    EXPECT_TRUE(livesView.messages.empty());
    // Nothing here writes lives, and the 5 given to the constructor is not what val() returns.
    EXPECT_EQ(livesField->val(), 1);
    ASSERT_EQ(menuView.messages.size(), 2u);
    EXPECT_EQ(menuView.messages[0].first, "setData");
    EXPECT_EQ(stringifyJson(menuView.messages[0].second),
              R"({"id":"setData","name":"coins","value":40})");
    // The first write carries no oldValue, while the second names the 40 it replaced.
    EXPECT_EQ(stringifyJson(menuView.messages[1].second),
              R"({"id":"setData","name":"coins","value":42,"oldValue":40})");
    // This model sends its view nothing about coins, yet reads the current value when asked.
    EXPECT_TRUE(gameView.messages.empty());
    EXPECT_EQ(gameBar->coins(), 42);
}

TEST_F(TopBarModelTest, WritingAFieldChangesThePlayer) {
    auto player = MyPlayer::getInstance();
    auto hintsField = make<UITopBarDataModel>("hints");
    auto other = make<RecordingModel>();
    // A second listener on the same record shows that the field writes to the shared data and not
    // to a copy of its own.
    db->createConnection("player", *other);
    hintsField->setVal(7);
    EXPECT_EQ(player->hints(), 7);
    EXPECT_EQ(other->heard,
              std::vector<std::string>{R"({"id":"setData","name":"hints","value":7})"});

    auto absent = make<UITopBarDataModel>("neverSet");
    EXPECT_EQ(absent->val(), 0);
}

TEST_F(TopBarModelTest, DisposedModelsHearNoMore) {
    auto field = make<UITopBarDataModel>("coins");
    auto menuBar = make<UITopBar_MenuModel>();
    ViewProbe fieldView(*field), menuView(*menuBar);
    field->_dispose();
    menuBar->_dispose();
    MyPlayer::getInstance()->setCoins(9);
    EXPECT_TRUE(fieldView.messages.empty());
    EXPECT_TRUE(menuView.messages.empty());
    // The count proves that disposing removed both connections, where silence alone would not.
    EXPECT_EQ(db->getData("player")->getNumConnections(), 1);  // the player itself
}

}  // namespace

/*
 * Watches a counter that shows one key of the player's table and counts from the old value to the
 * new one. Values enter through the player's data, which passes them on to the connected counter
 * as messages, and the counting moves when run advances the tweens by hand. Tests therefore
 * compare the label before, during and after a count without waiting in real time.
 */
#include <gtest/gtest.h>

#include "base/time/Tweener.h"
#include "model/core/GamePlayer.h"
#include "model/database/GameDatabase.h"
#include "support/view/EngineModels.h"
#include "support/view/SceneFonts.h"
#include "support/view/StageHarness.h"
#include "view/widgets/UITopBarData.h"

using namespace zu;

namespace {

class UITopBarDataTest : public ::testing::Test {
  protected:
    // The destructor's body runs before the members are destroyed, so the tweens end while the
    // stage and the models still exist.
    ~UITopBarDataTest() override { Tweener::killAll(); }
    GameDataPtr player() { return GameDatabase::getInstance()->getData(GamePlayer::PLAYER_TABLE); }
    // The caller's pointer is a second owner beside the stage, so a counter can still be read
    // after it has been removed.
    UITopBarDataPtr counter(const std::string& title, const std::string& key) {
        auto c = GameObject::create<UITopBarData>(nullptr, title, key);
        stage.stage->addChild(c);
        return c;
    }
    // Rounds to whole frames, so that 2.1 s gives exactly 126 steps whatever the floating-point
    // product comes to.
    static void run(double seconds) {
        for (long i = std::lround(seconds * 60); i > 0; --i) Tweener::advanceTime(1.0 / 60);
    }

    // Declared first, so the models are there before the fonts and the stage and are destroyed
    // after them.
    test::EngineModels models{"topbar"};
    test::SceneFonts fonts;
    test::StageHarness stage;
};

TEST_F(UITopBarDataTest, ItShowsTheKeyAndCountsToEachNewValueInTwoSeconds) {
    // Written before the counter is made, so it shows 1,200 straight away instead of counting up
    // to it.
    player()->update("coins", 1200);
    auto score = counter("Score", "coins");
    EXPECT_EQ(score->title->text(), "Score");
    EXPECT_EQ(score->label->text(), "1,200");
    // The value's box ends 20 past the counter's 300.
    EXPECT_DOUBLE_EQ(score->label->x() + score->label->width(), 320);
    EXPECT_DOUBLE_EQ(score->label->y(), 3);

    player()->update("coins", 1500);
    // lastValue is already the target while the label is still on its way there.
    EXPECT_DOUBLE_EQ(score->lastValue(), 1500);
    run(0.5);
    std::string midway = score->label->text();
    EXPECT_NE(midway, "1,200");
    EXPECT_NE(midway, "1,500");
    // Brings the total to 2.1 s, slightly past the two-second count, so the end does not hinge on
    // the last frame.
    run(1.6);
    EXPECT_EQ(score->label->text(), "1,500");

    // Another key of the table leaves it alone.
    player()->update("lives", 3);
    run(2.1);
    EXPECT_EQ(score->label->text(), "1,500");
}

TEST_F(UITopBarDataTest, ANewValueDuringACountJumpsToTheFirstTargetAndCountsOnFromIt) {
    player()->update("coins", 0);
    auto score = counter("Score", "coins");
    player()->update("coins", 1000);
    run(0.5);
    // The first count is a quarter done here. The new value finishes it at once, so the label
    // shows 1,000 before the next count starts.
    player()->update("coins", 3000);
    EXPECT_EQ(score->label->text(), "1,000");
    run(0.1);
    EXPECT_GT(std::stoi(score->label->text().substr(0, 1)), 0);  // "1,0xx" and on
    run(2);
    EXPECT_EQ(score->label->text(), "3,000");
}

TEST_F(UITopBarDataTest, PrefixAndSuffixFrameTheValue) {
    player()->update("lives", 3);
    auto lives = counter("Lives", "lives");
    // Prefix and suffix redraw the value on show; no new value is needed.
    lives->setSuffix("/3");
    EXPECT_EQ(lives->label->text(), "3/3");
    lives->setPrefix("x");
    EXPECT_EQ(lives->label->text(), "x3/3");
    player()->update("lives", 2);
    run(2.1);
    EXPECT_EQ(lives->label->text(), "x2/3");
}

TEST_F(UITopBarDataTest, OnlySetDataIsUnderstoodAndADisposedCounterHearsNoMore) {
    // Other listeners may already be connected, so the test compares with this starting number.
    int connections = player()->getNumConnections();
    auto score = counter("Score", "coins");
    EXPECT_EQ(player()->getNumConnections(), connections + 1);
    score->model()->sendViewMessage("setData", rec({{"value", Value(5)}}));
    // The inner catch checks the message and throws on, which lets EXPECT_THROW check the type.
    EXPECT_THROW(
        {
            try {
                score->model()->sendViewMessage("tick", rec());
            } catch (const std::runtime_error& e) {
                EXPECT_STREQ(e.what(), "Unrecognized data message: tick");
                throw;
            }
        },
        std::runtime_error);

    // Passing true also disposes the counter, and that gives up its connection to the player's
    // data.
    score->removeFromParent(true);
    EXPECT_EQ(player()->getNumConnections(), connections);
    player()->update("coins", 99);
    run(2.1);
    EXPECT_EQ(score->label->text().find("99"), std::string::npos);
}

}  // namespace

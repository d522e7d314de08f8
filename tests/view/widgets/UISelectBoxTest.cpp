/*
 * Drives a select box with simulated fingers and checks what it displays, whether its list is open
 * and which texts its callback receives. The fixture puts the box on a harness stage and aims taps
 * at stage coordinates, so a touch has to find its way to the box or a row by position. A test
 * opens the list with tapBox before tapRow can choose a row, and each choice arrives in chosen
 * through the callback.
 */
#include <gtest/gtest.h>

#include "support/view/StageHarness.h"
#include "support/view/WidgetKit.h"
#include "view/widgets/UISelectBox.h"
#include "view/widgets/UISounds.h"

using namespace zu;

namespace {

// The top-10 popup's filter: three items in a 300 x 60 box at (100, 100).
class UISelectBoxTest : public ::testing::Test {
  protected:
    void SetUp() override {
        box = GameObject::create<UISelectBox>(
            std::vector<RecordPtr>{rec({{"text", "All-time"}}), rec({{"text", "Today"}}),
                                   rec({{"text", "This hour"}})},
            300, 60, 30, 0xFFFFFF, "Hallo", [this](const std::string& t) { chosen.push_back(t); });
        box->setPosition(100, 100);
        stage.stage->addChild(box);
    }
    // The centre of row i of the list, which starts just below the box.
    void tapRow(int i) { stage.fingers.tap(250, 100 + 60 + i * 62 + 30); }
    // The box covers 100 to 400 across and 100 to 160 down, so this is its centre. The same tap
    // opens a closed list and closes an open one.
    void tapBox() { stage.fingers.tap(250, 130); }

    // Members are built in this order and destroyed in reverse, so the kit and the stage exist
    // before SetUp makes the box and outlast the fixture's pointer to it.
    test::WidgetKit kit;
    test::StageHarness stage;
    std::shared_ptr<UISelectBox> box;
    std::vector<std::string> chosen;
};

TEST_F(UISelectBoxTest, TheBoxShowsTheFirstItemInItsOwnLook) {
    EXPECT_EQ(box->mainLabel()->text(), "All-time");
    const TextFormat& f = box->mainLabel()->textField()->format();
    EXPECT_EQ(f.font, "Segoe");
    EXPECT_EQ(f.size, 45);
    EXPECT_EQ(f.color, 0u);
    EXPECT_FALSE(box->list()->visible());
    ASSERT_EQ(box->list()->rows.size(), 3u);
    EXPECT_EQ(box->list()->rows[2]->name(), "row_2");
    // Rows are 62 apart, the step tapRow counts with. Row 1 starts at 100 + 60 + 62 = 222 on the
    // stage; a new row pitch has to be changed in both places.
    EXPECT_EQ(box->list()->rows[1]->y(), 62);
    EXPECT_EQ(box->list()->y(), 60);
}

TEST_F(UISelectBoxTest, ACaretAtTheRightEndShowsThatTheBoxOpensAndPointsTheWayItWillGo) {
    const auto& caret = box->caret();
    ASSERT_TRUE(caret);
    // Measured in stage space, so the box's own offset of 100 is part of the numbers below and the
    // result can be tapped directly.
    Rectangle at = caret->getBounds(stage.stage.get());
    EXPECT_GT(at.width, 0);
    EXPECT_GT(at.x, 100 + 300 / 2) << "beside the centred text";
    EXPECT_LE(at.right(), 100 + 300);
    EXPECT_GE(at.y, 100);
    EXPECT_LE(at.bottom(), 160);
    EXPECT_GT(caret->scaleY(), 0) << "down while closed";
    // A tap on the caret reaches the box.
    stage.fingers.tap(at.x + at.width / 2, at.y + at.height / 2);
    EXPECT_TRUE(box->list()->visible());
    EXPECT_LT(caret->scaleY(), 0) << "up while open";
    tapRow(2);
    EXPECT_GT(caret->scaleY(), 0);
}

TEST_F(UISelectBoxTest, ChoosingARowShowsItAndReportsIt) {
    // The counter is static, so plays are compared as a difference. The opening tap and the
    // choosing tap together add two.
    int clicks = test::WidgetKit::plays(UISounds::CLICK_POP);
    tapBox();
    EXPECT_TRUE(box->list()->visible());
    tapRow(1);
    EXPECT_FALSE(box->list()->visible());
    EXPECT_EQ(box->mainLabel()->text(), "Today");
    EXPECT_EQ(chosen, std::vector<std::string>{"Today"});
    EXPECT_EQ(test::WidgetKit::plays(UISounds::CLICK_POP), clicks + 2);
    // The item shown, chosen again, is reported again.
    tapBox();
    tapRow(1);
    EXPECT_EQ(chosen, (std::vector<std::string>{"Today", "Today"}));
}

TEST_F(UISelectBoxTest, TheChoiceHappensWhenTheFingerGoesDown) {
    tapBox();
    // Row 2 has its centre at 100 + 60 + 124 + 30 = 314. The choice is reported before the
    // release, and the release must not add a second one.
    stage.fingers.press(250, 100 + 60 + 2 * 62 + 30);
    EXPECT_EQ(chosen, std::vector<std::string>{"This hour"});
    stage.fingers.release(250, 100 + 60 + 2 * 62 + 30);
    EXPECT_EQ(chosen.size(), 1u);
}

TEST_F(UISelectBoxTest, ATapOnTheOpenBoxClosesItWithoutAChange) {
    tapBox();
    tapBox();
    EXPECT_FALSE(box->list()->visible());
    EXPECT_TRUE(chosen.empty());
    EXPECT_EQ(box->mainLabel()->text(), "All-time");
    // A closed list takes no touches.
    tapRow(0);
    // The tap landed at y 190, where row 0 lies while the list is open.
    EXPECT_TRUE(chosen.empty());
}

}  // namespace

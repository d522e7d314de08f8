/*
 * Checks how labels, text areas and icon labels size, fit and place their text, using a block font
 * whose measures are simple enough to work out the expected numbers by hand. A label given no
 * width takes its size from its text, while one with a box shrinks the text into it. A text area
 * derives a square box from its width and inset, and an icon label lays out an icon and a label as
 * two cells of a one-row table.
 */
#include <gtest/gtest.h>

#include "support/view/WidgetKit.h"
#include "view/widgets/UIIconLabel.h"
#include "view/widgets/UILabel.h"
#include "view/widgets/UITextArea.h"

using namespace zu;

namespace {

// The block font at size 45 is 4.5 times its size 10: glyphs advance 31.5,
// a line is 54 high; a self-sized text is as wide as its advances.
class UITextTest : public ::testing::Test {
  protected:
    test::WidgetKit kit;
};

TEST_F(UITextTest, ALabelWithoutABoxSizesItselfToItsText) {
    // A width of 0 means no box, even with a height given: five glyphs of 31.5 make 157.5.
    auto label = GameObject::create<UILabel>(0, 60, "Score");
    EXPECT_TRUE(label->textField()->autoSize());
    EXPECT_DOUBLE_EQ(label->width(), 5 * 31.5);
    EXPECT_DOUBLE_EQ(label->height(), 54);  // one line, not 60
    label->setText("Score\nBoard");
    // A new text is measured again at once: two lines of 54.
    EXPECT_DOUBLE_EQ(label->height(), 108);
    EXPECT_EQ(label->text(), "Score\nBoard");
    // It is enough that either the label or its field refuses touches.
    EXPECT_FALSE(label->touchable() && label->textField()->touchable());
    // The part before " name:" is cut off and left unchecked. If that marker were missing, substr
    // would throw std::out_of_range.
    EXPECT_EQ(label->getObjectDetails().substr(label->getObjectDetails().find(" name:")),
              " name: UILabel text:Score\nBoard");
}

TEST_F(UITextTest, ALabelWithABoxShrinksItsTextToFitAndNeverGrowsIt) {
    struct Case {
        const char* text;
        bool shrinks;
    };
    // At size 45 the ten digits would be 315 wide and have to shrink to fit 150. The single "7" is
    // 31.5 wide and 54 high, so it keeps its size.
    const Case cases[] = {{"1234567890", true}, {"7", false}, {"two words", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto label = GameObject::create<UILabel>(150, 60, c.text);
        auto& field = *label->textField();
        EXPECT_DOUBLE_EQ(field.boxWidth(), 150);
        EXPECT_DOUBLE_EQ(field.boxHeight(), 60);
        if (c.shrinks)
            EXPECT_LT(field.appliedSize(), 45);
        else
            EXPECT_EQ(field.appliedSize(), 45);
        // A smaller size alone does not prove a fit, so the drawn glyphs are checked against all
        // four edges of the box.
        Rectangle glyphs = field.textBounds();
        EXPECT_GE(glyphs.x, 0);
        EXPECT_LE(glyphs.right(), 150);
        EXPECT_GE(glyphs.y, 0);
        EXPECT_LE(glyphs.bottom(), 60);
    }
}

TEST_F(UITextTest, ACentredPivotIsSetOnceAtConstruction) {
    auto label =
        GameObject::create<UILabel>(0, 0, "Go", 45, 0xFFFFFF, "Segoe", "center", "center", true);
    // "Go" is 63 wide and 54 high, so the centre is at (31.5, 27).
    double pivotX = label->pivotX();
    EXPECT_DOUBLE_EQ(pivotX, 31.5);
    EXPECT_DOUBLE_EQ(label->pivotY(), 27);
    // The longer text widens the label while the pivot stays at 31.5, so the label is no longer
    // centred on its position afterwards.
    label->setText("Go on and on");
    EXPECT_DOUBLE_EQ(label->pivotX(), pivotX);
}

TEST_F(UITextTest, ATextAreaIsSquareAndStartsAtItsInset) {
    struct Case {
        double w, h, inset, side;
    };
    // The side is the width less the inset on both sides, 300 - 2 * 10 = 280. The height has no
    // say: 0, 300 and 900 all leave the result to the width.
    const Case cases[] = {{600, 0, 0, 600}, {500, 300, 0, 500}, {300, 900, 10, 280}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.w);
        auto area = GameObject::create<UITextArea>(c.w, c.h, "A sentence of some words.", 35,
                                                   0x564949, "Segoe", "center", "center", c.inset);
        EXPECT_DOUBLE_EQ(area->textField()->boxWidth(), c.side);
        EXPECT_DOUBLE_EQ(area->textField()->boxHeight(), c.side);
        EXPECT_FALSE(area->textField()->autoSize());
        EXPECT_TRUE(area->textField()->autoScale());
        EXPECT_EQ(area->x(), c.inset);
        EXPECT_EQ(area->y(), c.inset);
    }
    auto moved =
        GameObject::create<UITextArea>(300, 0, "Hi", 45, 0xFFFFFF, "Segoe", "center", "center", 10);
    moved->setPosition(50, 60);
    EXPECT_EQ(moved->x(), 50);  // the inset no longer offsets it
    EXPECT_EQ(moved->y(), 60);
    moved->setText("Bye");
    EXPECT_EQ(moved->textField()->text(), "Bye");
    EXPECT_EQ(moved->textField()->format().font, "Segoe");
    // With no font named, a text area uses a different default from the font passed above.
    EXPECT_EQ(GameObject::create<UITextArea>(10, 10, "")->textField()->format().font,
              "Hobo Std Shadow");
}

TEST_F(UITextTest, AnIconLabelSplitsItsRowBetweenIconAndCaption) {
    // The settings popup's "Menu" face: 114 for the icon, 171 for the text.
    auto face = GameObject::create<UIIconLabel>(kit.assets, "ui_core", "icon", 0.4, 285, 100,
                                                "Menu", 50, 0xFFFFFF, "Segoe", false);
    auto& row = *face->table()->rows.at(0);
    ASSERT_EQ(row.cells.size(), 2u);
    // The icon's share is 0.4 * 285 = 114 and the caption gets the remaining 171. The table's
    // margin of 2 lies between them, which puts the caption at 116 and makes the whole face 287
    // wide rather than 285.
    EXPECT_DOUBLE_EQ(row.cells[0]->cellWidth, 114);
    EXPECT_DOUBLE_EQ(row.cells[1]->x(), 116);
    EXPECT_DOUBLE_EQ(row.cells[1]->cellWidth, 171);
    EXPECT_DOUBLE_EQ(face->width(), 287);
    EXPECT_DOUBLE_EQ(face->height(), 100);
    // The 200 x 300 icon is scaled down to the row's height, at the left.
    Rectangle icon = face->icon()->getBounds(face.get());
    EXPECT_NEAR(icon.width, 200.0 / 3, 1e-9);
    EXPECT_NEAR(icon.height, 100, 1e-9);
    EXPECT_NEAR(icon.x, 0, 1e-9);
    // The caption's box is its cell.
    EXPECT_DOUBLE_EQ(face->textField()->boxWidth(), 171);
    EXPECT_DOUBLE_EQ(face->textField()->boxHeight(), 100);
    face->setText("Home");
    EXPECT_EQ(face->label()->text(), "Home");

    // Without the final false the pivot is centred, and it is taken from the real width of 287,
    // margin included.
    auto centred =
        GameObject::create<UIIconLabel>(kit.assets, "ui_core", "icon", 0.4, 285, 100, "Menu");
    EXPECT_DOUBLE_EQ(centred->pivotX(), 287.0 / 2);
    EXPECT_DOUBLE_EQ(centred->pivotY(), 50);
}

}  // namespace

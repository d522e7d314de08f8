/*
 * Checks the layout arithmetic of a table built from a list of column widths, and how a cell
 * treats its content. Rows stack downwards as addRow is called, and each addCell takes the next
 * column's width, with cellMargin between neighbours. Content is then scaled down and aligned
 * inside its cell, and disposed when it is removed. Positions are read back from the display
 * objects themselves, with no stage involved.
 */
#include <gtest/gtest.h>

#include "support/view/WidgetKit.h"
#include "view/widgets/UIImage.h"
#include "view/widgets/UITable.h"

using namespace zu;

namespace {

class UITableTest : public ::testing::Test {
  protected:
    test::WidgetKit kit;
    // The two images lie on either side of the 100-unit cells used below: "icon" is 200 x 300 and
    // has to shrink, "icon_small" is 50 x 50 and fits as it is.
    UIImagePtr image(const std::string& name) {
        return GameObject::create<UIImage>(kit.assets, name == "icon" ? "ui_core" : "", name);
    }
};

TEST_F(UITableTest, RowsAndCellsFollowEachOtherWithTheMargin) {
    for (double margin : {0.0, 2.0}) {
        SCOPED_TRACE(margin);
        auto table = GameObject::create<UITable>(std::vector<double>{600, 450});
        // Set before the first addRow, because the positions checked below include it.
        table->cellMargin = margin;
        auto first = table->addRow(100);
        auto second = table->addRow(280);
        EXPECT_EQ(first->y(), 0);
        EXPECT_EQ(second->y(), 100 + margin);
        // The margin follows each row, the last one too: with a margin of 2 this is 100 + 2 + 280
        // + 2 = 384. The width further down counts just the one gap between the two cells.
        EXPECT_EQ(table->nextRowY, 380 + 2 * margin);
        first->addCell();
        auto cell = first->addCell();
        EXPECT_EQ(cell->x(), 600 + margin);
        EXPECT_EQ(cell->cellWidth, 450);
        EXPECT_EQ(first->cells.size(), 2u);
        EXPECT_EQ(cell->row(), first);
        EXPECT_EQ(first->table(), table);
        // A table measures what its cells measure.
        EXPECT_DOUBLE_EQ(table->width(), 1050 + margin);
    }
}

TEST_F(UITableTest, ARowTakesNoMoreCellsThanTheTableHasColumns) {
    auto table = GameObject::create<UITable>(std::vector<double>{600, 450});
    auto row = table->addRow(100);
    row->addCell();
    row->addCell();
    // Caught by hand so that the message can be compared as well as the type; FAIL covers the case
    // that nothing is thrown.
    try {
        row->addCell(image("icon_small"));
        FAIL();
    } catch (const std::length_error& e) {
        EXPECT_STREQ(e.what(),
                     "Unexpected number of row cells for your table(too many), define additional "
                     "column widths in table constructor call");
    }
    // The refused cell leaves no trace: neither the list of cells nor the display children have
    // grown.
    EXPECT_EQ(row->cells.size(), 2u);
    EXPECT_EQ(row->numChildren(), 4);  // container, snapshot and the two cells
}

TEST_F(UITableTest, ContentShrinksToFitItsCellAndIsPlacedByTheAlignments) {
    auto table = GameObject::create<UITable>(std::vector<double>{100});
    auto row = table->addRow(100);
    auto big = row->addCell(image("icon"));  // 200 x 300
    Rectangle b = big->contentContainer()->getBounds(big.get());
    // The height decides: 100 / 300 scales the icon by a third, so it is 66.7 wide, and the 33.3
    // left over are split evenly by the default centring.
    EXPECT_NEAR(b.width, 200.0 / 3, 1e-9);
    EXPECT_NEAR(b.height, 100, 1e-9);
    EXPECT_NEAR(b.x, (100 - 200.0 / 3) / 2, 1e-9);

    struct Case {
        const char *h, *v;
        double x, y;
    };
    // A 50-unit image leaves 50 free in a 100-unit cell, so each axis starts at 0, 25 or 50.
    const Case cases[] = {{"left", "top", 0, 0},
                          {"center", "center", 25, 25},
                          {"right", "bottom", 50, 50},
                          {"left", "bottom", 0, 50},
                          {"right", "center", 50, 25}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.h) + " " + c.v);
        auto t = GameObject::create<UITable>(std::vector<double>{100});
        auto cell = t->addRow(100)->addCell(image("icon_small"), c.h, c.v);
        Rectangle r = cell->contentContainer()->getBounds(cell.get());
        EXPECT_EQ(r, (Rectangle{c.x, c.y, 50, 50}));  // never enlarged
    }
}

TEST_F(UITableTest, CellBackgroundsShowOnlyInDebugModeAndContentCanBeRemoved) {
    auto plain = GameObject::create<UITable>(std::vector<double>{100});
    auto cell = plain->addRow(40)->addCell(image("icon_small"));
    // Outside debug mode the background is transparent but still there, and it has the full size
    // of the cell.
    EXPECT_EQ(cell->background()->alpha(), 0);
    EXPECT_EQ(cell->background()->width(), 100);
    EXPECT_EQ(cell->background()->height(), 40);
    auto debug = GameObject::create<UITable>(std::vector<double>{100}, true);
    // A cell may be added without content; it still gets its background, here in the given colour.
    auto shown = debug->addRow(40)->addCell(nullptr, "center", "center", 0x4C4349);
    EXPECT_EQ(shown->background()->alpha(), 1);
    EXPECT_EQ(shown->background()->color(), 0x4C4349u);

    // The content is the last child, after the container's own two. Holding a shared pointer keeps
    // the image alive, so that it can still be asked about its disposal after the removal.
    auto content = std::dynamic_pointer_cast<UIImage>(cell->contentContainer()->children().back());
    ASSERT_NE(content, nullptr);
    cell->removeContent();
    EXPECT_TRUE(content->isDisposed());
    EXPECT_EQ(cell->contentContainer()->numChildren(), 2);  // its own container and snapshot
}

}  // namespace

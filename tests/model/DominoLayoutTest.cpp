/*
 * Checks how level layouts are stitched together from block templates, comparing the generated
 * rows with the templates' own text. A full template is seven cells wide and six rows high, so a
 * grid of X by Y blocks takes 6Y + 1 rows, the last one being the border. The tests first cover
 * generateLayer2 with its mirrored blocks, then generateLayer with its drawn border and optional
 * fixed list, and finally the template sets, cloning and matching. Expected rows are read from the
 * same Levels object that generates the layout, so both sides follow the template data.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/domino/level/Levels.h"
#include "support/model/DominoFixture.h"

using namespace zu;
using namespace zu::test;

namespace {

using Rows = std::vector<std::string>;

class DominoLayoutTest : public DominoFixture {
  protected:
    Levels levels;
    // Filled from levels, so it must stay declared after it: members are initialised in order of
    // declaration.
    LevelBlockList templates = levels.layoutTemplates();

    // A template's rows with the "#" border column, and the border row.
    Rows bordered(const LevelBlock& block) const {
        // The border row takes its length from the first row after that row has received its own
        // "#". A seven-wide template thus gives eight columns throughout. A template without rows
        // would break the access to rows[0].
        Rows rows;
        for (const auto& r : block.map) rows.push_back(r + "#");
        rows.push_back(std::string(rows[0].size(), '#'));
        return rows;
    }
    static std::string reversed(std::string s) { return {s.rbegin(), s.rend()}; }
};

// The seed changes in the outer loop while the expected template stays the same, which shows that
// the seed has no say at a single block. Multiplier 7, for example, has to give templates[8] under
// all three seeds.
TEST_F(DominoLayoutTest, SingleBlockDrawDependsOnTheMultiplierAlone) {
    // The world 0 levels (multipliers 5 to 8) and the tournament level (55).
    struct Case {
        double multiplier;
        size_t templateNumber;
    };
    const Case cases[] = {{5, 3}, {6, 4}, {7, 8}, {8, 5}, {55, 5}};
    for (double seed : {FIRST_SEED, 6696559858.0, 3930372784.0}) {
        setRandSeed(seed);
        for (const auto& c : cases) {
            SCOPED_TRACE("multiplier " + std::to_string(c.multiplier));
            LevelLayout layout = levels.generateLayer2(templates, 1, 1, c.multiplier);
            EXPECT_EQ(layout.level, bordered(*templates[c.templateNumber]));
            // Here the hole map repeats the level map, border included. The older generator draws
            // a border of its own for the holes.
            EXPECT_EQ(layout.holes, layout.level);
        }
    }
}

// Two stacked blocks give 2 * 6 + 1 = 13 rows. Layout row 6 shows row 5 of the lower template, and
// layout row 11 shows its row 0.
TEST_F(DominoLayoutTest, SecondRowIsMirroredTopToBottom) {
    LevelLayout layout = levels.generateLayer2(templates, 1, 2, 9);
    ASSERT_EQ(layout.level.size(), 13u);
    const Rows top = bordered(*templates[3]);
    // The seventh row of the bordered template is left out, because in this layout the lower block
    // begins there.
    EXPECT_EQ(Rows(layout.level.begin(), layout.level.begin() + 6),
              Rows(top.begin(), top.begin() + 6));
    // Whatever template (0, 1) drew, its rows read bottom-up.
    const size_t drawn =
        static_cast<size_t>(Levels::drawBlockIndex(0, 1, FIRST_SEED, 9, templates.size()));
    // The draw is repeated with FIRST_SEED, so the expectation holds only while the generator runs
    // on that seed. Comparing just the template's own width lets a six-wide template match as
    // well.
    const auto& map = templates[drawn]->map;
    for (size_t r = 0; r < 6; ++r)
        EXPECT_EQ(layout.level[6 + r].substr(0, map[5 - r].size()), map[5 - r]);
}

TEST_F(DominoLayoutTest, RightBlockReadsBackwards) {
    // A list of one template leaves the draw no choice, so the test depends on the mirroring
    // alone.
    LevelBlockList only = {templates[3]};
    LevelLayout layout = levels.generateLayer2(only, 2, 1, 5);
    ASSERT_EQ(layout.level.size(), 7u);
    for (size_t r = 0; r < 6; ++r) {
        EXPECT_EQ(layout.level[r], templates[3]->map[r] + reversed(templates[3]->map[r]) + "#");
    }
    // One mirrored row spelled out: the second block starts at column 7, and "|------" reads
    // "------|" there. The width is 2 * 7 + 1 = 15.
    EXPECT_EQ(layout.level[0].substr(7, 7), "------|");
    EXPECT_EQ(layout.level[6], std::string(15, '#'));
}

// The last argument turns reuse on, so the block at (1, 1) also shows the listed template. Row 6 +
// r holds template row 5 - r, first forwards and then backwards.
TEST_F(DominoLayoutTest, ReuseShowsOneTemplateInFourMirrorings) {
    const auto& t = *templates[7];
    LevelLayout layout = levels.generateLayer2({templates[7]}, 2, 2, 5, true);
    for (size_t r = 0; r < 6; ++r) {
        EXPECT_EQ(layout.level[r], t.map[r] + reversed(t.map[r]) + "#");
        EXPECT_EQ(layout.level[6 + r], t.map[5 - r] + reversed(t.map[5 - r]) + "#");
    }
}

TEST_F(DominoLayoutTest, CentreBlockComesFromTheFirstSetWithoutReuse) {
    // With a list that holds no first-set template, the centre still shows one.
    LevelLayout layout = levels.generateLayer2({templates[7]}, 2, 2, 5);
    const size_t drawn =
        static_cast<size_t>(Levels::drawBlockIndex(1, 1, FIRST_SEED, 5, levels.blocksV.size()));
    // Block (1, 1) is mirrored both ways, so row 0 of its template appears reversed in layout row
    // 6 + 5 = 11, from column 7 on.
    const auto& centre = levels.blocksV[drawn]->map;
    // A six-wide centre template leaves its empty cell first in every row.
    const std::string lastRow = reversed(centre[0]);
    EXPECT_EQ(layout.level[11].substr(7, lastRow.size()), lastRow);
}

TEST_F(DominoLayoutTest, SixWideTemplateShortensItsRows) {
    LevelLayout layout = levels.generateLayer2({templates[0]}, 1, 1, 5);
    ASSERT_EQ(layout.level.size(), 7u);
    // Six cells and the border make seven characters, while the bottom border keeps eight. Rows of
    // one layout can therefore differ in length, and code that walks them must not take the width
    // from a single row.
    for (size_t r = 0; r < 6; ++r) EXPECT_EQ(layout.level[r], templates[0]->map[r] + "#");
    EXPECT_EQ(layout.level[0].size(), 7u);
    EXPECT_EQ(layout.level[6], std::string(8, '#'));
}

// Of the nine positions, (1, 2), (2, 1) and (2, 2) stay "#". The grid measures 3 * 6 + 1 = 19 rows
// by 3 * 7 + 1 = 22 columns.
TEST_F(DominoLayoutTest, BlocksBeyondTheDrawnPositionsStayEmpty) {
    LevelBlockList only = {templates[3]};
    LevelLayout big = levels.generateLayer2(only, 3, 3, 5);
    ASSERT_EQ(big.level.size(), 19u);
    ASSERT_EQ(big.level[0].size(), 22u);
    const std::string empty(7, '#');
    for (size_t r = 6; r < 18; ++r) EXPECT_EQ(big.level[r].substr(14, 7), empty) << r;
    for (size_t r = 12; r < 18; ++r) EXPECT_EQ(big.level[r].substr(7, 7), empty) << r;
    EXPECT_EQ(big.level[12].substr(0, 7), templates[3]->map[0]);  // block (0, 2), unmirrored
    EXPECT_EQ(big.level[0].substr(14, 7), templates[3]->map[0]);  // block (2, 0), unmirrored

    // In a single row of four blocks, position (2, 0) stays empty too, although the 3 by 3 grid
    // fills it. The row has 4 * 7 + 1 = 29 columns, and 15 remain after the two drawn blocks.
    LevelLayout wide = levels.generateLayer2(only, 4, 1, 5);
    EXPECT_EQ(wide.level[0].substr(14), std::string(15, '#'));
}

TEST_F(DominoLayoutTest, OlderLayoutAddsABorder) {
    LevelLayout layout = levels.generateLayer(levels.blocks1, 1, 1, 5);
    ASSERT_EQ(layout.level.size(), 7u);
    for (size_t r = 0; r < 6; ++r) {
        ASSERT_EQ(layout.level[r].size(), 8u);
        EXPECT_EQ(layout.level[r].back(), '|');
    }
    EXPECT_EQ(layout.level[6], "--------");
    // The hole map's border alternates two gaps with two border cells, counted from 0. Down the
    // right side, rows 2 and 3 are drawn; along the bottom, columns 2, 3, 6 and 7.
    std::string gapEnds;
    for (size_t r = 0; r < 6; ++r) gapEnds += layout.holes[r].back();
    EXPECT_EQ(gapEnds, "  ||  ");
    EXPECT_EQ(layout.holes[6], "  --  --");
}

TEST_F(DominoLayoutTest, OlderLayoutTakesAFixedList) {
    // The list names templates by their index in the given set and replaces the draw. The 7 and 6
    // are the block's width and height, written out to reach the last parameter.
    const std::vector<int> fixed = {2};
    LevelLayout layout = levels.generateLayer(levels.blocks1, 1, 1, 5, 7, 6, &fixed);
    EXPECT_EQ(layout.level[0], levels.blocks1[2]->map[0] + "|");
    EXPECT_EQ(layout.holes[1], levels.blocks1[2]->mapHoles[1] + " ");

    const std::vector<int> tooShort = {0};
    EXPECT_THROW(
        {
            try {
                // Two blocks need two entries, and the list has one. The inner handler checks the
                // text and rethrows, because EXPECT_THROW has to see the exception itself.
                levels.generateLayer(levels.blocks1, 2, 1, 5, 7, 6, &tooShort);
            } catch (const std::exception& e) {
                EXPECT_STREQ(e.what(),
                             "Cannot generate level, the blocklist is not large enough for the "
                             "level dimensions specified");
                throw;
            }
        },
        std::exception);
}

TEST_F(DominoLayoutTest, SizesOfNoBlocksAreRefused) {
    // The level data gives the sizes; a board must have a block to draw.
    struct Case {
        int sizeX, sizeY;
    };
    // Each pair has a zero or negative size on at least one axis, so a check of the product alone
    // would not do: it could not tell two negative sizes from two positive ones.
    for (const auto& c : {Case{0, 1}, Case{1, 0}, Case{-1, 1}, Case{2, -3}}) {
        SCOPED_TRACE(std::to_string(c.sizeX) + " by " + std::to_string(c.sizeY));
        EXPECT_THROW(levels.generateLayer2(templates, c.sizeX, c.sizeY, 5), std::invalid_argument);
        EXPECT_THROW(levels.generateLayer(levels.blocks1, c.sizeX, c.sizeY, 5),
                     std::invalid_argument);
    }
    EXPECT_THROW(levels.generateLayer2({}, 1, 1, 5), std::invalid_argument);
    EXPECT_THROW(levels.generateLayer({}, 1, 1, 5), std::invalid_argument);
    // A block height of 0 is refused like a missing block, even with a valid list and grid.
    EXPECT_THROW(levels.generateLayer(levels.blocks1, 1, 1, 5, 7, 0), std::invalid_argument);
}

TEST_F(DominoLayoutTest, OlderLayoutBlocksLargerThanTheirTemplates) {
    // A row read past its end gives an empty cell, which here takes the
    // border's place; a row past the template's six keeps the grid's cells.
    LevelLayout layout = levels.generateLayer({levels.blocks1[0]}, 1, 1, 5, 8, 7);
    ASSERT_EQ(layout.level.size(), 8u);
    // The template row is seven characters long and the block asks for eight, so the row ends
    // without the "|" that row 6 still shows.
    EXPECT_EQ(layout.level[0], levels.blocks1[0]->map[0]);
    EXPECT_EQ(layout.level[6], "#######|");
    EXPECT_EQ(layout.level[7], "--------");
}

TEST_F(DominoLayoutTest, TemplateSetsPerGroupPosition) {
    ASSERT_EQ(levels.blocks.size(), 10u);
    const std::vector<size_t> sizes = {4, 11, 7, 11, 4, 11, 7, 11, 18, 22};
    for (size_t g = 0; g < sizes.size(); ++g) EXPECT_EQ(levels.blocks[g].size(), sizes[g]) << g;
    // Compares pointers: the two lists share the template object, so changing it through one list
    // changes it in the other.
    EXPECT_EQ(levels.blocks[5].front(), levels.blocks3.front());
    // Templates are numbered in the order they are made, first set first.
    EXPECT_EQ(levels.blocksV.front()->index - levels.blocks1.front()->index, 22);
}

TEST_F(DominoLayoutTest, CloneCarriesTheIndexAndUsesUpANumber) {
    const auto& original = *levels.blocks1[0];
    auto copy = original.clone();
    // The clone takes one number from the counter although it then carries the original's index,
    // so the next template is two past the newest one and not one.
    LevelBlock next(LevelBlock::TYPE_CENTRAL, LevelBlock::SIZE_3x3, 0);
    EXPECT_EQ(copy->index, original.index);
    EXPECT_EQ(next.index, levels.blocksV4[0]->index + 2);
    copy->flipH();
    copy->flipV();
    EXPECT_EQ(copy->map[0], "#|##|#|");  // row 1, first character moved to the end
    EXPECT_EQ(copy->mapHoles[5], "--  -- ");
    // The flips were applied to the copy, and the original's rows must not have moved with them.
    EXPECT_EQ(original.map[0], "|------");
}

// A clone counts as the same template because it keeps the index. The grids must also agree in
// size: the taller one starts with an equal row and still does not match.
TEST_F(DominoLayoutTest, MatchesCompareTemplatesByIndex) {
    const auto& a = levels.blocks1;
    std::vector<LevelBlockList> one = {{a[0], a[1]}};
    std::vector<LevelBlockList> same = {{a[0]->clone(), a[1]}};
    std::vector<LevelBlockList> other = {{a[0], a[2]}};
    std::vector<LevelBlockList> taller = {{a[0], a[1]}, {a[0], a[1]}};
    EXPECT_TRUE(Levels::genLevelMatches(one, same));
    EXPECT_FALSE(Levels::genLevelMatches(one, other));
    EXPECT_FALSE(Levels::genLevelMatches(one, taller));
}

}  // namespace

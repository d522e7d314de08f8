/*
 * Checks how a board gets its faces and its scaled halves. A layer is made from rows of text,
 * fillLayerItems gives its tiles faces from a seed, and transformItems then scales halves,
 * starting from the missing tiles; after either step all touching halves of different tiles have
 * to match. The filler keeps the layer and its marks of reached cells between calls, so the tests
 * of single steps fill a layer first and clear the marks. Each cell and its tile refer to the same
 * half, and code that replaces a half has to update both.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "model/domino/DominoItem.h"
#include "model/domino/DominoPiece.h"
#include "model/domino/ItemsFiller.h"
#include "model/domino/PiecesGroup.h"
#include "model/domino/level/Levels.h"
#include "support/model/DominoFixture.h"

using namespace zu;
using namespace zu::test;

namespace {

using Rows = std::vector<std::string>;

class DominoFillerTest : public DominoFixture {
  protected:
    // The board of the first practice level: template 3 with its border.
    Rows practiceBoard() {
        // An instance of its own, so the shared one is left alone.
        Levels levels;
        return levels.generateLayer2(levels.layoutTemplates(), 1, 1, 5).level;
    }

    // Each cell's face, "#" for a cell without a tile.
    static Rows faces(const DominoLayer& layer) {
        Rows rows;
        for (int y = 0; y < layer.height(); ++y) {
            std::string row;
            for (int x = 0; x < layer.width(); ++x) {
                // Cells are stored row by row: on a board 8 wide, (4, 3) is at 3 × 8 + 4 = 28.
                const auto& cell = layer.imageXY()[static_cast<size_t>(y * layer.width() + x)];
                row += cell.ref ? std::to_string(cell.side->val) : "#";
            }
            rows.push_back(row);
        }
        return rows;
    }

    // Every pair of touching halves of different tiles shows the same code.
    static void expectSolved(const DominoLayer& layer) {
        for (int y = 0; y < layer.height(); ++y) {
            for (int x = 0; x < layer.width(); ++x) {
                const auto& cell = layer.imageXY()[static_cast<size_t>(y * layer.width() + x)];
                if (!cell.ref) continue;
                // Looking only right and down meets each touching pair once, as the left and upper
                // neighbours have already looked this way.
                for (auto [dx, dy] : {std::pair{1, 0}, std::pair{0, 1}}) {
                    const auto& next = layer.getPieceAtXY(x + dx, y + dy, layer.imageXY());
                    // Skips empty cells, and the other half of the same tile, which may show a
                    // different face.
                    if (!next || next == cell.ref) continue;
                    // Mind the order of the arguments: getPieceValAtYX takes the row first,
                    // getPieceAtXY the column.
                    EXPECT_EQ(DominoLayer::halfCode(*cell.side),
                              layer.getPieceValAtYX(y + dy, x + dx, layer.imageXY()))
                        << "at " << x << "," << y;
                }
            }
        }
    }

    std::shared_ptr<DominoGame> game = makeGame(0, 0, 0);
    ItemsFiller filler;
};

TEST_F(DominoFillerTest, FirstPracticeBoardForTheFirstSeed) {
    auto layer = makeLayer(game, practiceBoard());
    // The rows below hold 7 + 3 + 3 + 7 + 3 + 7 = 30 filled cells, two for each of the 15 tiles.
    ASSERT_EQ(layer->pieces()->list.size(), 15u);
    // Taken before filling, because filling shuffles the list and index 4 would then be another
    // tile.
    const auto fifthMade = layer->pieces()->list[4];
    const double s = FIRST_SEED * 1 * 1234;
    // The seed is too big for 32 bits, but a double holds whole numbers of this size exactly.
    ASSERT_EQ(s, 9317471746068.0);

    filler.fillLayerItems(layer, 0, 2, s);

    EXPECT_TRUE(log.contains("StartX: 4, startY: 3"));
    EXPECT_EQ(fifthMade->boardX, 4);
    EXPECT_EQ(fifthMade->boardY, 3);
    EXPECT_TRUE(fifthMade->isHorizontal());
    // These faces depend on the sequence of random numbers: one draw more, one fewer or another
    // order in the filler gives another board for the same seed.
    const Rows expected = {"1100000#", "1##0##0#", "1##0##1#", "0000011#",
                           "0##0##0#", "1100000#", "########"};
    EXPECT_EQ(faces(*layer), expected);
    expectSolved(*layer);
}

TEST_F(DominoFillerTest, ShuffleOrderStays) {
    auto layer = makeLayer(game, practiceBoard());
    std::vector<DominoPiecePtr> before = layer->pieces()->list;
    filler.fillLayerItems(layer, 0, 2, FIRST_SEED * 1234);
    std::vector<DominoPiecePtr> after = layer->pieces()->list;
    // The order has changed, while the sets below show the same tiles, none lost and none
    // replaced.
    EXPECT_NE(before, after);
    EXPECT_EQ(std::set<DominoPiecePtr>(before.begin(), before.end()),
              std::set<DominoPiecePtr>(after.begin(), after.end()));
}

TEST_F(DominoFillerTest, FacesStayInRangeAndSolveTheBoard) {
    // With one face every half is 0; with six the faces may run from 0 to 5.
    for (int count : {1, 3, 6}) {
        SCOPED_TRACE("faces " + std::to_string(count));
        auto layer = makeLayer(game, practiceBoard(), 2);
        filler.fillLayerItems(layer, 0, count, FIRST_SEED * 3 * 1234);
        std::set<int> seen;
        for (const auto& tile : layer->pieces()->list) {
            seen.insert(tile->left->val);
            seen.insert(tile->right->val);
        }
        // A set is sorted, so its first and last elements are the lowest and the highest face.
        EXPECT_GE(*seen.begin(), 0);
        EXPECT_LE(*seen.rbegin(), count - 1);
        expectSolved(*layer);
    }
}

TEST_F(DominoFillerTest, ScaledRegionSpreadsOverTheBoard) {
    auto layer = makeLayer(game, practiceBoard());
    filler.fillLayerItems(layer, 0, 2, FIRST_SEED * 1234);
    const auto& tiles = layer->pieces()->list;
    // Every third of the first thirteen tiles is listed as missing, five in all, for
    // transformItems to choose its halves from.
    layer->missingPieces = {tiles[0], tiles[3], tiles[6], tiles[9], tiles[12]};

    filler.transformItems(layer, 2, FIRST_SEED * 1234 * 2);

    int scaled = 0;
    for (const auto& tile : tiles) {
        // Each comparison counts as 0 or 1, so a tile adds up to 2.
        scaled += (tile->left->scale == ItemsFiller::SCALED) +
                  (tile->right->scale == ItemsFiller::SCALED);
    }
    EXPECT_GT(scaled, 2);  // whole regions, not just the two chosen halves
    // Scaling has to reach both halves of a touching pair, or the solved board would no longer
    // match.
    expectSolved(*layer);
}

TEST_F(DominoFillerTest, CopyingAHalfAndCountingNeighbours) {
    // Two tiles side by side: the right half of the first, on (1, 0), touches
    // the left half of the second, on (2, 0).
    auto layer = makeLayer(game, {"----#", "#####"});
    const auto first = layer->getPieceAtXY(0, 0, layer->imageXY());
    const auto second = layer->getPieceAtXY(2, 0, layer->imageXY());
    auto& cells = layer->imageXY();
    EXPECT_FALSE(filler.setConnectionVal(2, 0, *first->right, cells)) << "no layer filled yet";

    // Gives the filler its layer, without which the call above was refused. The faces it sets are
    // replaced by the next two lines.
    filler.fillLayerItems(layer, 0, 1, 1);
    setFaces(first, 0, 1);
    setFaces(second, 2, 3);
    first->right->scale = ItemsFiller::SCALED;
    // Filling leaves cells marked as reached; they are cleared so that the marks checked below
    // come from the calls of this test.
    filler._resetInfectedLookups(layer->width(), layer->height());

    // A scaling walk copies only onto a half of the same face.
    EXPECT_FALSE(filler.setConnectionVal(2, 0, *first->right, cells, true));
    EXPECT_FALSE(filler.isInfected(2, 0, false));
    EXPECT_EQ(second->left->val, 2);
    EXPECT_FALSE(filler.setConnectionVal(4, 0, *first->right, cells)) << "no tile there";
    EXPECT_FALSE(filler.setConnectionVal(9, 0, *first->right, cells)) << "off the board";

    // Without the last argument the faces may differ: the left half of the second tile goes from 2
    // to 1, takes the scale as well, and its cell is marked.
    EXPECT_TRUE(filler.setConnectionVal(2, 0, *first->right, cells));
    EXPECT_TRUE(filler.isInfected(2, 0, false));
    EXPECT_EQ(second->left->val, 1);
    EXPECT_EQ(second->left->scale, ItemsFiller::SCALED);
    // The cell has to show the half the tile now holds, not one it held before.
    EXPECT_EQ(cells[2].side, second->left);

    // The counting walk marks only its own list and changes no half: of the
    // cells (3, 0) touches, (4, 0) and (3, 1) are on the board, (3, -1) is not.
    EXPECT_EQ(filler.infectSquare(3, 0, cells[3], 0, true, cells), 2);
    EXPECT_TRUE(filler.isInfected(3, 0, true));
    EXPECT_FALSE(filler.isInfected(3, 0, false));
    EXPECT_EQ(second->right->val, 3);
    EXPECT_TRUE(filler.isInfected(-1, 0, true)) << "off the board counts as reached";
}

// Four lone tiles, no two of which share a left or a right face.
class DominoFillerLoneTilesTest : public DominoFillerTest {
  protected:
    void SetUp() override {
        DominoFillerTest::SetUp();
        layer = makeLayer(game, {"--#--#--#--", "###########"});
        for (int i = 0; i < 4; ++i) {
            const auto& tile = layer->pieces()->list[static_cast<size_t>(i)];
            // Tile i shows i on both halves, so the tiles run from 0|0 to 3|3.
            tile->setLeftItem(0, i);
            tile->setRightItem(0, i);
            for (auto* cell : tile->boardConnections()) {
                // The cells may still point at the halves from before the faces were set, so each
                // is linked again by the name of its side.
                cell->side = cell->sideName == "left" ? tile->left : tile->right;
            }
        }
        layer->missingPieces = layer->pieces()->list;
    }
    std::string flags() const {
        std::string out;
        for (const auto& tile : layer->missingPieces) {
            // One letter for each missing tile, in the current order of the list: the scaled half,
            // or a dash for none. A tile with both halves scaled would show as L.
            out += tile->left->scale != 1 ? "L" : tile->right->scale != 1 ? "R" : "-";
        }
        return out;
    }
    std::shared_ptr<DominoLayer> layer;
};

TEST_F(DominoFillerLoneTilesTest, CountOfScaledRegions) {
    // Without half twins, tiles are filled in from the first: right, left, ...
    const std::map<int, std::string> expected = {
        {0, "----"}, {1, "R---"}, {4, "RLRL"}, {6, "RLRL"}};
    for (const auto& [n, want] : expected) {
        // Builds a new layer for each count, so scales from the round before do not add up. The
        // flags are read after the shuffle, so the first letter belongs to the tile now first.
        SetUp();
        std::vector<DominoPiecePtr> before = layer->missingPieces;
        filler.transformItems(layer, n, 12345);
        EXPECT_EQ(flags(), want) << n;
        EXPECT_NE(layer->missingPieces, before) << "shuffled also for n = " << n;
    }
}

TEST_F(DominoFillerLoneTilesTest, HalfTwinsComeBeforeFillingIn) {
    // Tiles 1 and 2 share their left face; nothing else matches.
    const auto tiles = layer->missingPieces;
    for (size_t i : {1u, 2u}) {
        tiles[i]->setLeftItem(0, 5);
        // The first connection is the cell of the left half, which has to follow the new half.
        tiles[i]->boardConnections()[0]->side = tiles[i]->left;
    }
    filler.transformItems(layer, 1, 99);
    std::vector<DominoPiecePtr> scaledLeft;
    for (const auto& t : tiles) {
        if (t->left->scale != 1) scaledLeft.push_back(t);
        // Plain filling in would have scaled the right half of the first tile, as the test above
        // shows for a count of 1, so an unscaled right side means that a twin was chosen.
        EXPECT_EQ(t->right->scale, 1);
    }
    // One of the two twins is scaled. Either will do, so the face is checked and not the tile.
    ASSERT_EQ(scaledLeft.size(), 1u);
    EXPECT_EQ(scaledLeft[0]->left->val, 5);
}

}  // namespace

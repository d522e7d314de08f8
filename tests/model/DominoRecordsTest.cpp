/*
 * Checks the bookkeeping of the domino board: what holes, tiles, groups and clusters store, and
 * which messages they send to views. Before a test body runs, the fixture lays a row of three
 * tiles and keeps its own lists of holes and tiles. A typical test lifts some tiles off, sets
 * neighbours or bonuses by hand, calls one method and then compares fields and the messages caught
 * by a ModelProbe. Order matters within a test, because counts, scores and locks left by one call
 * feed the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/core/ItemsDatabase.h"
#include "model/domino/DominoHole.h"
#include "model/domino/DominoHoleCluster.h"
#include "model/domino/DominoItem_Bomb.h"
#include "model/domino/DominoItem_Coins.h"
#include "model/domino/DominoItem_Key.h"
#include "model/domino/DominoPiece.h"
#include "model/domino/DominoPieceList.h"
#include "model/domino/PiecesGroup.h"
#include "support/model/DominoFixture.h"
#include "support/model/ModelProbe.h"

using namespace zu;
using namespace zu::test;

namespace {

// GoogleTest builds a new fixture object for each test, so severed tiles and hand-set neighbours
// do not carry over. Static data such as DominoGame::offsetsH does outlive a test.
class DominoRecordsTest : public DominoFixture {
  protected:
    // Three horizontal holes in a row: 0 at (0, 0), 1 at (2, 0), 2 at (4, 0).
    void SetUp() override {
        DominoFixture::SetUp();
        layer = makeLayer(game, {"------#"});
        for (const auto& h : layer->holes()) holes.push_back(h);
        // This copies the list, so tiles[0] to tiles[2] keep naming the same tiles, and keep them
        // alive, even after the group reorders or drops them.
        tiles = layer->pieces()->list;
    }
    // Takes the tile of a hole off the board.
    void empty(size_t hole) { tiles[hole]->severeConnections(); }
    // Overwrites the neighbour lists the hole got from the layer. This changes only what the hole
    // believes is next to it; the cells in imageXY() stay as they are.
    static void neighbours(const DominoHolePtr& h, std::vector<DominoHolePtr> left,
                           std::vector<DominoHolePtr> right) {
        // Both lists are brought to exactly three entries, with null for missing neighbours, so {}
        // means a side without neighbour holes.
        left.resize(3);
        right.resize(3);
        h->neighborsLeft.assign(left.begin(), left.end());
        h->neighborsRight.assign(right.begin(), right.end());
    }
    // Links both ways: the item gets its hole and the hole gets the item. A test that only needs
    // the hole's side sets bonusItem directly instead.
    std::shared_ptr<DominoItem> coins(const DominoHolePtr& hole) {
        auto item = std::make_shared<DominoItem_Coins>(0, DominoItem::ATLAS);
        item->setGame(game);
        item->setHole(hole);
        hole->bonusItem = item;
        return item;
    }

    // Must stay declared before view: members are initialised in declaration order, and view
    // dereferences game.
    std::shared_ptr<DominoGame> game = makeGame();
    ModelProbe view{*game};
    std::shared_ptr<DominoLayer> layer;
    std::vector<DominoHolePtr> holes;
    std::vector<DominoPiecePtr> tiles;
};

TEST_F(DominoRecordsTest, NeighbourCellsComeLeftSideFirst) {
    struct XY {
        int x, y;
    };
    // Offsets are relative to the tile's first cell. For a horizontal tile on (0, 0) and (1, 0),
    // the first three touch the left cell and the last three the right one. The vertical table
    // does the same for the top cell, then the bottom.
    const std::vector<XY> h = {{-1, 0}, {0, -1}, {0, 1}, {2, 0}, {1, -1}, {1, 1}};
    const std::vector<XY> v = {{0, -1}, {-1, 0}, {1, 0}, {0, 2}, {-1, 1}, {1, 1}};
    // Creating a game has to refill the emptied table. offsetsV is not cleared, so its size of 6
    // also shows that a second fill does not append to it.
    DominoGame::offsetsH.clear();
    auto fresh = DominoGame::create();
    ASSERT_EQ(DominoGame::offsetsH.size(), 6u);
    ASSERT_EQ(DominoGame::offsetsV.size(), 6u);
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(DominoGame::offsetsH[i].x, h[i].x) << i;
        EXPECT_EQ(DominoGame::offsetsH[i].y, h[i].y) << i;
        EXPECT_EQ(DominoGame::offsetsV[i].x, v[i].x) << i;
        EXPECT_EQ(DominoGame::offsetsV[i].y, v[i].y) << i;
    }
}

TEST_F(DominoRecordsTest, HalfCodesJoinFaceAndScale) {
    struct Case {
        int face;
        double scale;
        int code;
    };
    // The code is the scale times 1000 plus the face: 0.65 and 3 give 650 + 3 = 653. A scaled half
    // thus never equals a full-size one with the same face in these cases.
    for (const auto& c :
         {Case{0, 1, 1000}, Case{5, 1, 1005}, Case{0, 0.65, 650}, Case{3, 0.65, 653}}) {
        DominoItem half(0, c.face, "game", "", "");
        half.scale = c.scale;
        EXPECT_EQ(DominoLayer::halfCode(half), c.code);
    }
    empty(1);
    // The row comes first here, whereas getPieceAtXY takes x first. Cell x = 1 is the right half
    // of tile 0; x = 2 was just emptied, x = 6 is the '#', and row 1 lies below the board. The
    // last three give the same code.
    EXPECT_EQ(layer->getPieceValAtYX(0, 1, layer->imageXY()), 1000);
    EXPECT_EQ(layer->getPieceValAtYX(0, 2, layer->imageXY()), DominoLayer::EMPTY_CODE);
    EXPECT_EQ(layer->getPieceValAtYX(0, 6, layer->imageXY()), DominoLayer::EMPTY_CODE);
    EXPECT_EQ(layer->getPieceValAtYX(1, 0, layer->imageXY()), DominoLayer::EMPTY_CODE);
    EXPECT_EQ(layer->getPieceAtXY(-1, 0, layer->imageXY()), nullptr);
}

// Asking for the ratio is not a pure read: when it comes to 1, the call also collects the hole's
// bonus and reports it as the player's doing.
TEST_F(DominoRecordsTest, LoneHoleIsCompleteAndCollectsItsBonus) {
    empty(0);
    empty(1);
    empty(2);
    neighbours(holes[1], {}, {});
    ModelProbe holeView(*holes[1]);
    auto bonus = coins(holes[1]);

    EXPECT_EQ(holes[1]->getConnectedRatio(layer->imageXY()), 1);
    EXPECT_EQ(holes[1]->bonusItem, nullptr);
    EXPECT_EQ(holeView.ids(), std::vector<std::string>{"updateLocked"});
    // ASSERT rather than EXPECT, because the lines below dereference the last message and need it
    // to exist.
    ASSERT_EQ(view.count("collectBonusItem"), 1u);
    auto p = view.last("collectBonusItem");
    EXPECT_EQ(p->get("item").asObjectOf<DominoItem>(), bonus);
    EXPECT_EQ(p->get("hole").asObjectOf<DominoHole>(), holes[1]);
    EXPECT_TRUE(p->get("playerInitiated").asBool());
}

TEST_F(DominoRecordsTest, RatioWeighsTilesAgainstEmptyNeighbourHoles) {
    empty(1);
    empty(2);
    // Tile 0 still lies to the left and is found through the cells, though no left neighbour is
    // listed: 1 of 1. On the right, hole 2 is listed but empty: 0 of 1. The ratio is (1 + 0) / (1
    // + 1) = 0.5.
    neighbours(holes[1], {}, {holes[2]});
    auto bonus = coins(holes[1]);
    bonus->setLocked(true);

    EXPECT_EQ(holes[1]->getConnectedRatio(layer->imageXY()), 0.5);
    EXPECT_EQ(holes[1]->leftNumConnections, 1);
    EXPECT_EQ(holes[1]->leftNumMaxConnections, 1);
    EXPECT_EQ(holes[1]->rightNumConnections, 0);
    EXPECT_EQ(holes[1]->rightNumMaxConnections, 1);
    // conMap follows the offset tables: slot 0 is the cell straight to the left, slot 3 the one
    // straight to the right.
    EXPECT_EQ(holes[1]->conMap[0], tiles[0]);
    EXPECT_EQ(holes[1]->conMap[3], nullptr);
    EXPECT_EQ(holes[1]->bonusItem, bonus) << "a locked bonus stays";
}

TEST_F(DominoRecordsTest, SideBonusesAnswerFromTheFirstHoleWithAny) {
    coins(holes[0]);
    auto key = std::make_shared<DominoItem_Key>(0, DominoItem::ATLAS);
    holes[2]->bonusItem = key;
    // On the left, coins come before the key. The typed has-query stops at the coins and says no,
    // while the typed get-query walks on and finds the key. On the right, the null entry is
    // skipped.
    neighbours(holes[1], {holes[0], holes[2]}, {nullptr, holes[2]});
    EXPECT_FALSE(holes[1]->hasLeftSideBonuses(ItemsDatabase::ITEM_KEY));
    EXPECT_TRUE(holes[1]->hasLeftSideBonuses());
    EXPECT_EQ(holes[1]->getLeftSideBonus(ItemsDatabase::ITEM_KEY), key);
    EXPECT_TRUE(holes[1]->hasRightSideBonuses(ItemsDatabase::ITEM_KEY));
    EXPECT_EQ(holes[1]->getRightSideBonus(ItemsDatabase::ITEM_COINS), nullptr);
    EXPECT_FALSE(holes[1]->hasLeftSideLocks());
    holes[2]->setLocked(true);
    EXPECT_TRUE(holes[1]->hasLeftSideLocks());
    EXPECT_TRUE(holes[1]->hasRightSideLocks());
}

// Setters do not compare with the old value: the repeated setLeftConnected(true) sends a second
// message.
TEST_F(DominoRecordsTest, EveryWriteTellsTheHoleView) {
    ModelProbe holeView(*holes[0]);
    holes[0]->setLeftConnected(true);
    holes[0]->setLeftConnected(true);
    holes[0]->setRightConnected(false);
    holes[0]->setLocked(true);
    EXPECT_EQ(holeView.ids(), (std::vector<std::string>{"updateLeftLight", "updateLeftLight",
                                                        "updateRightLight", "updateLocked"}));
}

TEST_F(DominoRecordsTest, PlayerCannotTakeALockedBonus) {
    empty(1);
    auto bonus = coins(holes[1]);
    bonus->setLocked(true);
    EXPECT_EQ(holes[1]->collectBonusItem(true), nullptr);
    bonus->setLocked(false);
    holes[1]->setLocked(true);
    EXPECT_EQ(holes[1]->collectBonusItem(true), nullptr);
    EXPECT_EQ(view.count("collectBonusItem"), 0u);
    // The hole is still locked here: its lock holds back only a player's attempt. The collection
    // empties the hole, so the next call returns null.
    EXPECT_EQ(holes[1]->collectBonusItem(false), bonus);
    EXPECT_FALSE(view.last("collectBonusItem")->get("playerInitiated").asBool());
    EXPECT_EQ(holes[1]->collectBonusItem(false), nullptr);
}

// Unlocking relies on the counts stored earlier and does not work them out itself. Counts of 0 of
// 0 do not pass as complete.
TEST_F(DominoRecordsTest, UnlockingCollectsOnlyWhenTheSidesWereCountedComplete) {
    empty(1);
    neighbours(holes[1], {}, {});
    coins(holes[1]);
    holes[1]->setLocked(true);
    holes[1]->setLocked(false);  // never counted: every count is 0
    EXPECT_NE(holes[1]->bonusItem, nullptr);

    holes[1]->setLocked(true);
    holes[1]->updateNumConnections(layer->imageXY());  // left 1 of 1, right 1 of 1
    holes[1]->setLocked(false);
    EXPECT_EQ(holes[1]->bonusItem, nullptr);
    EXPECT_EQ(view.count("collectBonusItem"), 1u);
}

TEST_F(DominoRecordsTest, ClusterItemScores) {
    // The expected bomb weights hold for this seed only, so it is set before the bombs are made
    // and scored.
    setRandSeed(FIRST_SEED);
    auto cluster = std::make_shared<DominoHoleCluster>(layer);
    cluster->holes = holes;
    for (const auto& h : holes) {
        auto bomb = std::make_shared<DominoItem_Bomb>(0, DominoItem::ATLAS, "life");
        h->bonusItem = bomb;
    }
    // Bomb weights by list position for the first seed and global id 1234.
    cluster->recalculateItemsScore();
    EXPECT_EQ(cluster->itemsScore, 2 + 2 + 3);
    EXPECT_EQ(cluster->bombScore, 3);

    holes[1]->bonusItem = std::make_shared<DominoItem_Key>(0, DominoItem::ATLAS);
    holes[2]->bonusItem = std::make_shared<DominoItem_Coins>(0, DominoItem::ATLAS);
    cluster->recalculateItemsScore();
    // Bomb 2, key 2, coins 1. The sum starts afresh on each pass, so dropping the key below leaves
    // 2 + 1 = 3. bombScore follows the number of bombs, 3 before and 1 now.
    EXPECT_EQ(cluster->itemsScore, 2 + 2 + 1);
    EXPECT_EQ(cluster->bombScore, 1);
    EXPECT_TRUE(cluster->hasKeys);
    holes[1]->bonusItem = nullptr;
    cluster->recalculateItemsScore();
    EXPECT_EQ(cluster->itemsScore, 3);
    EXPECT_TRUE(cluster->hasKeys) << "never cleared";

    holes[0]->setLocked(true);
    cluster->recalculateLockedScore();
    EXPECT_EQ(cluster->lockedScore, 1);
}

TEST_F(DominoRecordsTest, HoleHintsScoreSortAndAverage) {
    empty(1);
    empty(2);
    auto cluster = std::make_shared<DominoHoleCluster>(layer);
    auto far = holes[2]->clone();
    auto near = holes[1]->clone();
    cluster->holes = {far, near};
    ASSERT_TRUE(cluster->recalculateHoleHints(layer->imageXY()));
    // near touches tile 0 and scores 1; far touches only emptied cells and scores 0. Holes are
    // sorted highest first, and the cluster's score is the mean, (1 + 0) / 2.
    EXPECT_EQ(cluster->holes, (std::vector<DominoHolePtr>{near, far}));
    EXPECT_EQ(near->score, 1);
    EXPECT_EQ(far->score, 0);
    EXPECT_EQ(cluster->score, 0.5);
    // Scores are not reset by a second pass.
    ASSERT_TRUE(cluster->recalculateHoleHints(layer->imageXY()));
    EXPECT_EQ(near->score, 2);
    EXPECT_EQ(cluster->score, 1);

    // The argument names the hole to leave out. The copy shares the remaining hole objects and
    // keeps the old score of 1, although far alone would average 0.
    auto copy = cluster->clone(near->mId());
    EXPECT_EQ(copy->holes, std::vector<DominoHolePtr>{far});
    EXPECT_EQ(copy->score, 1);
}

TEST_F(DominoRecordsTest, DisagreeingNeighboursEndThePassUnsorted) {
    auto grid = makeLayer(game, {"#--#", "----", "#--#"});
    const auto& t = grid->pieces()->list;  // (1,0), (0,1), (2,1), (1,2)
    t[0]->setRightItem(0, 1);
    // setRightItem puts a new half in the tile, so the board cell must be pointed at it too. The
    // hole at (2, 1) then has face 1 above its first cell and face 0 to the left of it.
    t[0]->boardConnections()[1]->side = t[0]->right;
    t[2]->severeConnections();
    auto cluster = std::make_shared<DominoHoleCluster>(grid);
    auto lone = DominoHole::create(grid, "-", 0, 0);
    auto conflicted = grid->holes()[2]->clone();
    cluster->holes = {lone, conflicted};
    EXPECT_FALSE(cluster->recalculateHoleHints(grid->imageXY()));
    EXPECT_EQ(cluster->holes.front(), lone);
}

TEST_F(DominoRecordsTest, GroupsOwnTheirTiles) {
    auto tray = std::make_shared<DominoPieceList>(game);
    auto& board = *layer->pieces();
    EXPECT_TRUE(tray->pieces->checkComplete()) << "an empty group is complete";

    tiles[1]->severeConnections();
    // Adding to one group takes the tile out of its former one. The tray is then incomplete
    // because this tile sits in no hole, while the two left on the board do.
    tray->addPieces({tiles[1]});
    EXPECT_EQ(tiles[1]->group(), tray->pieces);
    EXPECT_EQ(board.list, (std::vector<DominoPiecePtr>{tiles[0], tiles[2]}));
    EXPECT_FALSE(tray->pieces->checkComplete());
    EXPECT_TRUE(board.checkComplete());

    board.addPieces({tiles[0]});  // its own group: moves to the end
    EXPECT_EQ(board.list, (std::vector<DominoPiecePtr>{tiles[2], tiles[0]}));

    auto taken = board.removePieces(0, 1);
    EXPECT_EQ(taken, std::vector<DominoPiecePtr>{tiles[2]});
    EXPECT_EQ(tiles[2]->group(), nullptr);
    EXPECT_EQ(board.removePieceByID(tiles[2]->pieceId), nullptr);
    board.highlightPieceByID(tiles[0]->pieceId);
    EXPECT_TRUE(tiles[0]->highlight);

    // A tile its old group does not hold is still added.
    tiles[2]->setGroup(tray->pieces);
    board.addPieces({tiles[2]});
    EXPECT_EQ(board.getPieceByID(tiles[2]->pieceId), tiles[2]);
    board.clear();
    // clear() empties the list but leaves the tiles' group pointers alone, unlike removePieces,
    // which resets them.
    EXPECT_EQ(tiles[2]->group().get(), &board);
}

TEST_F(DominoRecordsTest, CloneTakesAnIdButCarriesTheOriginals) {
    tiles[0]->left->scale = 0.65;
    auto probe = DominoPiece::create(game, nullptr, "-", 0, 0, 0, 0);
    auto copy = tiles[0]->clone();
    auto after = DominoPiece::create(game, nullptr, "-", 0, 0, 0, 0);
    EXPECT_EQ(copy->pieceId, tiles[0]->pieceId);
    // The clone draws a number from the counter before taking over the original's id: if probe has
    // 10, the clone uses up 11 and after gets 12.
    EXPECT_EQ(after->pieceId, probe->pieceId + 2);
    EXPECT_EQ(copy->left->scale, 0.65);
    EXPECT_NE(copy->left, tiles[0]->left);
    EXPECT_EQ(copy->group(), nullptr);
}

TEST_F(DominoRecordsTest, ConnectingWritesTheCellsAndSeveringEmptiesThem) {
    auto grid = makeLayer(game, {"|#", "|#"});
    auto tile = grid->pieces()->list[0];
    auto hole = grid->holes()[0];
    // Cells are stored row by row. With a width of 2, index 0 is (0, 0) and index 2 is (0, 1), the
    // tile's lower half. The reference lets the later checks see the severed state.
    const auto& cells = grid->imageXY();
    EXPECT_EQ(cells[0].sideName, "top");
    EXPECT_EQ(cells[2].sideName, "bottom");
    EXPECT_EQ(cells[0].orientationChar, '@');
    EXPECT_EQ(cells[0].orientationCharOrig, '|');
    EXPECT_EQ(cells[2].side, tile->right);

    tile->severeConnections();
    EXPECT_EQ(cells[0].ref, nullptr);
    EXPECT_EQ(cells[2].sideName, "");
    EXPECT_EQ(hole->piece, nullptr);
    EXPECT_EQ(tile->hole(), nullptr);
    EXPECT_TRUE(tile->boardConnections().empty());

    auto horizontal = DominoPiece::create(game, nullptr, "-", 0, 0, 0, 0);
    EXPECT_FALSE(grid->connectPieceToHole(horizontal, hole));
    // A deliberately wrong position, to show that connecting overwrites it with the hole's own.
    tile->boardX = 7;
    EXPECT_TRUE(grid->connectPieceToHole(tile, hole));
    EXPECT_EQ(tile->boardX, 0);
    EXPECT_EQ(hole->piece, tile);
}

TEST_F(DominoRecordsTest, PairingRuns) {
    struct Case {
        std::vector<std::string> rows;
        size_t horizontal, vertical;
    };
    // Cells pair up from the start of a run, and '=' and '!' join runs of '-' and '|'. In the
    // third board, column 0 gives one pair, and column 1, three cells long, gives one pair and a
    // leftover.
    const Case cases[] = {
        {{"-=-"}, 1, 0},  // the third cell stays without a hole
        {{"-#-"}, 0, 0},
        {{"|!", "||", "#|"}, 0, 2},
        {{"--|", "--|"}, 2, 1},
    };
    for (const auto& c : cases) {
        auto grid = makeLayer(game, c.rows);
        size_t h = 0, v = 0;
        for (const auto& hole : grid->holes()) (hole->isHorizontal() ? h : v)++;
        EXPECT_EQ(h, c.horizontal) << c.rows[0];
        EXPECT_EQ(v, c.vertical) << c.rows[0];
        EXPECT_EQ(grid->pieces()->list.size(), grid->holes().size());
    }
}

TEST_F(DominoRecordsTest, DamagedTileTellsThePuzzleView) {
    tiles[0]->setDamaged(true);
    ASSERT_EQ(view.count("damagePiece"), 1u);
    EXPECT_EQ(view.last("damagePiece")->get("piece").asObjectOf<DominoPiece>(), tiles[0]);
}

}  // namespace

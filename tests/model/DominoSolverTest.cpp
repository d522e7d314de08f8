#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/domino/DominoHole.h"
#include "model/domino/DominoHoleCluster.h"
#include "model/domino/DominoItem.h"
#include "model/domino/DominoPiece.h"
#include "model/domino/PiecesGroup.h"
#include "model/domino/Solution.h"
#include "support/model/DominoFixture.h"

using namespace zu;
using namespace zu::test;

namespace {

class DominoSolverTest : public DominoFixture {
  protected:
    // Builds a layer from rows and gives its tiles, in the order they were
    // made, the faces (left, right).
    void board(const std::vector<std::string>& rows,
               const std::vector<std::pair<int, int>>& faces) {
        layer = makeLayer(game, rows);
        const auto& tiles = layer->pieces()->list;
        for (size_t i = 0; i < faces.size(); ++i)
            setFaces(tiles[i], faces[i].first, faces[i].second);
    }
    // Takes the tiles with those creation indexes off the board into the tray
    // and links copies of their holes into one cluster.
    void takeOut(const std::vector<size_t>& indexes) {
        const auto all = layer->pieces()->list;
        cluster = std::make_shared<DominoHoleCluster>(layer);
        for (size_t i : indexes) {
            const auto& tile = all[i];
            cluster->holes.push_back(tile->hole()->clone());
            tile->severeConnections();
            tray.push_back(tile);
        }
        hintsAgree = cluster->recalculateHoleHints(layer->imageXY());
        clusters = {cluster};
    }
    SolutionResult solve(int limit = Solution::DEFAULT_LIMIT) {
        Solution s(limit);
        return s.findSolution(*layer, layer->imageXY(), tray, clusters);
    }

    std::shared_ptr<DominoGame> game = makeGame();
    std::shared_ptr<DominoLayer> layer;
    std::shared_ptr<DominoHoleCluster> cluster;
    std::vector<std::shared_ptr<DominoHoleCluster>> clusters;
    std::vector<DominoPiecePtr> tray;
    bool hintsAgree = false;
};

// Three tiles in a row; the last two go to the tray. The search needs three
// steps: one per placement and the one that finds the holes done.
class DominoSolverRowTest : public DominoSolverTest {
  protected:
    void SetUp() override {
        DominoSolverTest::SetUp();
        board({"------#"}, {{0, 1}, {1, 2}, {2, 3}});
        takeOut({1, 2});
    }
};

TEST_F(DominoSolverRowTest, FindsTheCompletionInPlacementOrder) {
    SolutionResult r = solve();
    ASSERT_TRUE(r.found);
    ASSERT_EQ(r.solution.size(), 2u);
    EXPECT_EQ(r.solution[0]->pieceId, tray[0]->pieceId);
    EXPECT_EQ(r.solution[0]->boardX, 2);
    EXPECT_EQ(r.solution[1]->pieceId, tray[1]->pieceId);
    EXPECT_EQ(r.solution[1]->boardX, 4);
    // Copies, not the tray's tiles.
    EXPECT_NE(r.solution[0], tray[0]);
    EXPECT_TRUE(log.contains("Solved holes from all clusters: Used 3 recursions, 2 pieces"));
    EXPECT_TRUE(log.contains("Solution board:"));
}

TEST_F(DominoSolverRowTest, GivesUpWhenTheLimitIsReached) {
    EXPECT_TRUE(solve(4).found);
    log.clear();
    SolutionResult r = solve(3);
    EXPECT_FALSE(r.found);
    EXPECT_EQ(r.reason, SolutionResult::TIME);
    EXPECT_TRUE(log.contains("Looking for solution took too long, interrupting!"));
    EXPECT_TRUE(log.contains("Solution not found: Used 3 recursions"));
}

TEST_F(DominoSolverRowTest, ScaledHalfDoesNotFitAFullSizeNeighbour) {
    tray[0]->left->scale = 0.65;
    SolutionResult r = solve();
    EXPECT_FALSE(r.found);
    EXPECT_EQ(r.reason, SolutionResult::BAD_MOVE);
}

TEST_F(DominoSolverRowTest, TileCountMustMatchTheHoles) {
    auto spare = tray[0]->clone();
    tray.push_back(spare);
    EXPECT_EQ(solve().reason, SolutionResult::BAD_MOVE);  // a tile is left over
    tray = {tray[0]};
    EXPECT_EQ(solve().reason, SolutionResult::BAD_MOVE);  // a hole stays empty
}

TEST_F(DominoSolverTest, DefaultLimitGivesUpAlthoughACompletionExists) {
    // Five holes that want a left face 0, then one that wants a right face 5.
    // Only the tile (0, 5) fits the last one, and it is tried first everywhere.
    std::string row;
    std::vector<std::pair<int, int>> faces;
    std::vector<size_t> holes;
    for (size_t i = 0; i < 5; ++i) {
        row += "----#";
        faces.insert(faces.end(), {{0, 0}, {0, 0}});
        holes.push_back(2 * i + 1);
    }
    row += "----#";
    faces.insert(faces.end(), {{0, 5}, {5, 5}});
    holes.push_back(10);
    board({row}, faces);
    takeOut(holes);
    // Each hole is a cluster of its own, all of equal score, in board order.
    clusters.clear();
    for (const auto& h : cluster->holes) {
        auto own = std::make_shared<DominoHoleCluster>(layer);
        own->holes = {h};
        own->score = 1;
        clusters.push_back(own);
    }
    std::rotate(tray.begin(), tray.end() - 1, tray.end());  // (0, 5) first...
    std::reverse(tray.begin(), tray.end());                 // ...then last, tried first

    SolutionResult r = solve();
    EXPECT_FALSE(r.found);
    EXPECT_EQ(r.reason, SolutionResult::TIME);
    EXPECT_TRUE(log.contains("Solution not found: Used 350 recursions"));
    EXPECT_TRUE(solve(10000).found);
}

TEST_F(DominoSolverTest, SideConflictIsABadMove) {
    // The hole at (2, 1) has tiles of faces 0 (left of it) and 1 (above its
    // first cell) on its left side: no tile can ever go there.
    board({"#--#", "----", "#--#"}, {{5, 5}, {4, 0}, {2, 3}, {5, 5}});
    const auto& tiles = layer->pieces()->list;
    ASSERT_EQ(tiles[2]->boardX, 2);
    setFaces(tiles[0], 5, 1);
    takeOut({2});
    EXPECT_FALSE(hintsAgree);
    SolutionResult r = solve();
    EXPECT_FALSE(r.found);
    EXPECT_EQ(r.reason, SolutionResult::BAD_MOVE);
    EXPECT_TRUE(log.contains("Solution not found: Used 1 recursions"));
}

TEST_F(DominoSolverTest, NothingToPlaceIsSolvedAtOnce) {
    board({"--#"}, {{0, 1}});
    SolutionResult r = solve();
    EXPECT_TRUE(r.found);
    EXPECT_TRUE(r.solution.empty());
}

TEST_F(DominoSolverTest, TriesTheTrayFromItsEndAndOrdersClustersByScore) {
    // Two separate holes: (0, 0) touches nothing, (5, 0) touches the tile
    // before it. Both tray tiles fit (0, 0); only one fits (5, 0).
    board({"--#----#"}, {{1, 1}, {1, 1}, {1, 1}});
    const auto& tiles = layer->pieces()->list;
    auto lone = std::make_shared<DominoHoleCluster>(layer);
    auto touching = std::make_shared<DominoHoleCluster>(layer);
    lone->holes.push_back(tiles[0]->hole()->clone());
    touching->holes.push_back(tiles[2]->hole()->clone());
    tray = {tiles[0], tiles[2]};
    tiles[0]->severeConnections();
    tiles[2]->severeConnections();
    setFaces(tiles[0], 3, 3);
    ASSERT_TRUE(lone->recalculateHoleHints(layer->imageXY()));
    ASSERT_TRUE(touching->recalculateHoleHints(layer->imageXY()));
    clusters = {lone, touching};

    SolutionResult r = solve();
    ASSERT_TRUE(r.found);
    EXPECT_EQ(clusters.front(), touching);  // sorted in place, highest score first
    EXPECT_EQ(r.solution[0]->pieceId, tiles[2]->pieceId);
    EXPECT_EQ(r.solution[0]->boardX, 5);
    EXPECT_EQ(r.solution[1]->pieceId, tiles[0]->pieceId);
    EXPECT_EQ(r.solution[1]->boardX, 0);
}

TEST_F(DominoSolverTest, PlacementTestIgnoresLocksAndBonuses) {
    board({"----#"}, {{0, 1}, {1, 2}});
    const auto& tiles = layer->pieces()->list;
    auto hole = tiles[1]->hole();
    tiles[1]->severeConnections();
    hole->setLocked(true);
    Solution s;
    s.imageWidth = layer->width();
    s.imageHeight = layer->height();
    std::vector<int> board = {1000, 1001, -1, -1, -2};
    EXPECT_TRUE(s.canPlacePieceInHole(board, *tiles[1], *hole));
    EXPECT_FALSE(s.canPlacePieceInHole(board, *tiles[0], *hole));
    EXPECT_EQ(s.coordsToIndex(board, -1, 0), Solution::CODE_NO_CELL);
    EXPECT_EQ(s.getPieceAtYX(0, 1, board), 1001);
}

TEST_F(DominoSolverTest, AgreedNeighbourNumbers) {
    Solution s;
    s.imageWidth = 4;
    s.imageHeight = 3;
    auto hole = DominoHole::create(nullptr, DominoHole::HORIZONTAL, 1, 1);
    // Left side: (0, 1), (1, 0), (1, 2); right side: (3, 1), (2, 0), (2, 2).
    struct Case {
        std::vector<int> board;
        int left, right;
    };
    const Case cases[] = {
        {{-2, -1, -1, -2, -1, -1, -1, -1, -2, -1, -1, -2},
         Solution::NO_NUMBER,
         Solution::NO_NUMBER},
        {{-2, 1003, 1004, -2, 1003, -1, -1, 1004, -2, 1003, -1, -2}, 1003, 1004},
        {{-2, 1003, -1, -2, 1002, -1, -1, -1, -2, -1, -1, -2},
         Solution::NO_NUMBER,
         Solution::NO_NUMBER},
        {{-2, 650, -1, -2, -1, -1, -1, 1000, -2, -1, -1, -2}, 650, 1000},
    };
    for (const auto& c : cases) {
        auto n = s.getPieceNumbersFromHoleNeighbors(c.board, *hole);
        EXPECT_EQ(n.left, c.left);
        EXPECT_EQ(n.right, c.right);
    }
}

TEST_F(DominoSolverTest, TrayLookups) {
    board({"----|", "####|"}, {{2, 3}, {3, 4}});
    auto tiles = layer->pieces()->list;
    ASSERT_EQ(tiles.size(), 3u);
    setFaces(tiles[2], 2, 3);
    EXPECT_EQ(Solution::getFirstPiece("|", tiles), 2);
    EXPECT_EQ(Solution::findPieceIndexWithNumbers(tiles, {1003, 1004}, "-"), 1);
    EXPECT_EQ(Solution::findPieceIndexWithNumbers(tiles, {1002, 1003}, "|"), 2);
    EXPECT_EQ(Solution::findPieceIndexWithNumbers(tiles, {1002, 1004}, "-"), -1);
    auto twin = tiles[0]->clone();
    tiles.push_back(twin);
    Solution::erasePieceByID(twin->pieceId, tiles);
    ASSERT_EQ(tiles.size(), 3u);
    EXPECT_EQ(tiles[0]->pieceId, twin->pieceId);  // the last with that id went
}

}  // namespace

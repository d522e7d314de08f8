#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "model/domino/DominoHole.h"
#include "model/domino/DominoHoleGenerator.h"
#include "model/domino/DominoPiece.h"
#include "model/domino/PiecesGroup.h"
#include "support/model/DominoFixture.h"

using namespace zu;
using namespace zu::test;

namespace {

using Sizes = std::vector<int>;

class HolesGeneratorTest : public DominoFixture {
  protected:
    HolePlanParams params(int clusterHoles, int clusters, double coverage) const {
        HolePlanParams p;
        p.maxClusterHoles = clusterHoles;
        p.maxClustersCount = clusters;
        p.holesCoverage = coverage;
        p.randSeed = FIRST_SEED;
        p.globalId = 1234;
        return p;
    }
    // The tiles of the holes with these indexes, in that order.
    static std::vector<DominoPiecePtr> tilesOf(const DominoLayerPtr& layer,
                                               const std::vector<size_t>& holes) {
        std::vector<DominoPiecePtr> out;
        for (size_t i : holes) out.push_back(layer->holes()[i]->piece);
        return out;
    }

    std::shared_ptr<DominoGame> game = makeGame();
};

TEST_F(HolesGeneratorTest, ClusterPlans) {
    struct Case {
        const char* name;
        int planned;
        int clusterHoles;
        int clusters;
        int clusterExtra;
        Sizes plan;
    };
    const std::vector<Case> cases = {
        {"single holes, enough room", 10, 1, 4, 0, {1, 1, 1, 1}},
        {"single holes, short count", 2, 1, 4, 0, {1, 1}},
        {"nothing planned", 0, 1, 4, 0, {}},
        {"tournament, met exactly", 20, 3, 1, 1, {3, 3, 2, 2, 2, 1, 1, 1, 1, 2, 2}},
        {"tournament, last size cut", 19, 3, 1, 1, {3, 3, 2, 2, 2, 1, 1, 1, 1, 2, 1}},
        {"first size cut", 5, 4, 1, 0, {4, 1}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DominoHoleGenerator::planClusterSizes(c.planned, c.clusterHoles, c.clusters, 0,
                                                        c.clusterExtra),
                  c.plan)
            << c.name;
    }
}

TEST_F(HolesGeneratorTest, CoverageAndTimeOfTheLayer) {
    // Eight horizontal tiles in one row.
    struct Case {
        double coverage;
        int world;
        double sizeX;
        double sizeY;
        int planned;
        int time;
    };
    for (const Case& c : {Case{0.7, 0, 1, 1, 5, 20}, Case{0.7, 1, 1, 2, 6, 39},
                          Case{0.45, 0, 1, 3, 3, 57}, Case{0.1, 0, 1, 1, 0, 0}}) {
        auto layer = makeLayer(game, {"----------------"});
        auto p = params(1, 1, c.coverage);
        p.worldIndex = c.world;
        p.sizeX = c.sizeX;
        p.sizeY = c.sizeY;
        DominoHoleGenerator generator(*layer, p);
        EXPECT_EQ(generator.plannedCount(), c.planned) << c.coverage << " world " << c.world;
        generator.takeSomePiecesAway();
        EXPECT_EQ(layer->time, c.time) << c.coverage << " world " << c.world;
    }
}

TEST_F(HolesGeneratorTest, ExpertExtrasJoinTheCoverageAsOneSum) {
    // Fifty tiles: 0.5 + (0.1 + 0.06) of them is 33, while adding the two
    // extras to 0.5 one after the other gives just under 33.
    auto layer = makeLayer(game, {std::string(100, '-')});
    auto p = params(2, 1, 0.5);
    p.levelMode = "expert";
    p.worldIndex = 1;
    EXPECT_EQ(DominoHoleGenerator(*layer, p).plannedCount(), 33);
    p.levelMode = "casual";
    EXPECT_EQ(DominoHoleGenerator(*layer, p).plannedCount(), 28);
}

TEST_F(HolesGeneratorTest, ClustersGrowAwayFromEachOther) {
    // Six tiles in a row; two clusters of two.
    auto layer = makeLayer(game, {"------------"});
    DominoHoleGenerator generator(*layer, params(2, 2, 0.67));
    const auto taken = generator.takeSomePiecesAway();

    // The first starts at the top-left hole (layer 0) and grows right; the
    // second starts at the farthest hole left and grows away from the first.
    EXPECT_EQ(taken, tilesOf(layer, {0, 1, 4, 5}));
    std::string marks;
    for (const auto& square : generator.holesDistances()) marks += std::to_string(square.distance);
    EXPECT_EQ(marks, "000012210000");
    EXPECT_TRUE(log.contains("HOLES GENERATOR LOG"));
    EXPECT_TRUE(log.contains("000012210000"));
}

TEST_F(HolesGeneratorTest, ChainStopsWhereNoHoleIsNextToIt) {
    // Two tiles with a cell between them: a planned pair yields one hole, and
    // the marks do not spread across the cell without a tile.
    auto layer = makeLayer(game, {"--#--"});
    DominoHoleGenerator generator(*layer, params(2, 1, 1.0));
    EXPECT_EQ(generator.takeSomePiecesAway(), tilesOf(layer, {0}));
    EXPECT_EQ(generator.holesDistances()[3].distance, DominoHoleGenerator::FAR);
}

TEST_F(HolesGeneratorTest, ClusterWithoutRoomIsSkipped) {
    auto layer = makeLayer(game, {"------"});
    DominoHoleGenerator generator(*layer, params(1, 1, 0));
    EXPECT_EQ(generator._holeGenerator_makeHoleCluster(1).size(), 1u);
    // The last hole's first cell is three steps from the punched one: no
    // spot is farther than three, and a cluster needs one farther than its size.
    EXPECT_TRUE(generator._holeGenerator_makeHoleCluster(3).empty());
    EXPECT_TRUE(log.contains(
        "[Hole generator] ERROR Can't find space for required hole cluster of size 3"));
    // Of size 2 it starts there and stops at once: the middle hole is only
    // one step from the punched one.
    EXPECT_EQ(generator._holeGenerator_makeHoleCluster(2).size(), 1u);
}

TEST_F(HolesGeneratorTest, SameInputsGiveTheSameHoles) {
    const std::vector<std::string> rows = {"--------", "||----||", "||----||", "--------"};
    auto p = params(3, 1, 0.7);
    p.worldIndex = 1;
    std::vector<std::vector<int>> runs;
    for (int run = 0; run < 2; ++run) {
        auto layer = makeLayer(game, rows, 3);
        DominoHoleGenerator generator(*layer, p);
        std::vector<int> holes;
        for (const auto& tile : generator.takeSomePiecesAway()) {
            holes.push_back(tile->boardY * layer->width() + tile->boardX);
        }
        runs.push_back(holes);
    }
    EXPECT_EQ(runs[0], runs[1]);
    EXPECT_FALSE(runs[0].empty());
}

TEST_F(HolesGeneratorTest, ManualPlanTakesTheTilesUnderBlanks) {
    auto layer = makeLayer(game, {"------", "||####", "||####"});
    layer->getHolesFromStrings({"  -- -", "| ####", "|"});
    DominoHoleGenerator generator(*layer, params(1, 1, 0));
    // Reading order: the first tile once for its two blanks, then the third,
    // then the second vertical tile; a short gap row marks nothing past its end.
    const auto& tiles = layer->pieces()->list;
    EXPECT_EQ(generator.getPiecesAtGaps(),
              (std::vector<DominoPiecePtr>{tiles[0], tiles[2], tiles[4]}));
}

TEST_F(HolesGeneratorTest, PunchingOffTheBoardIsAnError) {
    auto layer = makeLayer(game, {"----"});
    DominoHoleGenerator generator(*layer, params(1, 1, 0));
    EXPECT_TRUE(generator._holeGenerator_makeHole(0, 0));
    EXPECT_EQ(generator.holesDistances()[2].distance, 1);
    try {
        generator._holeGenerator_makeHole(7, 0);
        ADD_FAILURE() << "punched off the board";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(),
                     "Hole generator: Selected square has no hole reference, is it out of map?");
    }
}

}  // namespace

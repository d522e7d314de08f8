// How a placed tile is judged: tiles on both sides, then the stored
// solutions, then the bounded search; and what a bad move costs.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "model/core/MyPlayer.h"
#include "model/domino/DominoHole.h"
#include "model/domino/DominoItem.h"
#include "model/domino/DominoPiece.h"
#include "model/domino/DominoPieceList.h"
#include "model/domino/PiecesGroup.h"
#include "support/model/DominoDriver.h"
#include "support/model/DominoFixture.h"

using namespace zu;
using namespace zu::test;

namespace {

using Faces = std::vector<std::pair<int, int>>;

class DominoJudgementTest : public DominoFixture {
  protected:
    // A one-layer game on the given rows: the tiles get the faces in creation
    // order, then those of `missing` leave the board for the tray.
    std::shared_ptr<DominoLayer> play(
        const std::vector<std::string>& rows, const Faces& faces,
        const std::vector<size_t>& missing,
        const std::function<void(DominoLayer&)>& beforeTakingAway = {}) {
        auto layer = makeLayer(game, rows);
        tiles = layer->pieces()->list;
        for (size_t i = 0; i < faces.size(); ++i)
            setFaces(tiles[i], faces[i].first, faces[i].second);
        if (beforeTakingAway) beforeTakingAway(*layer);
        takeAway(layer, missing);
        game->appendLayer(layer);
        game->nextLayer();
        driver.buildLayerViews();
        return layer;
    }
    DominoHolePtr hole(size_t i) const { return game->activeLayer()->holes()[i]; }
    bool searched() const {
        return log.contains("Solution not found") || log.contains("Solved holes from all clusters");
    }

    std::shared_ptr<DominoGame> game = makeGame();
    DominoDriver driver{game};
    std::vector<DominoPiecePtr> tiles;
};

TEST_F(DominoJudgementTest, TileBetweenTwoTilesIsGoodWhateverTheSolutionsSay) {
    // The home of the (3, 3) tile lies between two 0 faces; the (0, 0) tile
    // from the lone hole fits there, and is good without a look at solution 0.
    auto layer = play({"------#--"}, {{0, 0}, {3, 3}, {0, 0}, {0, 0}}, {1, 3});
    driver.drop(tiles[3], hole(1));
    EXPECT_EQ(driver.gameIds(),
              (std::vector<std::string>{"placePieceToHole", "goodMove", "confirmPieces"}));
    EXPECT_TRUE(tiles[3]->confirmed);
    EXPECT_EQ(layer->solutions().size(), 1u);
    EXPECT_FALSE(searched());

    // The other tile then matches no stored solution; the search places
    // nothing more and finds the layer complete.
    driver.drop(tiles[1], hole(3));
    EXPECT_EQ(driver.gameIds().back(), "gameWon");
    EXPECT_EQ(layer->solutions().size(), 2u);
}

// Two lone holes with tiles of equal faces: the second tile dropped into the
// first hole matches solution 0 there unless its scale differs, in which case
// the move needs (and passes) a search of its own.
struct ScaleCase {
    double secondScale;
    size_t solutionsAfter;
    bool searched;
};

class DominoJudgementScaleTest : public DominoJudgementTest,
                                 public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(DominoJudgementScaleTest, StoredSolutionMatchesOnlyWithEqualScales) {
    const ScaleCase c = GetParam();
    auto layer = play({"--#--#--"}, {{2, 2}, {0, 0}, {2, 2}}, {0, 2}, [&](DominoLayer&) {
        tiles[2]->left->scale = c.secondScale;
        tiles[2]->right->scale = c.secondScale;
    });
    driver.drop(tiles[2], hole(0));
    EXPECT_EQ(driver.gameView().count("goodMove"), 1u);
    EXPECT_EQ(driver.gameView().count("badMove"), 0u);
    EXPECT_EQ(layer->solutions().size(), c.solutionsAfter);
    EXPECT_EQ(searched(), c.searched);
}

INSTANTIATE_TEST_SUITE_P(Scales, DominoJudgementScaleTest,
                         ::testing::Values(ScaleCase{1.0, 1u, false}, ScaleCase{0.65, 2u, true}));

TEST_F(DominoJudgementTest, SideConflictIsBadWithoutASearch) {
    // Rows "#--#", "----", "#--#": a above, b and c in the middle, d below.
    // The (0, 4) tile fits b's home (a and d show 4 to its right) but leaves
    // c's home facing a 4 and two 5s on its left side: nothing could go there.
    auto layer = play({"#--#", "----", "#--#"}, {{4, 5}, {1, 4}, {0, 4}, {4, 5}}, {1, 2});
    const int livesBefore = MyPlayer::getInstance()->lives();
    driver.drop(tiles[2], hole(1));
    EXPECT_EQ(driver.gameIds().back(), "badMove");
    EXPECT_TRUE(log.contains("Definitely not a good solution"));
    EXPECT_FALSE(searched());
    EXPECT_EQ(game->pl()->pieces->list.back(), tiles[2]);
    EXPECT_EQ(hole(1)->piece, nullptr);
    EXPECT_EQ(layer->solutions().size(), 1u);
    EXPECT_EQ(MyPlayer::getInstance()->lives(), std::max(0, livesBefore - 1));
}

TEST_F(DominoJudgementTest, SearchThatRunsOutOfStepsIsABadMove) {
    // Six holes that want a left face 0 and one that wants a right face 5.
    // The (0, 5) tile goes into the first hole, so the last one can never be
    // filled, but the search tries every order of the six equal tiles first.
    std::string row;
    Faces faces;
    std::vector<size_t> missing;
    for (size_t i = 0; i < 6; ++i) {
        row += "----#";
        faces.insert(faces.end(), {{0, 0}, {0, 0}});
        missing.push_back(2 * i + 1);
    }
    row += "----#";
    faces.insert(faces.end(), {{0, 5}, {5, 5}});
    missing.push_back(12);
    auto layer = play({row}, faces, missing);
    driver.drop(tiles[12], hole(1));
    EXPECT_EQ(driver.gameIds().back(), "badMove");
    EXPECT_TRUE(log.contains("Solution not found: Used 350 recursions"));
    EXPECT_TRUE(log.contains("Probably not a good solution, not enough time to find out"));
    EXPECT_EQ(layer->solutions().size(), 1u);
}

}  // namespace

// Every level the player can meet: the practice and the tournament level for
// each of the player's seeds, generated in a fresh run, checked by the
// model's own self-check and played to the end by the bot.
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "base/core/ValueJson.h"
#include "model/core/GamePlayer.h"
#include "model/core/MyPlayer.h"
#include "model/domino/DominoGame.h"
#include "model/domino/DominoLayer.h"
#include "model/domino/level/Levels.h"
#include "model/domino/level/MapLevel.h"
#include "support/model/DominoBot.h"

namespace zu::test {
namespace {

// The parameters are the seed of the player and the world, 0 for practice and 1 for the
// tournament.
class DominoBotTest : public ::testing::TestWithParam<std::tuple<int, int>> {};

TEST_P(DominoBotTest, GeneratedLevelIsWonWithMatchingBoards) {
    const auto [seed, world] = GetParam();
    {
        // The self-check has a run and a game of its own. The inner scope ends that run before the
        // next begins, so the bot plays a game the check has not touched.
        DominoRun run(seed);
        EXPECT_NO_THROW(DominoRun::checkLevel(run.newGame(world)));
    }
    DominoRun run(seed);
    DominoBot bot(run.newGame(world));
    const auto outcome = bot.play();
    EXPECT_TRUE(outcome.won) << outcome.stuck;
    EXPECT_EQ(outcome.badMoves, 0);
    EXPECT_EQ(outcome.mismatchedLayers, 0);
    // The practice level has a single layer and the tournament level ten; fewer finished layers
    // would mean the bot stopped early.
    EXPECT_EQ(outcome.layersFinished, world == 0 ? 1 : 10);
}

// Levels at the edges of what the catalogue accepts are played to the win too.
class DominoBotLimitsTest : public ::testing::TestWithParam<int> {};

// Each record replaces the first level of the first group in both worlds, and the bot has to win
// it in each.
TEST_P(DominoBotLimitsTest, LevelsAtTheCatalogueBoundsAreWon) {
    struct Limit {
        const char* name;
        const char* record;
    } limits[] = {
        {"least coverage, one face", R"({"size":[1,1],"layers":1,"maxClusterHoles":1,
          "maxClustersCount":1,"holesCoverage":0.1,"imageCount":1,"scaledImages":0})"},
        {"largest clusters, most scaled halves, most items", R"({"size":[1,1],"layers":3,
          "maxClusterHoles":4,"maxClustersCount":10,"holesCoverage":1,"imageCount":6,
          "scaledImages":20,"bombs":[1,1,1],"locks":[4,4,4],"bonuses":[4,4,4]})"},
        {"largest board", R"({"size":[10,10],"layers":1,"maxClusterHoles":4,"maxClustersCount":10,
          "holesCoverage":1,"imageCount":6,"scaledImages":20,"bombs":[1],"locks":[4],"bonuses":[4]})"},
        {"most layers", R"({"size":[1,2],"layers":20,"maxClusterHoles":4,"maxClustersCount":1,
          "holesCoverage":0.5,"imageCount":3,"scaledImages":20})"},
    };
    const int seed = GetParam();
    for (const auto& limit : limits) {
        SCOPED_TRACE(limit.name);
        // Writing the catalogue out and parsing it again makes a deep copy. Lists and records are
        // held by pointer, so edits made on the shared data would reach other tests.
        Value catalogue = parseJson(stringifyJson(DominoRun::levelData()));
        for (int world = 0; world < 2; ++world) {
            catalogue["difficulty_" + std::to_string(world)][0]["levels"].asList()->at(0) =
                parseJson(limit.record);
        }
        // The tournament world adds its scaled halves to the level's.
        catalogue["worlds"][1].asRecord()->set("incScales", 20);
        for (int world = 0; world < 2; ++world) {
            DominoRun run(seed, catalogue);
            DominoBot bot(run.newGame(world));
            const auto outcome = bot.play();
            EXPECT_TRUE(outcome.won) << "world " << world << ": " << outcome.stuck;
            EXPECT_EQ(outcome.mismatchedLayers, 0);
        }
    }
}

TEST(DominoLevelLimits, TheLeastCoverageTakesATileFromEveryBoard) {
    // Every place of a world has its own layout: fill them all with the
    // smallest board at the least coverage.
    Value catalogue = parseJson(stringifyJson(DominoRun::levelData()));
    // A tenth of a very small board can come to less than one tile, and rounding that down would
    // leave the player nothing to place.
    const Value level = parseJson(R"({"size":[1,1],"layers":1,"maxClusterHoles":1,
        "maxClustersCount":1,"holesCoverage":0.1,"imageCount":2,"scaledImages":0})");
    auto groups = std::make_shared<List>();
    for (int g = 0; g < Levels::GROUPS_PER_WORLD; ++g) {
        // The same level value is repeated at every index, so the places differ only by their
        // position.
        auto levels = std::make_shared<List>(Levels::LEVELS_PER_GROUP, level);
        groups->push_back(Value(rec({{"levels", Value(levels)}})));
    }
    catalogue.asRecord()->set("difficulty_0", Value(groups));
    DominoRun run(0, catalogue);
    for (int g = 0; g < Levels::GROUPS_PER_WORLD; ++g) {
        for (int i = 0; i < Levels::LEVELS_PER_GROUP; ++i) {
            // getLevel takes a group and an index but no world, so the world is selected first.
            MyPlayer::getInstance()->setSelectedWorld(0);
            Levels::getInstance()->getLevel(g, i)->setCurrent();
            auto game = run.newGame(0);
            // The layers are generated here without being played, as only the missing tiles
            // matter.
            game->generateLevel();
            // Stops on a wrong count, since with no layers the loop below would check nothing and
            // pass.
            ASSERT_EQ(game->layers().size(), 1u);
            for (const auto& layer : game->layers())
                EXPECT_FALSE(layer->missingPieces.empty()) << "group " << g << " level " << i;
        }
    }
}

// Three seeds, each with four limits in two worlds, make 24 games.
INSTANTIATE_TEST_SUITE_P(SomeSeeds, DominoBotLimitsTest, ::testing::Values(0, 17, 49));

// Range leaves out its end, so the seeds run from 0 to NUM_SEEDS - 1, each combined with both
// worlds.
INSTANTIATE_TEST_SUITE_P(EverySeed, DominoBotTest,
                         ::testing::Combine(::testing::Range(0, GamePlayer::NUM_SEEDS),
                                            ::testing::Values(0, 1)),
                         [](const auto& info) {
                             // Test names have to be unique and made of plain letters and digits:
                             // seed 3 in world 0 becomes PracticeSeed3.
                             return std::string(std::get<1>(info.param) == 0 ? "Practice"
                                                                             : "Tournament") +
                                    "Seed" + std::to_string(std::get<0>(info.param));
                         });

}  // namespace
}  // namespace zu::test

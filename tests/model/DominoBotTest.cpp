// Every level the player can meet: the practice and the tournament level for
// each of the player's seeds, generated in a fresh run, checked by the
// model's own self-check and played to the end by the bot.
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "model/core/GamePlayer.h"
#include "support/model/DominoBot.h"

namespace zu::test {
namespace {

class DominoBotTest : public ::testing::TestWithParam<std::tuple<int, int>> {};

TEST_P(DominoBotTest, GeneratedLevelIsWonWithMatchingBoards) {
    const auto [seed, world] = GetParam();
    {
        DominoRun run(seed);
        EXPECT_NO_THROW(DominoRun::checkLevel(run.newGame(world)));
    }
    DominoRun run(seed);
    DominoBot bot(run.newGame(world));
    const auto outcome = bot.play();
    EXPECT_TRUE(outcome.won) << outcome.stuck;
    EXPECT_EQ(outcome.badMoves, 0);
    EXPECT_EQ(outcome.mismatchedLayers, 0);
    EXPECT_EQ(outcome.layersFinished, world == 0 ? 1 : 10);
}

INSTANTIATE_TEST_SUITE_P(EverySeed, DominoBotTest,
                         ::testing::Combine(::testing::Range(0, GamePlayer::NUM_SEEDS),
                                            ::testing::Values(0, 1)),
                         [](const auto& info) {
                             return std::string(std::get<1>(info.param) == 0 ? "Practice"
                                                                             : "Tournament") +
                                    "Seed" + std::to_string(std::get<0>(info.param));
                         });

}  // namespace
}  // namespace zu::test

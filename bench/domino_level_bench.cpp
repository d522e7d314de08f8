// Whole levels as the player meets them, each in a fresh run of the model:
// generateLevel for the practice level and for the ten-layer tournament
// level, and the tournament level generated and played to its end by the
// bot (every move through the game's own calls and judgement).
#include <benchmark/benchmark.h>

#include <memory>

#include "base/core/Debug.h"
#include "model/core/GamePlayer.h"
#include "model/domino/DominoGame.h"
#include "support/model/DominoBot.h"

using namespace zu;
using namespace zu::test;

namespace {

// The seed index moves on with every run, so the figures are an average
// over the player's seeds rather than one board.
int nextSeed() {
    static int seed = 0;
    return seed++ % GamePlayer::NUM_SEEDS;
}

void BM_GenerateLevel(benchmark::State& state) {
    Debug::setSink([](const std::string&) {});
    Debug::logLevel = -1;
    const int world = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto run = std::make_unique<DominoRun>(nextSeed());
        auto game = run->newGame(world);
        state.ResumeTiming();
        game->generateLevel();
        benchmark::DoNotOptimize(game->layers().size());
        state.PauseTiming();
        game.reset();
        run.reset();
        state.ResumeTiming();
    }
    state.SetLabel(world == 0 ? "practice" : "tournament");
}
BENCHMARK(BM_GenerateLevel)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_BotPlaysTournamentLevel(benchmark::State& state) {
    Debug::setSink([](const std::string&) {});
    Debug::logLevel = -1;
    int won = 0;
    int moves = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto run = std::make_unique<DominoRun>(nextSeed());
        auto bot = std::make_unique<DominoBot>(run->newGame(1));
        state.ResumeTiming();
        const auto outcome = bot->play();
        won += outcome.won;
        moves += outcome.moves;
        state.PauseTiming();
        bot.reset();
        run.reset();
        state.ResumeTiming();
    }
    state.counters["won"] = won == static_cast<int>(state.iterations());
    state.counters["moves"] = benchmark::Counter(moves, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_BotPlaysTournamentLevel)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

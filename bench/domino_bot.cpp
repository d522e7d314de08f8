// Plays the practice and the tournament level for each of the player's 50
// seeds, each seed in a fresh run, and prints how every game ended.
#include <cstdio>
#include <exception>
#include <string>

#include "base/core/Debug.h"
#include "model/core/GamePlayer.h"
#include "model/core/MyPlayer.h"
#include "support/model/DominoBot.h"

// Runs every seed and world pair in its own try block, so an exception ends that game alone and
// the loop goes on to the next. Wins and games are tallied across the loop, and the two totals
// decide the exit status.
int main() {
    using zu::test::DominoBot;
    using zu::test::DominoRun;
    zu::Debug::setSink([](const std::string&) {});
    int won = 0;
    int games = 0;
    for (int seed = 0; seed < zu::GamePlayer::NUM_SEEDS; ++seed) {
        for (int world = 0; world < 2; ++world) {
            // Counted before the try, so a game that throws still keeps won below games.
            ++games;
            std::string result;
            try {
                DominoRun run(seed);
                const double randSeed = zu::MyPlayer::getInstance()->randSeed();
                DominoRun::checkLevel(run.newGame(world));
                DominoBot bot(run.newGame(world));
                auto outcome = bot.play();
                // A win with mismatched layers prints gameWon but is not counted here.
                if (outcome.won && outcome.mismatchedLayers == 0) ++won;
                std::printf(
                    "seed %2d (%.0f) %-10s %s: %d moves, %d bad, %d refused, %d layers, %d "
                    "mismatched%s%s\n",
                    seed, randSeed, world == 0 ? "practice" : "tournament",
                    outcome.won ? "gameWon" : "NOT WON", outcome.moves, outcome.badMoves,
                    outcome.refused, outcome.layersFinished, outcome.mismatchedLayers,
                    outcome.stuck.empty() ? "" : ", ", outcome.stuck.c_str());
            } catch (const std::exception& e) {
                // randSeed is scoped to the try block, so this line shows the seed index alone.
                std::printf("seed %2d %-10s ERROR: %s\n", seed,
                            world == 0 ? "practice" : "tournament", e.what());
            }
        }
    }
    std::printf("%d of %d games won\n", won, games);
    // With 50 seeds there are 100 games, and 99 wins already return 1.
    return won == games ? 0 : 1;
}

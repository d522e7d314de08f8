#pragma once

#include <memory>
#include <string>

#include "base/core/Value.h"
#include "support/model/DominoDriver.h"

namespace zu::test {

// Plays a generated level to the end with nothing but the model's own hint
// search (the best hole, the tile the newest solution puts there) and the
// calls the puzzle screen makes, through the headless driver. After every
// finished layer it checks that the whole board matches: every half equals
// the halves next to it.
class DominoBot : public DominoDriver {
  public:
    struct Outcome {
        bool won = false;
        int moves = 0;
        int badMoves = 0;
        int refused = 0;
        int layersFinished = 0;
        int mismatchedLayers = 0;
        // Why the bot gave up, empty when it did not.
        std::string stuck;
    };

    static constexpr int MAX_MOVES = 2000;

    explicit DominoBot(const std::shared_ptr<DominoGame>& game);

    // Generates the level (the screen's first call) and plays it.
    Outcome play();
    // Plays on from the current state.
    Outcome playOn();

    // True when every tile of the layer lies in a hole and each of its halves
    // shows the code of every neighbouring half on that side.
    static bool boardMatches(const DominoLayer& layer);

  protected:
    void answerGame(const std::string& id, const RecordPtr& params) override;

  private:
    std::shared_ptr<DominoLayer> playing_;
    Outcome outcome_;
};

// A fresh run of the app, as far as the puzzle model sees it: a new
// database, player, catalogue (loaded from the shipped data files) and item
// registry, with the player's seed moved on `seedSteps` times.
class DominoRun {
  public:
    // The shipped level catalogue and balance, read from the source tree.
    static const Value& levelData();
    static const Value& balance();

    explicit DominoRun(int seedSteps = 0);
    // The same over a level catalogue of the test's own.
    DominoRun(int seedSteps, const Value& catalogue);
    ~DominoRun();
    DominoRun(const DominoRun&) = delete;
    DominoRun& operator=(const DominoRun&) = delete;

    // A game of the first level of the world (0 practice, 1 tournament),
    // not generated yet.
    std::shared_ptr<DominoGame> newGame(int world);
    // Generates the game's level and runs its self-check, which throws for a
    // level that cannot be played; the game is unfit for play afterwards.
    static void checkLevel(const std::shared_ptr<DominoGame>& game);

  private:
    std::string dir_;
};

}  // namespace zu::test

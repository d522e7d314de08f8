#pragma once

namespace zu::test {

// Drops the service wrappers, the quest registry, the player and the game
// database, so the next test or run of the game starts them afresh.
void resetGameSingletons();

}  // namespace zu::test

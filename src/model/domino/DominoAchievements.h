#pragma once

#include <string>

namespace zu {

// The game-services achievements that the puzzle's bonuses unlock or step.
// Their ids are settings, known here by their roles.
class DominoAchievements {
  public:
    static constexpr const char* BONUS_COLLECTED = "achievement_domino_bonus_collected";
    static constexpr const char* KEY_USED = "achievement_domino_key_used";
    static constexpr const char* BOMB_COLLECTED = "achievement_domino_bomb_collected";
    static constexpr const char* BOMBS_STEP_1 = "achievement_domino_bombs_1";
    static constexpr const char* BOMBS_STEP_2 = "achievement_domino_bombs_2";
    static constexpr const char* BOMBS_STEP_3 = "achievement_domino_bombs_3";

    static void unlock(const char* role);
    static void increment(const char* role);
};

}  // namespace zu

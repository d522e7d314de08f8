#pragma once

namespace zu {

// The game-services achievements that the puzzle's bonuses unlock or step,
// known here by their roles. Each role's id is the entry of that name in the
// setting "achievementIds", as the game is registered with the service.
class DominoAchievements {
  public:
    static constexpr const char* SETTING = "achievementIds";
    static constexpr const char* BONUS_COLLECTED = "bonusCollected";
    static constexpr const char* KEY_USED = "keyUsed";
    static constexpr const char* BOMB_COLLECTED = "bombCollected";
    static constexpr const char* BOMBS_STEP_1 = "bombSteps1";
    static constexpr const char* BOMBS_STEP_2 = "bombSteps2";
    static constexpr const char* BOMBS_STEP_3 = "bombSteps3";

    // A role without an id in the settings is logged and reaches no service.
    static void unlock(const char* role);
    static void increment(const char* role);
};

}  // namespace zu

#pragma once

#include <memory>
#include <string>

#include "model/core/QuestReward.h"

namespace zu {

// The game's rewards: "coin", "time", "life", "maxLives" and "hint", each
// with its icon and text, credited to the player (a time reward goes to the
// round timer's table instead).
class MyQuestReward : public QuestReward {
  public:
    static constexpr const char* TIME = "time";
    static constexpr const char* LIFE = "life";
    static constexpr const char* MAX_LIVES = "maxLives";
    static constexpr const char* HINT = "hint";
    // The round timer, whose "time" a time reward adds to.
    static constexpr const char* ROUND_TIMER = "level_timeout";

    // Throws for a kind outside the five.
    MyQuestReward(std::string type, double amount, int unused1 = -1, int unused2 = -1);

    // Throws when the kind was changed to one outside the five.
    void give() override;
    // "20,000" for coins, "+15s" for time, the plain amount otherwise.
    std::string getString() const override;
};

}  // namespace zu

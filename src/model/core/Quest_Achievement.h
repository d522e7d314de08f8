#pragma once

#include "model/core/Quest_Common.h"

namespace zu {

// An achievement: every event of its id is one step towards the goal. Its
// table still records the type "normal"; only the field says "achievement".
class Quest_Achievement : public Quest_Common {
  public:
    Quest_Achievement(std::string name, std::string desc, std::string eventType,
                      std::shared_ptr<IGamePlayer> player, int32_t goal,
                      std::vector<QuestRewardPtr> rewards, int32_t level = 1);

    bool onEventTriggerCheck(GameEvent& event) override;

    int32_t level;
};

using Quest_AchievementPtr = std::shared_ptr<Quest_Achievement>;

}  // namespace zu

/*
 * Builds achievements on the counting quest, adding one step per event whatever the event carries.
 */
#include "model/core/Quest_Achievement.h"

namespace zu {

// The explicit 0 for the coin reward keeps the default coins from being appended to the given
// list.
Quest_Achievement::Quest_Achievement(std::string name, std::string desc, std::string eventType,
                                     std::shared_ptr<IGamePlayer> player, int32_t goal,
                                     std::vector<QuestRewardPtr> rewards, int32_t level)
    : Quest_Common(std::move(name), std::move(desc), goal, std::move(eventType), std::move(player),
                   0, 0, std::move(rewards)),
      level(level) {
    type = TYPE_ACHIEVEMENT;
    itemAtlasName = ICON_ATLAS;
    itemTextureName = "coinamount_4";
}

bool Quest_Achievement::onEventTriggerCheck(GameEvent&) {
    setGoalProgress(goalProgress() + 1);
    return true;
}

}  // namespace zu

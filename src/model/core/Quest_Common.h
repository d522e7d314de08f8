#pragma once

#include <optional>

#include "model/core/Quest.h"
#include "base/message/EventDispatcher.h"

namespace zu {

// A quest that counts one game-wide event id towards a goal. While
// activated it listens for that id on the quest registry's hub; reaching the
// goal finishes and deactivates it.
class Quest_Common : public Quest {
  public:
    static constexpr double DEFAULT_COIN_REWARD = 5000;

    // Without a rewards list, a coin reward of `coinReward` is the reward;
    // with one, it is appended when positive.
    Quest_Common(std::string name, std::string desc, int32_t goal, std::string eventType,
                 std::shared_ptr<IGamePlayer> player, double coinReward = DEFAULT_COIN_REWARD,
                 double timeLimitMinutes = 0,
                 std::optional<std::vector<QuestRewardPtr>> rewards = std::nullopt);
    ~Quest_Common() override;

    // Setting true starts listening (and joins the active quests) first.
    void setActivated(bool activated) override;
    void activateOnLoad() override;
    void deactivate() override;
    bool giveReward() override;

    void incTimePassed(double ms);
    void checkTimeout();
    void checkFinished();

    virtual void activationCheck() {}
    // Whether the event counts; the base counts nothing.
    virtual bool onEventTriggerCheck(GameEvent& event);

    void dispose() override;

    std::string eventType;
    double startTime = 0;

  private:
    void startListening();
    void stopListening();
    void onEvent(GameEvent& event);

    std::weak_ptr<EventDispatcher> listenHub_;
    ListenerId listener_ = 0;
};

}  // namespace zu

/*
 * Ties a quest's activation to a listener on the registry's hub and turns the events it hears into
 * progress. Each event passes through onEvent, which lets the subclass decide whether it counts,
 * reports the progress and then tests the goal. Reaching the goal finishes the quest and removes
 * the listener. The quest must be owned by a shared pointer before it is activated.
 */
#include "model/core/Quest_Common.h"

#include "base/core/Debug.h"
#include "base/message/GameEvent.h"
#include "model/core/Quests.h"
#include "base/time/Clock.h"

namespace zu {

Quest_Common::Quest_Common(std::string name, std::string desc, int32_t goal, std::string eventType,
                           std::shared_ptr<IGamePlayer> player, double coinReward,
                           double timeLimitMinutes,
                           std::optional<std::vector<QuestRewardPtr>> rewards)
    : Quest(std::move(name), std::move(desc), TYPE_NORMAL,
            rewards.value_or(std::vector<QuestRewardPtr>{}), std::move(player)),
      eventType(std::move(eventType)) {
    this->goal = goal;
    this->time = timeLimitMinutes;
    if (coinReward > 0)
        this->rewards.push_back(std::make_shared<QuestReward>(QuestReward::COIN, coinReward));
}

Quest_Common::~Quest_Common() {
    stopListening();
}

// The listener is in place before the flag is written, and activationCheck still sees the old
// flag. Passing false only writes the flag; deactivate() also removes the listener.
void Quest_Common::setActivated(bool v) {
    if (v) {
        Debug::log("Activating quest " + name + " (" + std::to_string(qId) + ")");
        Debug::log("Adding event trigger: " + eventType);
        startTime = WallClock::current().nowMs();
        startListening();
        Quests::getInstance()->quests.push_back(sharedAs<Quest>());
        Debug::log("Quest " + std::to_string(qId) + " activated");
        activationCheck();
    }
    Quest::setActivated(v);
}

void Quest_Common::activateOnLoad() {
    setActivated(true);
}

void Quest_Common::deactivate() {
    Quest::setActivated(false);
    stopListening();
    Debug::log("Quest " + std::to_string(qId) + " deactivated");
}

void Quest_Common::startListening() {
    // One listener at most: activating an active quest must not count each
    // event twice, and deactivate() must be able to take it away.
    stopListening();
    auto hub = Quests::getInstance()->modelHub();
    // The hub holds only a weak reference, so listening does not keep a quest alive.
    std::weak_ptr<Quest_Common> self = sharedAs<Quest_Common>();
    listener_ = hub->addEventListener(
        eventType,
        [self](Event& e) {
            if (auto q = self.lock()) {
                auto* ge = dynamic_cast<GameEvent*>(&e);
                // An event of another class is rewrapped with its id and result, so onEvent can
                // rely on getting a GameEvent.
                GameEvent wrapped(e.type(), GameEvent::resultOf(e));
                q->onEvent(ge ? *ge : wrapped);
            }
        },
        weak_from_this());
    listenHub_ = hub;
}

void Quest_Common::stopListening() {
    if (auto hub = listenHub_.lock()) hub->removeEventListener(eventType, listener_);
    listenHub_.reset();
    listener_ = 0;
}

void Quest_Common::onEvent(GameEvent& event) {
    // A listener can outlast the activated flag, for example after reset(), and this test keeps
    // such events from counting.
    if (!activated() || finished() || claimed()) return;
    if (onEventTriggerCheck(event)) {
        auto self = sharedAs<Quest>();
        Quests::postEvent(MSG_CHANGE_PROGRESS, rec({{"quest", self}}));
        sendViewMessage(MSG_CHANGE_PROGRESS, rec({{"progress", goalProgress()}, {"quest", self}}));
    }
    checkFinished();
    Debug::log("Quest " + std::to_string(qId) + " progress: " + numberToString(goalProgress()) +
               " / " + std::to_string(goal));
}

bool Quest_Common::onEventTriggerCheck(GameEvent&) {
    return false;
}

bool Quest_Common::giveReward() {
    if (!Quest::giveReward()) return false;
    Quests::postEvent(MSG_GIVE_REWARD, rec({{"quest", sharedAs<Quest>()}}));
    return true;
}

void Quest_Common::incTimePassed(double ms) {
    // The limit is in minutes and the elapsed time in milliseconds: a limit of 2 stops the sum at
    // 120000.
    timePassed = std::min(timePassed + ms, time * 60000);
}

void Quest_Common::checkTimeout() {
    if (timePassed / 60000 >= time) deactivate();
}

void Quest_Common::checkFinished() {
    if (goalProgress() < goal) return;
    Debug::log("Quest " + std::to_string(qId) + " finished");
    // Listeners told of the finish still find the quest activated, since deactivation follows.
    // With a goal of 3, progress 2 returns above and 3 gets here.
    finish();
    deactivate();
}

void Quest_Common::dispose() {
    stopListening();
    Quest::dispose();
}

}  // namespace zu

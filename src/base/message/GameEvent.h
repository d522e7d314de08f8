#pragma once

#include <string>

#include "base/core/Value.h"
#include "base/message/Event.h"

namespace zu {

// The game's event: a type and a payload record, `result`. Hubs carry
// messages in it ({id, params} to views, {id, params, type} to models, the
// change records of tables), widgets dispatch their taps and slider moves
// with it, and the quest registry relays game-wide events with it.
class GameEvent : public Event {
  public:
    static constexpr const char* BUTTON_TOUCH = "buttonTouch";
    static constexpr const char* OBJECT_MESSAGE = "objectMessage";
    static constexpr const char* MODEL_MESSAGE = "modelMessage";
    static constexpr const char* VIEW_EVENT = "viewEvent";
    static constexpr const char* SPIN = "spin";
    static constexpr const char* COLLECT_FLASK = "collectFlask";
    static constexpr const char* COLLECT_ANIMAL = "collectAnimal";
    static constexpr const char* CHECK_VICTORY = "checkForVictory";
    static constexpr const char* CHANGE_TIME = "changeTime";
    static constexpr const char* CHANGE_COINS = "changeCoins";
    static constexpr const char* LOAD_SCENE = "loadScene";
    static constexpr const char* THROW_ITEM = "throwItem";
    static constexpr const char* THROW_ITEM_START = "throwItemStart";
    static constexpr const char* QUEST_GIVE_REWARD = "questGiveReward";
    static constexpr const char* QUEST_HAGGLING = "questHaggling";
    static constexpr const char* QUEST_CHANGE_PROGRESS = "questChangeProgress";
    static constexpr const char* QUEST_FINISH = "questFinish";
    static constexpr const char* ITEM_FLY_AWAY = "itemFlyAway";
    static constexpr const char* FINISH_LEVEL = "finishLevel";
    static constexpr const char* SET_GAMEDATA = "setGameData";
    static constexpr const char* CRAFTED_ITEM = "craftedItem";
    static constexpr const char* ADD_ITEM_TO_INVENTORY = "addItemToInventory";
    static constexpr const char* REMOVE_ITEM_FROM_INVENTORY = "removeItemFromInventory";
    static constexpr const char* CONFIRM_PIECE = "confirmPiece";
    static constexpr const char* USE_HINT = "useHint";
    static constexpr const char* ACCEPT_QUEST = "acceptQuest";
    static constexpr const char* TRIGGER_SPEED_BONUS = "triggerSpeedBonus";
    static constexpr const char* STORY_EVENT = "storyEvent";
    static constexpr const char* REMOVE_QUEST = "removeQuest";
    static constexpr const char* WATCHED_VIDEO = "watchedVideo";
    static constexpr const char* UI_UPDATE_PROGRESS_BAR = "updateProgressBar";

    // A null result is replaced by an empty record, so handlers can always
    // read fields. The record is shared, never copied.
    explicit GameEvent(std::string type, RecordPtr result = nullptr, bool bubbles = false,
                       bool cancelable = false);

    const RecordPtr& result() const { return result_; }
    bool cancelable() const { return cancelable_; }

    // The result of any event: a GameEvent's own, or the data record of a
    // plain event (an empty record when it has none).
    static RecordPtr resultOf(const Event& event);

    // Calls fn with the event as a GameEvent; a plain event of the same type
    // is wrapped first, so handlers can take GameEvent& either way.
    template <class Fn>
    static void deliver(Event& event, Fn&& fn) {
        if (auto* ge = dynamic_cast<GameEvent*>(&event)) {
            fn(*ge);
            return;
        }
        GameEvent wrapped(event.type(), resultOf(event), event.bubbles());
        fn(wrapped);
    }

  private:
    RecordPtr result_;
    bool cancelable_;
};

}  // namespace zu

#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/message/GameModel.h"
#include "model/database/GameData.h"
#include "model/core/QuestReward.h"

namespace zu {

class IGamePlayer;

// A persistent quest record: its state (finished, activated, claimed,
// progress) lives in the table "quest_<name>" and is saved where it differs
// from the defaults. Every change of that table reaches the views twice: as
// the plain forwarded change and again as "setData".
class Quest : public GameModel {
  public:
    static constexpr const char* TABLE_PREFIX = "quest_";
    static constexpr const char* TYPE_NORMAL = "normal";
    static constexpr const char* TYPE_ACHIEVEMENT = "achievement";
    static constexpr const char* KEY_TYPE = "type";
    static constexpr const char* KEY_FINISHED = "finished";
    static constexpr const char* KEY_ACTIVATED = "activated";
    static constexpr const char* KEY_CLAIMED = "claimed";
    static constexpr const char* KEY_GOAL_PROGRESS = "goalProgress";
    // What quests post on the registry's hub (and, for progress, tell their views).
    static constexpr const char* MSG_CHANGE_PROGRESS = "quest_change_progress";
    static constexpr const char* MSG_GIVE_REWARD = "quest_give_reward";
    static constexpr const char* MSG_REMOVE = "quest_remove";
    static constexpr const char* ICON_ATLAS = "ui_core_icons";

    Quest(std::string name, std::string desc, std::string type, std::vector<QuestRewardPtr> rewards,
          std::shared_ptr<IGamePlayer> player);

    bool finished() const;
    void setFinished(bool finished);
    bool activated() const;
    virtual void setActivated(bool activated);
    bool claimed() const;
    // Claiming also deactivates.
    void setClaimed(bool claimed);
    double goalProgress() const;
    void setGoalProgress(double progress);

    // Clears the four state keys; a listening quest keeps listening.
    virtual void reset();
    virtual void activate();
    virtual void activateOnLoad();
    virtual void deactivate();
    void finish();
    // Gives the rewards once: false when they were already claimed.
    virtual bool giveReward();
    virtual void check() {}
    void remove();

    // The quest's story line, drawn once from the player's seed.
    std::string generateStory();
    // The thanks line that goes with the drawn story; throws before a draw.
    std::string generateThanks();
    // The common data object "text", with the "<character>_quests" and
    // "<character>_thanks" lists; handed over by the root at start-up.
    static void setTextData(RecordPtr text);

    void onDataMessage(GameEvent& event) override;
    void dispose() override;

    const GameDataPtr& table() const { return table_; }

    std::string name;
    std::string desc;
    std::string type;
    int32_t goal = 0;
    std::vector<QuestRewardPtr> rewards;
    std::shared_ptr<IGamePlayer> player;
    int qId;
    std::string itemAtlasName;
    std::string itemTextureName;
    // Time limit in minutes, 0 for none.
    double time = 0;
    double timePassed = 0;
    std::string story;
    std::string thanks;
    std::string character;
    int32_t item1 = -1;
    int32_t item2 = -1;
    double x = 0;
    double y = 0;
    bool alwaysAddTime = false;

  private:
    static int nextQId_;
    int storyIndex_ = -1;
    GameDataPtr table_;
};

using QuestPtr = std::shared_ptr<Quest>;

}  // namespace zu

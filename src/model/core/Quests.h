#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/message/GameModel.h"
#include "model/database/GameData.h"
#include "model/core/Quest.h"
#include "model/core/Quest_Achievement.h"

namespace zu {

class IGamePlayer;

// The quest registry. Its model hub is the game-wide event channel: any
// model posts an event there (postEvent), and the registry re-sends it on
// the same hub under its own id, where quests and scene models listen by
// id, and to its connected views. It also holds the nine achievements in
// three rows and the three current ones, one per row, whose columns are
// kept in the table "achievements".
class Quests : public GameModel {
  public:
    static constexpr const char* TABLE = "achievements";
    static constexpr int ROWS = 3;

    // Made on first use; connects to "achievements" and has the database
    // reset and reload the current achievements around every load.
    static std::shared_ptr<Quests> getInstance();
    // Forgets the one registry (tests start from here).
    static void resetInstance();
    // Posts a game-wide event on the registry's model hub.
    static void postEvent(const std::string& id, RecordPtr params = nullptr);

    static std::string slotKey(int row) { return "slot_" + std::to_string(row); }

    // Where the column draws take their uniform reals in [0, 1) from; the
    // platform's unseeded generator unless a test sets another.
    using RandomSource = std::function<double()>;
    void setRandomSource(RandomSource source);

    void loadQuestsDatabase();
    // Draws a column of the row, stores it in the row's slot and gives that
    // achievement.
    Quest_AchievementPtr getRandAchievement(int row);
    void generateRandomAchievements();
    void resetQuests();
    void loadAchievementsFromStorage();
    bool hasUnclaimedAchievement() const;
    void syncQuestsRewards() {}

    QuestPtr getQuestByName(const std::string& name) const;
    // Last activated first.
    std::vector<QuestPtr> getQuestsByType(const std::string& type) const;
    bool removeQuest(const std::string& name);
    // Throws when questsDB has no quest of that name.
    QuestPtr offerQuestFromDB(const std::string& name);

    void onModelMessage(GameEvent& event) override;
    void dispose() override;

    const GameDataPtr& table() const { return table_; }

    std::shared_ptr<IGamePlayer> player;
    std::vector<std::vector<Quest_AchievementPtr>> achievementsDB;
    std::vector<QuestPtr> achievements;
    std::vector<QuestPtr> quests;
    std::vector<QuestPtr> questsDB;

  private:
    void connect();

    GameDataPtr table_;
    RandomSource random_;
};

}  // namespace zu

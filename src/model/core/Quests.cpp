/*
 * Runs the single quest registry, which relays game-wide events and manages the achievements on
 * offer. An event posted through postEvent arrives in onModelMessage, is unpacked and goes out
 * again under its own id, first to the hub's listeners and then to the views. The achievement
 * table is built once, a column per row is drawn or read back from storage, and the chosen entries
 * form the current list. Database hooks let a load reset that list and then rebuild it.
 */
#include "model/core/Quests.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <stdexcept>

#include "base/core/Debug.h"
#include "base/message/GameEvent.h"
#include "base/core/ValueJson.h"
#include "model/database/GameDatabase.h"

namespace zu {

namespace {

std::shared_ptr<Quests>& instance() {
    static std::shared_ptr<Quests> i;
    return i;
}

// The engine sits behind a shared pointer so that copies of the returned function advance one
// common sequence instead of each repeating it.
Quests::RandomSource platformRandom() {
    auto engine = std::make_shared<std::mt19937>(std::random_device{}());
    return [engine] { return std::uniform_real_distribution<double>(0.0, 1.0)(*engine); };
}

struct AchievementDef {
    const char* desc;
    const char* eventType;
    int goal;
};

// Rows of three; the row picks the icon, the column is drawn.
constexpr AchievementDef ACHIEVEMENTS[Quests::ROWS][3] = {
    {{"Place 30 pieces correctly", GameEvent::CONFIRM_PIECE, 30},
     {"Trigger chain bonus 10x", GameEvent::TRIGGER_SPEED_BONUS, 10},
     {"Save 3 creatures", GameEvent::COLLECT_ANIMAL, 3}},
    {{"Finish 4 levels", GameEvent::FINISH_LEVEL, 4},
     {"Collect 3 flasks", GameEvent::COLLECT_FLASK, 3},
     {"Spin 10 times", GameEvent::SPIN, 10}},
    {{"Collect any 20 items", GameEvent::ADD_ITEM_TO_INVENTORY, 20},
     {"Craft 3 items", GameEvent::CRAFTED_ITEM, 3},
     {"Use hint 3 times", GameEvent::USE_HINT, 3}},
};

}  // namespace

// The instance is stored before connect() runs, because connect() needs a shared pointer to it and
// any nested getInstance() call must find it instead of making another.
std::shared_ptr<Quests> Quests::getInstance() {
    if (!instance()) {
        instance() = std::make_shared<Quests>();
        instance()->connect();
    }
    return instance();
}

void Quests::resetInstance() {
    if (instance()) instance()->dispose();
    instance().reset();
}

void Quests::postEvent(const std::string& id, RecordPtr params) {
    getInstance()->modelHub()->sendEvent(id, std::move(params));
}

void Quests::connect() {
    random_ = platformRandom();
    auto db = GameDatabase::getInstance();
    table_ = db->createConnection(TABLE, *this);
    for (int row = 0; row < ROWS; ++row) {
        table_->setDefault(slotKey(row), 0);
        table_->setStorageDef(slotKey(row), rec({{GameData::FLAG_SAVE, true}}));
    }
    // The hooks hold the registry weakly, so they do nothing once it has been reset and do not
    // keep it alive.
    std::weak_ptr<Quests> self = sharedAs<Quests>();
    db->setQuestHooks(
        [self] {
            if (auto q = self.lock()) q->resetQuests();
        },
        [self] {
            if (auto q = self.lock()) q->loadAchievementsFromStorage();
        });
}

void Quests::setRandomSource(RandomSource source) {
    random_ = source ? std::move(source) : platformRandom();
}

// Call this once per registry, after player is set: rows are appended, and each achievement takes
// the player pointer as it is now. The icon number follows the row, so row 0 gets "coinamount_3"
// and row 2 "coinamount_5", replacing the one set by the constructor.
void Quests::loadQuestsDatabase() {
    for (int row = 0; row < ROWS; ++row) {
        std::vector<Quest_AchievementPtr> entries;
        for (int col = 0; col < 3; ++col) {
            const AchievementDef& def = ACHIEVEMENTS[row][col];
            std::string name = "achievement_" + std::to_string(row) + "_" + std::to_string(col);
            auto a = std::make_shared<Quest_Achievement>(
                name, def.desc, def.eventType, player, def.goal,
                std::vector<QuestRewardPtr>{std::make_shared<QuestReward>(QuestReward::COIN, 0)});
            a->itemAtlasName = Quest::ICON_ATLAS;
            a->itemTextureName = "coinamount_" + std::to_string(3 + row);
            entries.push_back(a);
        }
        achievementsDB.push_back(std::move(entries));
    }
}

// Throws for a row that was not loaded. Rounding makes the middle of three columns as likely as
// the two outer ones together: 0.2 gives floor(0.4 + 0.5) = 0, 0.5 gives 1 and 0.8 gives 2. The
// clamp covers a random source that strays outside its range.
Quest_AchievementPtr Quests::getRandAchievement(int row) {
    const auto& entries = achievementsDB.at(static_cast<size_t>(row));
    double n = static_cast<double>(entries.size());
    int col = static_cast<int>(std::floor(random_() * (n - 1) + 0.5));
    col = std::clamp(col, 0, static_cast<int>(entries.size()) - 1);
    table_->update(slotKey(row), col);
    return entries[static_cast<size_t>(col)];
}

void Quests::generateRandomAchievements() {
    Debug::log("Generating achievements, clearing " + std::to_string(achievements.size()) +
               " old achievements first");
    for (const auto& a : achievements) {
        // Both calls are needed: reset() clears the state but leaves the listener, which
        // deactivate() takes away.
        a->reset();
        a->deactivate();
    }
    achievements.clear();
    for (int row = 0; row < static_cast<int>(achievementsDB.size()); ++row) {
        auto a = getRandAchievement(row);
        // An achievement may have been drawn before, so its old progress and claim are cleared. It
        // is listed here but not activated.
        a->reset();
        achievements.push_back(a);
    }
}

// The list itself is kept; only the state and the listeners go.
void Quests::resetQuests() {
    for (const auto& a : achievements) {
        a->reset();
        a->deactivate();
    }
}

void Quests::loadAchievementsFromStorage() {
    for (const auto& a : achievements) a->deactivate();
    achievements.clear();
    for (int row = 0; row < static_cast<int>(achievementsDB.size()); ++row) {
        const auto& entries = achievementsDB[static_cast<size_t>(row)];
        if (entries.empty()) continue;
        Value slot = table_->select(slotKey(row));
        double col = slot.toNumber();
        // Only a hand-edited save holds another column; the row then shows
        // its first achievement rather than none.
        if (!(col >= 0 && col < static_cast<double>(entries.size())) || col != std::floor(col)) {
            Debug::log("Achievement " + slotKey(row) + " holds " + slot.toString() +
                       ", which names no achievement; using column 0");
            col = 0;
        }
        achievements.push_back(entries[static_cast<size_t>(col)]);
    }
}

bool Quests::hasUnclaimedAchievement() const {
    return std::any_of(achievements.begin(), achievements.end(),
                       [](const QuestPtr& a) { return a->finished() && !a->claimed(); });
}

// The search runs forwards, so among quests sharing a name the one added first is returned.
// removeQuest searches from the other end. Null means no match.
QuestPtr Quests::getQuestByName(const std::string& name) const {
    for (const auto& q : quests)
        if (q->name == name) return q;
    return nullptr;
}

std::vector<QuestPtr> Quests::getQuestsByType(const std::string& type) const {
    std::vector<QuestPtr> found;
    for (auto it = quests.rbegin(); it != quests.rend(); ++it)
        if ((*it)->type == type) found.push_back(*it);
    return found;
}

bool Quests::removeQuest(const std::string& name) {
    for (auto it = quests.rbegin(); it != quests.rend(); ++it) {
        if ((*it)->name != name) continue;
        Debug::log("Found, deleting quest " + name);
        // A reverse iterator's base() lies one past its element, hence the step. For the last of
        // three quests, base() is the end and next(it).base() is index 2. The erase invalidates
        // the iterators, so the loop must end here.
        quests.erase(std::next(it).base());
        return true;
    }
    return false;
}

// Only quests of the normal type join the active list; others are just returned.
QuestPtr Quests::offerQuestFromDB(const std::string& name) {
    for (const auto& q : questsDB) {
        if (q->name != name) continue;
        if (q->type == Quest::TYPE_NORMAL) quests.push_back(q);
        return q;
    }
    throw std::runtime_error("Quest '" + name + "' not found!");
}

void Quests::onModelMessage(GameEvent& event) {
    const RecordPtr& message = event.result();
    std::string id = message->get("id").toString();
    const Value& p = message->get("params");
    // Listeners get an empty record when the event was posted without parameters.
    RecordPtr params = p.isRecord() ? p.asRecord() : rec();
    Debug::log("Quests got model message: " + id + ", params: " + stringifyJson(params));
    // Keep ourselves alive: a listener may reset the registry.
    auto self = sharedAs<Quests>();
    GameEvent relay(id, params);
    // dispatchEvent delivers under the event's own id. Posting it again would lead back into this
    // method.
    modelHub()->dispatchEvent(relay);
    sendViewMessage(id, params);
}

void Quests::dispose() {
    GameDatabase::getInstance()->closeConnection(TABLE, *this);
}

}  // namespace zu

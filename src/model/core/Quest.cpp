/*
 * Keeps a quest's state in a database table rather than in fields, so the getters read the table
 * and the setters write it. The constructor opens the table's connection and declares its keys,
 * and dispose closes it. Finishing and claiming are separate steps: finish marks the quest and
 * announces it, while giveReward pays out later. Story and thanks texts come from one record
 * shared by all quests, and generateStory has to draw before generateThanks can answer.
 */
#include "model/core/Quest.h"

#include <cmath>
#include <stdexcept>

#include "base/core/Debug.h"
#include "base/message/GameEvent.h"
#include "model/database/GameDatabase.h"
#include "model/core/GamePlayer.h"
#include "model/core/Quests.h"
#include "base/utils/Random.h"

namespace zu {

// Ids follow construction order within one run and are not stored. They also feed the story seed,
// so building quests in another order changes which stories are drawn.
int Quest::nextQId_ = 1;

namespace {
RecordPtr& textData() {
    static RecordPtr text;
    return text;
}
}  // namespace

void Quest::setTextData(RecordPtr text) {
    textData() = std::move(text);
}

Quest::Quest(std::string name, std::string desc, std::string type,
             std::vector<QuestRewardPtr> rewards, std::shared_ptr<IGamePlayer> player)
    : name(std::move(name)),
      desc(std::move(desc)),
      type(std::move(type)),
      rewards(std::move(rewards)),
      player(std::move(player)),
      qId(nextQId_++) {
    // The members are read through this-> here and below because the parameters of the same names
    // have already been moved from.
    table_ = GameDatabase::getInstance()->createConnection(TABLE_PREFIX + this->name, *this);
    auto declare = [&](const char* key, const Value& def) {
        table_->setDefault(key, def);
        table_->setStorageDef(key, rec({{GameData::FLAG_SAVE, true}}));
    };
    declare(KEY_TYPE, this->type);
    declare(KEY_FINISHED, false);
    declare(KEY_ACTIVATED, false);
    declare(KEY_CLAIMED, false);
    declare(KEY_GOAL_PROGRESS, 0);
    table_->triggerUpdatesOnNonDefaultValues();
}

bool Quest::finished() const {
    return table_->select(KEY_FINISHED).toBool();
}
void Quest::setFinished(bool v) {
    table_->update(KEY_FINISHED, v);
}
bool Quest::activated() const {
    return table_->select(KEY_ACTIVATED).toBool();
}
void Quest::setActivated(bool v) {
    table_->update(KEY_ACTIVATED, v);
}
bool Quest::claimed() const {
    return table_->select(KEY_CLAIMED).toBool();
}
double Quest::goalProgress() const {
    return table_->select(KEY_GOAL_PROGRESS).toNumber();
}
void Quest::setGoalProgress(double v) {
    table_->update(KEY_GOAL_PROGRESS, v);
}

// setActivated is virtual, so a subclass's override runs here too.
void Quest::setClaimed(bool v) {
    table_->update(KEY_CLAIMED, v);
    if (v) setActivated(false);
}

void Quest::reset() {
    setFinished(false);
    setActivated(false);
    setClaimed(false);
    setGoalProgress(0);
}

void Quest::activate() {
    setActivated(true);
}
void Quest::activateOnLoad() {
    setActivated(true);
}
void Quest::deactivate() {
    setActivated(false);
}

// The flag is written before anyone is told, so a listener that asks finished() already gets true.
void Quest::finish() {
    setFinished(true);
    Debug::log("Quest finished: " + std::to_string(qId));
    sendViewMessage("finished", rec());
    Quests::postEvent(GameEvent::QUEST_FINISH, rec({{"quest", sharedAs<Quest>()}}));
}

// The claim is recorded before the first reward is given, so a second call made while give() runs
// returns false and pays nothing.
bool Quest::giveReward() {
    if (claimed()) return false;
    setClaimed(true);
    auto given = std::make_shared<List>();
    for (const auto& r : rewards) {
        r->give();
        given->push_back(r);
    }
    sendViewMessage("giveRewards", rec({{"rewards", given}}));
    return true;
}

void Quest::remove() {
    Quests::postEvent(MSG_REMOVE, rec({{"quest", sharedAs<Quest>()}}));
}

std::string Quest::generateStory() {
    RecordPtr text = textData();
    const Value& stories = text ? text->get(character + "_quests") : Value();
    // Without stories the previous text is returned and storyIndex_ stays as it was, so a later
    // call can still draw.
    if (!stories.isList() || stories.size() == 0) {
        Debug::log("No stories for character '" + character + "'");
        return story;
    }
    if (storyIndex_ == -1) {
        double seed =
            Random::seedFromPair(qId + 1, item1 * (qId + 1.0), player ? player->randSeed() : 0);
        double n = static_cast<double>(stories.size());
        // Rounding to the nearest index gives the two end stories half the share of the others.
        // With 4 stories, 0.1 gives floor(0.3 + 0.5) = 0 and 0.5 gives floor(1.5 + 0.5) = 2.
        storyIndex_ = static_cast<int>(std::floor(Random::random(seed) * (n - 1) + 0.5));
        // random() reaches slightly above 1 for a few seeds.
        storyIndex_ = std::min(storyIndex_, static_cast<int>(stories.size()) - 1);
    }
    story = stories[static_cast<size_t>(storyIndex_)].toString();
    return story;
}

std::string Quest::generateThanks() {
    if (storyIndex_ == -1) throw std::logic_error("Cannot getThanks with storyIndex = -1");
    RecordPtr text = textData();
    const Value& lines = text ? text->get(character + "_thanks") : Value();
    const Value& line = lines[static_cast<size_t>(storyIndex_)];
    thanks = line.isString() ? line.asString() : "";
    return thanks;
}

void Quest::onDataMessage(GameEvent& event) {
    GameModel::onDataMessage(event);
    sendViewMessage(GameData::SET_DATA, event.result());
}

// The key is rebuilt from name, so name must stay unchanged after construction.
void Quest::dispose() {
    GameDatabase::getInstance()->closeConnection(TABLE_PREFIX + name, *this);
}

}  // namespace zu

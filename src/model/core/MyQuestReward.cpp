/*
 * Turns a reward type into its icon and, when given, into a change of the player's values or of
 * the round timer. The constructor and give() check the type against one table and throw when it
 * is not there.
 */
#include "model/core/MyQuestReward.h"

#include <stdexcept>

#include "model/database/GameDatabase.h"
#include "model/core/Timeout.h"
#include "model/core/MyPlayer.h"
#include "base/utils/IntConv.h"
#include "base/utils/NumberUtils.h"

namespace zu {

namespace {

struct Kind {
    const char* type;
    const char* atlas;
    const char* texture;
};

// A new kind needs a row here and a branch in give(); with the row alone it would be accepted but
// give nothing.
constexpr Kind KINDS[] = {
    {MyQuestReward::COIN, "ui_core_icons", "icon_coin"},
    {MyQuestReward::TIME, "ui_core_icons", "icon_hourglass"},
    {MyQuestReward::LIFE, "ui_game", "icon_heart"},
    {MyQuestReward::MAX_LIVES, "ui_core_icons", "icon_lives_capacity"},
    {MyQuestReward::HINT, "ui_core_icons", "icon_hint"},
};

const Kind* findKind(const std::string& type) {
    for (const Kind& k : KINDS)
        if (type == k.type) return &k;
    return nullptr;
}

}  // namespace

MyQuestReward::MyQuestReward(std::string type, double amount, int unused1, int unused2)
    : QuestReward(std::move(type), amount, unused1, unused2) {
    // The parameter of the same name hides the member and has been moved from, so the member must
    // be read through this.
    const Kind* kind = findKind(this->type);
    if (!kind) throw std::invalid_argument("Unknown quest reward type: " + this->type + "!");
    textureAtlasName = kind->atlas;
    textureName = kind->texture;
}

void MyQuestReward::give() {
    // Checked before anything is changed, so an unknown type throws with nothing credited.
    if (!findKind(type))
        throw std::invalid_argument("Can't give unknown quest reward type: " + type + "!");
    if (type == TIME) {
        // Reaching the table through a connection makes it when the round
        // timer has not been built yet; the timer then starts from the
        // credited seconds. The connection is not kept: nothing of this
        // reward needs to hear the timer afterwards.
        auto db = GameDatabase::getInstance();
        std::string table = Timeout::tableName(ROUND_TIMER);
        auto data = db->createConnection(table, *this);
        data->inc(Timeout::KEY_TIME, amount);
        db->closeConnection(table, *this);
        return;
    }
    auto player = MyPlayer::getInstance();
    if (type == COIN) {
        player->setCoins(player->coins() + amount);
    } else if (type == LIFE) {
        // setLives() caps the sum: at 3 lives of 3, a reward of 1 leaves 3. A MAX_LIVES reward
        // raises that cap without adding a life.
        player->setLives(toInt32(player->lives() + amount));
    } else if (type == MAX_LIVES) {
        player->setMaxLives(toInt32(player->maxLives() + amount));
    } else if (type == HINT) {
        player->setHints(toInt32(player->hints() + amount));
    }
}

// A TIME reward of 30 reads "+30s"; lives, capacity and hints show the bare number.
std::string MyQuestReward::getString() const {
    if (type == COIN) return NumberUtils::addComma(amount);
    if (type == TIME) return "+" + numberToString(amount) + "s";
    return numberToString(amount);
}

}  // namespace zu

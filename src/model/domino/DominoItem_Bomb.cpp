/*
 * Runs a bonus that counts down and pays out by its name. setTime makes the countdown, start sets
 * it going, tick advances it and reports the time left to the views, and running out collects the
 * bonus off its hole and sends "explode". Without a countdown start only sends its message and
 * tick and stop do nothing, so setTime has to come first.
 */
#include "model/domino/DominoItem_Bomb.h"

#include "model/core/ItemsDatabase.h"
#include "model/core/MyPlayer.h"
#include "model/domino/DominoAchievements.h"
#include "model/domino/DominoHole.h"

namespace zu {

namespace {
constexpr const char* TEXTURE_PREFIX = "bonus_";
constexpr double COIN_REWARD = 150;
}  // namespace

DominoItem_Bomb::DominoItem_Bomb(int worldIndex, std::string atlas, const std::string& itemName)
    : DominoItem(worldIndex, ItemsDatabase::ITEM_BOMB, std::move(atlas), TEXTURE_PREFIX + itemName,
                 ""),
      itemName_(itemName) {}

std::shared_ptr<GameItem> DominoItem_Bomb::clone(const std::string& name) const {
    auto copy = std::make_shared<DominoItem_Bomb>(worldIndex, textureAtlasName(), name);
    copyDominoInto(*copy);
    // Only the number of seconds travels; the clone has no countdown until its own setTime.
    copy->time_ = time_;
    return copy;
}

void DominoItem_Bomb::setItemName(const std::string& name) {
    itemName_ = name;
    setTextureName(TEXTURE_PREFIX + name);
}

void DominoItem_Bomb::setTime(int seconds) {
    time_ = seconds;
    // The old countdown goes first because the new one is created under the same name: a bomb with
    // id 7 uses "timeout_bomb_7" each time.
    if (timeout_) timeout_->_dispose();
    timeout_ = Timeout::create(TIMER_PREFIX + std::to_string(mId()), seconds, false, true, false);
    // A second countdown of this bomb would take over the first one's table.
    timeout_->rewind();
}

void DominoItem_Bomb::start() {
    sendViewMessage("start", rec());
    if (!timeout_) return;
    // The countdown may outlive the bomb's last owner; its finish does nothing then.
    std::weak_ptr<DominoItem_Bomb> weak = sharedAs<DominoItem_Bomb>();
    timeout_->start([weak] {
        if (auto self = weak.lock()) self->expire();
    });
}

void DominoItem_Bomb::expire() {
    // Held to the end of the call, since collecting may drop the last owner before "explode" is
    // sent.
    auto self = sharedAs<DominoItem_Bomb>();
    if (auto h = hole()) h->collectBonusItem(false);
    sendViewMessage("explode", rec());
}

void DominoItem_Bomb::tick(double seconds) {
    if (!timeout_) return;
    std::weak_ptr<DominoItem_Bomb> weak = sharedAs<DominoItem_Bomb>();
    timeout_->update(seconds, [weak] {
        if (auto self = weak.lock()) {
            self->sendViewMessage("tick", rec({{"time", self->timeout_->time()}}));
        }
    });
}

void DominoItem_Bomb::stop() {
    if (timeout_) timeout_->stop();
}

void DominoItem_Bomb::collectEffect() {
    DominoAchievements::unlock(DominoAchievements::BOMB_COLLECTED);
    DominoAchievements::increment(DominoAchievements::BOMBS_STEP_1);
    DominoAchievements::increment(DominoAchievements::BOMBS_STEP_2);
    DominoAchievements::increment(DominoAchievements::BOMBS_STEP_3);
    auto player = MyPlayer::getInstance();
    // A name other than these three pays nothing, though the achievements above still count. With
    // "coin", a player with 200 coins ends up with 350.
    if (itemName_ == "life") {
        player->forceIncLives();
    } else if (itemName_ == "hint") {
        player->setHints(player->hints() + 1);
    } else if (itemName_ == "coin") {
        player->setCoins(player->coins() + COIN_REWARD);
    }
}

}  // namespace zu

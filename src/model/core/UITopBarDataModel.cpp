/*
 * Ties one field to one key of the player table. setVal sends nothing to the view itself; the view
 * hears of the new value when the table's change comes back through onDataMessage.
 */
#include "model/core/UITopBarDataModel.h"

#include "model/database/GameDatabase.h"
#include "model/core/GamePlayer.h"

namespace zu {

UITopBarDataModel::UITopBarDataModel(std::string key, double)
    : key_(std::move(key)),
      player_(GameDatabase::getInstance()->createConnection(GamePlayer::PLAYER_TABLE, *this)) {}

double UITopBarDataModel::val() const {
    return player_->select(key_).toNumber();
}

void UITopBarDataModel::setVal(double value) {
    player_->update(key_, value);
}

void UITopBarDataModel::onDataMessage(GameEvent& event) {
    const RecordPtr& change = event.result();
    if (change->get("id").toString() != GameData::SET_DATA) return;
    // The table reports changes of all its keys, so those of other fields are dropped here.
    if (change->get("name").toString() != key_) return;
    sendViewMessage(GameData::SET_DATA, rec({{"value", change->get("value")}}));
}

void UITopBarDataModel::dispose() {
    GameDatabase::getInstance()->closeConnection(GamePlayer::PLAYER_TABLE, *this);
}

}  // namespace zu

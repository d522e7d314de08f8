/*
 * Connects to the player table on construction, reads the coin count from it on demand, and gives
 * the connection up in dispose.
 */
#include "model/core/UITopBarModel.h"

#include "model/database/GameDatabase.h"
#include "model/core/GamePlayer.h"

namespace zu {

UITopBarModel::UITopBarModel()
    : player_(GameDatabase::getInstance()->createConnection(GamePlayer::PLAYER_TABLE, *this)) {}

int32_t UITopBarModel::coins() const {
    return player_->select("coins").toInt();
}

void UITopBarModel::dispose() {
    GameDatabase::getInstance()->closeConnection(GamePlayer::PLAYER_TABLE, *this);
}

}  // namespace zu

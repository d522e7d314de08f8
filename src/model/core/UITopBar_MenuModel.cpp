/*
 * Connects to the player table without keeping the table pointer, since this model only listens;
 * dispose ends the connection.
 */
#include "model/core/UITopBar_MenuModel.h"

#include "model/database/GameDatabase.h"
#include "model/core/GamePlayer.h"

namespace zu {

UITopBar_MenuModel::UITopBar_MenuModel() {
    GameDatabase::getInstance()->createConnection(GamePlayer::PLAYER_TABLE, *this);
}

void UITopBar_MenuModel::dispose() {
    GameDatabase::getInstance()->closeConnection(GamePlayer::PLAYER_TABLE, *this);
}

}  // namespace zu

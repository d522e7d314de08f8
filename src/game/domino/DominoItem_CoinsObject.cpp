/*
 * Credits the coins at once, whether or not the player collected them, before the base class's
 * effect starts.
 */
#include "game/domino/DominoItem_CoinsObject.h"

#include "model/core/MyPlayer.h"

namespace zu {

void DominoItem_CoinsObject::collectEffect(Callback onFinished, bool playerInitiated) {
    auto player = MyPlayer::getInstance();
    player->setCoins(player->coins() + COINS);
    DominoItemObject::collectEffect(std::move(onFinished), playerInitiated);
}

}  // namespace zu

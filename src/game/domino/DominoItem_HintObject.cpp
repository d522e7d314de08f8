/*
 * Grants one hint up front, whichever way the item was collected, then runs the base class's
 * effect.
 */
#include "game/domino/DominoItem_HintObject.h"

#include "model/core/MyPlayer.h"

namespace zu {

void DominoItem_HintObject::collectEffect(Callback onFinished, bool playerInitiated) {
    auto player = MyPlayer::getInstance();
    player->setHints(player->hints() + 1);
    DominoItemObject::collectEffect(std::move(onFinished), playerInitiated);
}

}  // namespace zu

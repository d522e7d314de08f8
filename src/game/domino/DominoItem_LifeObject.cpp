/*
 * Grants the life first, whoever caused the collecting, then runs the base class's effect.
 */
#include "game/domino/DominoItem_LifeObject.h"

#include "model/core/MyPlayer.h"

namespace zu {

void DominoItem_LifeObject::collectEffect(Callback onFinished, bool playerInitiated) {
    MyPlayer::getInstance()->forceIncLives();
    DominoItemObject::collectEffect(std::move(onFinished), playerInitiated);
}

}  // namespace zu

/*
 * Tints the play button, when there is one, after the base's init has run.
 */
#include "game/round/UIMyPopup_Tutorial.h"

#include "model/core/GameColors.h"

namespace zu {

void UIMyPopup_Tutorial::init() {
    UIPopup_Tutorial::init();
    const GameColor& red = GameColors::GAME_COLORS[0];
    if (_playButton) _playButton->setRGBFromWhite(red.r, red.g, red.b);
}

}  // namespace zu

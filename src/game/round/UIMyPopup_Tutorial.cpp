#include "game/round/UIMyPopup_Tutorial.h"

#include "game/app/MyGameSprite.h"

namespace zu {

void UIMyPopup_Tutorial::init() {
    UIPopup_Tutorial::init();
    const GameColor& red = MyGameSprite::GAME_COLORS[0];
    if (_playButton) _playButton->setRGBFromWhite(red.r, red.g, red.b);
}

}  // namespace zu

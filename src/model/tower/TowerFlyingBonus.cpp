/*
 * Maps a tap's rating to its toast text and centres the toast across the stage: 200 wide on a
 * stage of 1200, it starts at x 500.
 */
#include "model/tower/TowerFlyingBonus.h"

namespace zu {

const char* TowerFlyingBonus::text(TowerStack::Rating rating) {
    switch (rating) {
        case TowerStack::Rating::Good:
            return "GOOD";
        case TowerStack::Rating::Great:
            return "GREAT!";
        case TowerStack::Rating::Perfect:
            return "PERFECT!";
        case TowerStack::Rating::None:
            break;
    }
    return nullptr;
}

double TowerFlyingBonus::startX(double stageWidth, double toastWidth) {
    return (stageWidth - toastWidth) / 2;
}

}  // namespace zu

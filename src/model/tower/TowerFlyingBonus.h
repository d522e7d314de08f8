#pragma once

#include "model/tower/TowerStack.h"

namespace zu {

// The rating toast of a tower tap: its text, where it starts, and how far
// and how long it rises and fades once flown. It runs on the scene's
// particles clock, so a pause does not hold it; the screen's toast tweens
// it by these values.
class TowerFlyingBonus {
  public:
    static constexpr double START_Y = 450;
    static constexpr double RISE = 200;
    static constexpr double RISE_SECONDS = 3;
    static constexpr double FADE_DELAY = 2;
    static constexpr double FADE_SECONDS = 1;

    // "GOOD", "GREAT!" or "PERFECT!"; null for a tap without a rating,
    // which shows no toast.
    static const char* text(TowerStack::Rating rating);
    // Centred on the stage.
    static double startX(double stageWidth, double toastWidth);
};

}  // namespace zu

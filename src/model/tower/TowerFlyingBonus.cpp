#include "model/tower/TowerFlyingBonus.h"

#include <algorithm>

#include "base/time/Tween.h"

namespace zu {

namespace {
constexpr const char* EASE = Transitions::EASE_OUT;

double progress(double t, double seconds) {
    return std::clamp(t / seconds, 0.0, 1.0);
}
}  // namespace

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

double TowerFlyingBonus::y(double t) {
    return START_Y - RISE * Transitions::get(EASE)(progress(t, RISE_SECONDS));
}

double TowerFlyingBonus::alpha(double t) {
    if (t <= FADE_DELAY) return 1;
    return 1 - Transitions::get(EASE)(progress(t - FADE_DELAY, FADE_SECONDS));
}

}  // namespace zu

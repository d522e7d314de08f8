/*
 * Turns a round's raw numbers into scores, texts and timer cues, keeping no state between calls.
 * Both score texts go through roundedScore(), so the same coins read as the same number in each.
 */
#include "model/round/RoundRules.h"

#include <cmath>

#include "base/utils/NumberUtils.h"

namespace zu {

double RoundRules::roundedScore(double coins) {
    // Infinity gives 0 as well; 12.5 becomes floor(13.0), which is 13.
    if (!std::isfinite(coins) || coins < 0) return 0;
    return std::floor(coins + 0.5);
}

std::string RoundRules::resultTitle(bool tournament, double coins) {
    if (!tournament) return "WELL DONE!";
    return "SCORE: " + NumberUtils::addComma(roundedScore(coins));
}

std::string RoundRules::shareText(double coins, const std::string& gameName) {
    return "I just scored " + NumberUtils::addComma(roundedScore(coins)) + " points in " +
           gameName + "! Try to beat me ;)";
}

std::string RoundRules::offerText(bool died, int timeLeft, int extensions) {
    std::string offer;
    if (!died)
        offer = "Time is up! Get extra 30 seconds by watching an ad! ";
    else if (timeLeft < EXTENSION_SECONDS)
        offer = "You died! Get extra life & recharge time to 30 seconds by watching an ad! ";
    else
        offer = "You died! Get extra life by watching an ad! ";
    return offer + std::to_string(extensions) + " extensions left.";
}

double RoundRules::elapsedRatio(double timeLeft, double startTime) {
    // The negated comparison also catches a NaN start time, and it keeps zero out of the division
    // below.
    if (!(startTime > 0)) return 0;
    double r = 1 - timeLeft / startTime;
    return r < 0 ? 0 : (r > 1 ? 1 : r);
}

int RoundRules::shownSeconds(double timeLeft) {
    return static_cast<int>(std::floor(timeLeft + 0.5));
}

RoundRules::Tick RoundRules::tick(double timeLeft) {
    Tick t;
    // An exact match: 5 sets both flags, while 4 sets tickShort alone.
    t.tick = timeLeft == TICKING_SECONDS;
    t.tickShort = timeLeft <= TICKING_SECONDS;
    return t;
}

}  // namespace zu

#pragma once

#include <string>

namespace zu {

// The arithmetic and the texts of a timed round, apart from any screen: the
// score a round reports, the titles and texts the player reads, how much
// time an extension gives back and what the round timer shows and sounds.
class RoundRules {
  public:
    // An extension brings the time left back up to this.
    static constexpr int EXTENSION_SECONDS = 30;
    // The last seconds of a round tick audibly.
    static constexpr int TICKING_SECONDS = 5;

    // The round's coins as whole points, halves up; 0 below 0 or when not a
    // number.
    static double roundedScore(double coins);
    // "SCORE: 12,345" in a tournament, "WELL DONE!" in practice.
    static std::string resultTitle(bool tournament, double coins);
    // What the share sheet says about the score.
    static std::string shareText(double coins, const std::string& gameName);
    // The extension offer for a round ended by a death or by the time, with
    // `extensions` offers left (shown as they stand, "1 extensions" too).
    static std::string offerText(bool died, int timeLeft, int extensions);
    // The seconds an extension adds; 0 or less gives no time.
    static int extraSeconds(int timeLeft) { return EXTENSION_SECONDS - timeLeft; }

    // The share of the timer's ring that has run out.
    static double elapsedRatio(double timeLeft, double startTime);
    // The whole seconds the timer's counter shows.
    static int shownSeconds(double timeLeft);

    // What one tick of the round timer sounds and shows.
    struct Tick {
        bool tick = false;       // the long "tick", once, at five seconds
        bool tickShort = false;  // "tick_short" with a shine, in the last five
    };
    static Tick tick(double timeLeft);
};

}  // namespace zu

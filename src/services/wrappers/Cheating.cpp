/*
 * Counts taps and works out their rate per second from a wall-clock start, all in static state.
 * startMeasuring() sets the start but leaves the count alone, so a new round needs reset() as
 * well. incTaps() refreshes the running rate, and stopMeasuring() computes it again for the
 * record.
 */
#include "services/wrappers/Cheating.h"

#include <cmath>

#include "base/core/Debug.h"
#include "base/core/ValueJson.h"
#include "services/wrappers/AppInfo.h"
#include "base/time/Clock.h"

namespace zu {

double Cheating::taps = 0;
double Cheating::tapsSec = 0;
RecordPtr Cheating::gameLogs = rec();
double Cheating::startMs_ = NAN;

namespace {
double roundHalfUp(double x) {
    return std::floor(x + 0.5);
}
}  // namespace

double Cheating::elapsedSeconds() {
    // Without a start the rate runs from the start of the run.
    double start = std::isnan(startMs_) ? AppInfo::startedMs : startMs_;
    // Whole seconds, with halves rounded up: 2499 ms gives 2 and 2500 ms gives 3.
    return roundHalfUp((WallClock::current().nowMs() - start) / 1000.0);
}

void Cheating::reset() {
    taps = 0;
    gameLogs = rec();
}

void Cheating::forgetStart() {
    startMs_ = NAN;
}

void Cheating::startMeasuring() {
    startMs_ = WallClock::current().nowMs();
}

void Cheating::incTaps() {
    taps += 1;
    tapsSec = taps / elapsedSeconds();
}

RecordPtr Cheating::stopMeasuring() {
    double time = elapsedSeconds();
    tapsSec = taps / time;
    auto result = rec({{"time", time},
                       {"taps", taps},
                       {"tapsSec", tapsSec},
                       {"score", roundHalfUp(AppInfo::roundScore())}});
    if (gameLogs) {
        // These go in last, so a gameLogs entry named "score" replaces the measured one.
        for (const auto& [k, v] : *gameLogs) result->set(k, v);
    }
    Debug::log("Stop measuring cheating: " + stringifyJson(result));
    return result;
}

}  // namespace zu

#pragma once

#include "base/core/Value.h"

namespace zu {

// How fast the player taps during a tournament round. The record goes to
// analytics as "tournament_stats"; the hidden-object game reads the running
// rate to penalise rapid tapping.
class Cheating {
  public:
    static double taps;
    static double tapsSec;
    static RecordPtr gameLogs;

    static void reset();
    static void startMeasuring();
    static void incTaps();
    // The record {time, taps, tapsSec, score, ...gameLogs}; resets nothing.
    static RecordPtr stopMeasuring();
    // As if never started: the rate runs from the start of the run (tests).
    static void forgetStart();

  private:
    static double elapsedSeconds();
    static double startMs_;
};

}  // namespace zu

#pragma once

#include <memory>

#include "platform/display/Stage.h"
#include "support/view/TouchDriver.h"

namespace zu::test {

// A stage of design size with fingers on it, for view tests that need no
// window: add views, tap them, step frames.
struct StageHarness {
    std::shared_ptr<Stage> stage;
    TouchDriver fingers;

    explicit StageHarness(double width = 1200, double height = 1600)
        : stage(std::make_shared<Stage>(width, height)), fingers(stage) {}
    ~StageHarness() { stage->dispose(); }
    StageHarness(const StageHarness&) = delete;
    StageHarness& operator=(const StageHarness&) = delete;

    // One frame: the fingers' clock and the stage's enter-frame event.
    void frame(double seconds = 1.0 / 60) {
        fingers.advance(seconds);
        stage->advanceTime(seconds);
    }
};

}  // namespace zu::test

#pragma once

#include <cstdint>

namespace zu {

class Application;

// Wires the runtime into the application's frame loop: every frame it runs
// the main-thread tasks (HTTP completions, asset-load steps, bundle loads),
// the due real-time timers, the tween library's ticker and the sound
// bookkeeping, in that order, and keeps the native stage (window size, the
// stage-to-window mapping, mouse wheel, focus) and the native overlay up to
// date.
class Runtime {
  public:
    static void install(Application& app);
    static void uninstall();
    // One frame of the runtime's own work; install() runs it from the frame
    // loop, and tests that have no application call it directly. A part
    // that throws does not keep the later ones from running; the first
    // error is thrown on once all have run.
    static void frame(double seconds);
};

}  // namespace zu

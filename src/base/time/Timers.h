#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

namespace zu {

// One-shot timers that count real time on the injectable wall clock. They
// fire on the main thread, from the frame loop's call to runDue, never from
// another thread; a timer set for 0 ms fires on the next frame.
class Timers {
  public:
    using TimerId = uint64_t;

    // Calls fn once, ms milliseconds from now. Ids start at 1; 0 is no timer.
    static TimerId setTimeout(double ms, std::function<void()> fn);
    // False when the timer has already fired or was cancelled.
    static bool clearTimeout(TimerId id);
    static bool isPending(TimerId id);

    // Frame loop: fires every timer due by now, earliest first (ties in the
    // order they were set). Timers set by those callbacks wait for the next
    // call even when already due. An exception from a callback leaves the
    // timers not yet fired for the next call. Returns how many fired.
    static size_t runDue();
    static size_t pending();
    // Drops every timer (tests, shutdown).
    static void clearAll();
};

}  // namespace zu

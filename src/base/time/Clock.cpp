/*
 * Provides the system time behind a replaceable process-wide clock.
 */
#include "base/time/Clock.h"

#include <chrono>
#include <ctime>

namespace zu {

namespace {
// Created on first use, so it works even during static initialization.
std::shared_ptr<WallClock>& slot() {
    static std::shared_ptr<WallClock> clock = std::make_shared<SystemWallClock>();
    return clock;
}
}  // namespace

WallClock& WallClock::current() { return *slot(); }

std::shared_ptr<WallClock> WallClock::setCurrent(std::shared_ptr<WallClock> clock) {
    auto previous = slot();
    // Null puts the system clock back. The old clock lives on only through the returned pointer,
    // so references from current() depend on it.
    slot() = clock ? std::move(clock) : std::make_shared<SystemWallClock>();
    return previous;
}

double SystemWallClock::nowMs() const {
    using namespace std::chrono;
    return static_cast<double>(
        duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count());
}

int SystemWallClock::timezoneOffsetMinutes(double atMs) const {
    // time_t counts seconds, so the milliseconds are divided by 1000.
    std::time_t t = static_cast<std::time_t>(atMs / 1000.0);
    std::tm local{};
    localtime_r(&t, &local);
    // tm_gmtoff is in seconds east of UTC: 7200 gives 120, and zones west of it give negative
    // values.
    return static_cast<int>(local.tm_gmtoff / 60);
}

}  // namespace zu

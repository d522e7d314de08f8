#pragma once

#include <cstdint>
#include <memory>

namespace zu {

// The wall clock, injectable so that every test and the headless mode run
// on a time they control. Milliseconds since the epoch, as a real.
class WallClock {
public:
    virtual ~WallClock() = default;
    virtual double nowMs() const = 0;
    // The local zone's offset from UTC in minutes (east positive), at the given time.
    virtual int timezoneOffsetMinutes(double atMs) const = 0;

    // The clock every caller uses; tests swap it with setCurrent.
    static WallClock& current();
    // Installs a clock (null restores the system clock); returns the previous one.
    static std::shared_ptr<WallClock> setCurrent(std::shared_ptr<WallClock> clock);
};

class SystemWallClock : public WallClock {
public:
    double nowMs() const override;
    int timezoneOffsetMinutes(double atMs) const override;
};

// A clock that moves only when told.
class FakeWallClock : public WallClock {
public:
    explicit FakeWallClock(double startMs = 1767225600000.0, int offsetMinutes = 0)
        : now_(startMs), offset_(offsetMinutes) {}
    double nowMs() const override { return now_; }
    int timezoneOffsetMinutes(double) const override { return offset_; }
    void set(double ms) { now_ = ms; }
    void advance(double ms) { now_ += ms; }
    void setOffset(int minutes) { offset_ = minutes; }

private:
    double now_;
    int offset_;
};

// Installs a fake clock for the lifetime of a test scope.
class ScopedWallClock {
public:
    explicit ScopedWallClock(std::shared_ptr<WallClock> clock)
        : previous_(WallClock::setCurrent(std::move(clock))) {}
    ~ScopedWallClock() { WallClock::setCurrent(previous_); }

private:
    std::shared_ptr<WallClock> previous_;
};

}  // namespace zu

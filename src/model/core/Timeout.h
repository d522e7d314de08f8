#pragma once

#include <functional>
#include <memory>
#include <string>

#include "base/message/GameModel.h"
#include "model/database/GameData.h"

namespace zu {

// A countdown in whole seconds. Its state lives in the table
// "timeout_<name>", so a saved timer survives a restart and every change of
// it reaches the views as "setData". It counts by the frame time its owner
// passes to update(), or, in real-time mode, by the wall clock, so that it
// also runs while the app is closed.
//
// Views hear, per counted second: "setData" for "lastTick", "setData" for
// "time", then "tick" {timeSeconds}. On the step that runs it out they hear
// the two "setData", then what stop() sends, and the finish callback runs
// last.
class Timeout : public GameModel {
  public:
    using Callback = std::function<void()>;

    static constexpr const char* TABLE_PREFIX = "timeout_";
    static constexpr const char* KEY_LAST_TICK = "lastTick";
    static constexpr const char* KEY_TIME = "time";
    static constexpr const char* KEY_RUNNING = "running";
    static constexpr const char* KEY_STOP_ON_FINISH = "stopOnFinish";
    static constexpr const char* MSG_TICK = "tick";
    static constexpr const char* MSG_STOP = "stop";

    // The round timer's table, which time rewards add to.
    static std::string tableName(const std::string& timerName) { return TABLE_PREFIX + timerName; }

    // A timer built under a name that already has a table (loaded, or left by
    // an earlier timer of this run) takes over the values found there.
    static std::shared_ptr<Timeout> create(std::string name, int startSeconds,
                                           bool realtime = false, bool stopOnFinish = false,
                                           bool persist = true);

    Timeout(std::string name, int startSeconds, bool realtime = false, bool stopOnFinish = false,
            bool persist = true);

    // Sets the timer running; a real-time timer first takes off the time that
    // passed since its last counted second, and may run out right here.
    void start(Callback onFinished = nullptr);
    // One frame step. Real-time timers ignore dt and read the wall clock.
    void update(double dt = 0, const Callback& onTick = nullptr);
    // The run-out step: a stopping timer stops, another starts over.
    void stop();
    // Back to the start value; the next real-time start takes the wall clock
    // as its new reference.
    void rewind();

    // "45s", "<1m", "02m", "1h 02m 05s"; the long form spells the units out.
    std::string getTimeString(bool showSeconds, bool longForm = false) const;
    static std::string formatTime(double seconds, bool showSeconds, bool longForm = false);

    double time() const;
    void setTime(double seconds);
    bool running() const;
    void setRunning(bool running);
    double lastTick() const;
    void setLastTick(double ms);
    bool stopOnFinish() const;
    const std::string& name() const { return name_; }
    bool realtime() const { return realtime_; }
    int startSeconds() const { return startSeconds_; }

    void onDataMessage(GameEvent& event) override;
    void dispose() override;

  private:
    void runOut();

    std::string name_;
    bool realtime_;
    int startSeconds_;
    double fineTime_ = 0;
    double lastSecond_ = 0;
    double wallReading_ = 0;
    bool started_ = false;
    Callback onFinished_;
    GameDataPtr table_;
};

using TimeoutPtr = std::shared_ptr<Timeout>;

}  // namespace zu

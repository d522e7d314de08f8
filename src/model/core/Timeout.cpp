#include "model/core/Timeout.h"

#include <algorithm>
#include <cmath>

#include "base/core/Debug.h"
#include "base/message/GameEvent.h"
#include "base/time/Clock.h"
#include "model/database/GameDatabase.h"

namespace zu {

namespace {

// Frame times such as 1/60 do not add up to exactly one second in binary;
// sixty of them fall short by a few ulps. Without this slack a 60-frame
// second would only count on the 61st frame, and a one-minute round would
// last a second longer.
constexpr double SECOND_SLACK = 1e-9;

double roundHalfUp(double v) {
    return std::floor(v + 0.5);
}

std::string twoDigits(long long v) {
    return (v < 10 ? "0" : "") + std::to_string(v);
}

double wallNow() {
    return WallClock::current().nowMs();
}

}  // namespace

std::shared_ptr<Timeout> Timeout::create(std::string name, int startSeconds, bool realtime,
                                         bool stopOnFinish, bool persist) {
    return std::make_shared<Timeout>(std::move(name), startSeconds, realtime, stopOnFinish,
                                     persist);
}

Timeout::Timeout(std::string name, int startSeconds, bool realtime, bool stopOnFinish, bool persist)
    : name_(std::move(name)), realtime_(realtime), startSeconds_(startSeconds) {
    table_ = GameDatabase::getInstance()->createConnection(tableName(name_), *this);
    table_->setDefault(KEY_LAST_TICK, 0);
    table_->setDefault(KEY_TIME, startSeconds_);
    table_->setDefault(KEY_RUNNING, false);
    table_->setDefault(KEY_STOP_ON_FINISH, stopOnFinish);
    if (persist) {
        for (const char* key : {KEY_LAST_TICK, KEY_TIME, KEY_RUNNING, KEY_STOP_ON_FINISH})
            table_->setStorageDef(key, rec({{GameData::FLAG_SAVE, true}}));
    }
    fineTime_ = time();
}

void Timeout::start(Callback onFinished) {
    started_ = true;
    setRunning(true);
    onFinished_ = std::move(onFinished);
    if (realtime_) {
        Debug::log("Starting timer " + name_ + ": " + std::to_string(startSeconds_));
        double now = wallNow();
        if (lastTick() == 0) {
            Debug::log("lastTick == 0");
        } else {
            setTime(time() - (now - lastTick()) / 1000);
            if (time() <= 0) runOut();
        }
        fineTime_ = time();
        wallReading_ = now;
    }
    lastSecond_ = fineTime_;
    setLastTick(wallReading_);
    Debug::log("time on start: " + numberToString(time()));
    Debug::log("lastSecond on start: " + numberToString(lastSecond_));
}

void Timeout::update(double dt, const Callback& onTick) {
    if (!running()) return;
    if (realtime_ && !started_) {
        // Running from a saved state but not started in this run: counting
        // from no wall reading would run it out at once, so catch up on the
        // absence the way a start does.
        start(onFinished_);
        return;
    }
    if (realtime_) {
        double now = wallNow();
        double elapsed = now - wallReading_;
        wallReading_ = now;
        fineTime_ -= elapsed / 1000;
    } else {
        fineTime_ -= dt;
    }
    double passed = lastSecond_ - fineTime_;
    if (passed < 1 - SECOND_SLACK) return;

    Debug::log("Ticking timer " + name_, Debug::LOG_LEVEL_VERBOSE);
    setLastTick(wallReading_);
    setTime(time() - roundHalfUp(passed));
    lastSecond_ = fineTime_;
    if (time() <= 0) {
        // A timer that starts over counts its next period from here.
        runOut();
        return;
    }
    if (onTick) onTick();
    sendViewMessage(MSG_TICK, rec({{"timeSeconds", time()}}));
}

void Timeout::runOut() {
    // The callback may dispose us or start us again with a new one.
    auto self = sharedAs<Timeout>();
    stop();
    if (auto cb = onFinished_) cb();
}

void Timeout::stop() {
    Debug::log("Stopping timer " + name_);
    if (stopOnFinish()) {
        setRunning(false);
        sendViewMessage(MSG_STOP, rec());
    } else {
        setTime(startSeconds_);
    }
}

void Timeout::rewind() {
    setTime(startSeconds_);
    setLastTick(0);
}

std::string Timeout::getTimeString(bool showSeconds, bool longForm) const {
    return formatTime(time(), showSeconds, longForm);
}

std::string Timeout::formatTime(double seconds, bool showSeconds, bool longForm) {
    // A stopping real-time timer that ran out during a long absence is left
    // below zero; it shows as run out, not as negative digits.
    if (!(seconds > 0)) seconds = 0;
    // Beyond 2^53 seconds (a saved "time" of 1e300) there are no whole
    // seconds left to show, and the count would not fit an integer.
    seconds = std::min(seconds, 9007199254740992.0);
    auto t = static_cast<long long>(std::trunc(seconds));
    long long h = t / 3600, m = (t % 3600) / 60, s = t % 60;
    std::string secs = twoDigits(s) + (longForm ? " seconds" : "s");
    if (seconds < 60) {
        if (showSeconds) return secs;
        return longForm ? " less than 1 minute" : "<1m";
    }
    std::string out = twoDigits(m) + (longForm ? " minutes" : "m");
    if (seconds >= 3600) out = std::to_string(h) + (longForm ? " hours " : "h ") + out;
    if (showSeconds) out += " " + secs;
    return out;
}

double Timeout::time() const {
    return table_->select(KEY_TIME).toNumber();
}
void Timeout::setTime(double seconds) {
    table_->update(KEY_TIME, seconds);
}
bool Timeout::running() const {
    return table_->select(KEY_RUNNING).toBool();
}
void Timeout::setRunning(bool running) {
    table_->update(KEY_RUNNING, running);
}
double Timeout::lastTick() const {
    return table_->select(KEY_LAST_TICK).toNumber();
}
void Timeout::setLastTick(double ms) {
    table_->update(KEY_LAST_TICK, ms);
}
bool Timeout::stopOnFinish() const {
    return table_->select(KEY_STOP_ON_FINISH).toBool();
}

void Timeout::onDataMessage(GameEvent& event) {
    sendViewMessage(GameData::SET_DATA, event.result());
}

void Timeout::dispose() {
    GameDatabase::getInstance()->closeConnection(tableName(name_), *this);
}

}  // namespace zu

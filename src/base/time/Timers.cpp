/*
 * Keeps one-shot callbacks in a single process-wide map, with due times as absolute wall-clock
 * milliseconds. setTimeout stores an entry; runDue notes the due ids, sorts them, then looks each
 * one up again before firing it. The map has no lock, so calls must stay on one thread.
 */
#include "base/time/Timers.h"

#include <algorithm>
#include <map>
#include <vector>

#include "base/time/Clock.h"

namespace zu {

namespace {

struct Timer {
    double dueMs;
    std::function<void()> fn;
};

struct State {
    std::map<Timers::TimerId, Timer> timers;
    Timers::TimerId nextId = 1;
};

State& state() {
    static State s;
    return s;
}

}  // namespace

Timers::TimerId Timers::setTimeout(double ms, std::function<void()> fn) {
    auto& s = state();
    TimerId id = s.nextId++;
    s.timers[id] = Timer{WallClock::current().nowMs() + std::max(0.0, ms), std::move(fn)};
    return id;
}

bool Timers::clearTimeout(TimerId id) {
    return state().timers.erase(id) > 0;
}

bool Timers::isPending(TimerId id) {
    return state().timers.count(id) > 0;
}

size_t Timers::runDue() {
    auto& s = state();
    double now = WallClock::current().nowMs();
    std::vector<std::pair<double, TimerId>> due;
    for (auto& [id, t] : s.timers)
        if (t.dueMs <= now) due.emplace_back(t.dueMs, id);
    // Pairs compare by due time, then by id; ids only grow, so equal times fire in the order they
    // were set.
    std::sort(due.begin(), due.end());
    size_t fired = 0;
    for (auto& [when, id] : due) {
        auto it = s.timers.find(id);
        if (it == s.timers.end()) continue;  // cancelled by an earlier callback
        auto fn = std::move(it->second.fn);
        // Erased before the call, so a callback that throws is not fired again.
        s.timers.erase(it);
        ++fired;
        if (fn) fn();
    }
    return fired;
}

size_t Timers::pending() {
    return state().timers.size();
}

void Timers::clearAll() {
    state().timers.clear();
}

}  // namespace zu

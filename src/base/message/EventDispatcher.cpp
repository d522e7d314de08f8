/*
 * Keeps listeners per event type and delivers events to them, first on the target and then, for
 * bubbling events, up its parents. Listeners may change anything during delivery, so both the
 * listener list and the parent chain are copied before the first call. Entries are shared between
 * the stored list and those copies, and clearing an entry's active flag is how a removal reaches a
 * delivery already running.
 */
#include "base/message/EventDispatcher.h"

#include <algorithm>

namespace zu {

ListenerId EventDispatcher::nextId_ = 1;

EventDispatcher::~EventDispatcher() {
    // Any snapshot still being walked must not call into us.
    for (auto& [type, entries] : listeners_)
        for (auto& e : entries) e->active = false;
}

ListenerId EventDispatcher::addEventListener(const std::string& type, Listener listener,
                                             std::weak_ptr<const void> owner) {
    auto entry = std::make_shared<Entry>();
    // One counter serves all dispatchers and starts at 1, so 0 is never handed out as an id.
    entry->id = nextId_++;
    entry->fn = std::move(listener);
    // An empty weak_ptr also reports expired, so this flag is what tells a listener without an
    // owner from one whose owner has died.
    entry->hasOwner = owner.lock() != nullptr;
    entry->owner = std::move(owner);
    listeners_[type].push_back(entry);
    return entry->id;
}

void EventDispatcher::removeEventListener(const std::string& type, ListenerId id) {
    auto it = listeners_.find(type);
    if (it == listeners_.end()) return;
    auto& v = it->second;
    for (auto e = v.begin(); e != v.end(); ++e) {
        if ((*e)->id == id) {
            (*e)->active = false;
            v.erase(e);
            break;
        }
    }
    // Dropping the empty list lets listeners_ become empty again, which the shortcut in
    // hasEventListener depends on.
    if (v.empty()) listeners_.erase(it);
}

void EventDispatcher::removeEventListeners(const std::string& type) {
    auto it = listeners_.find(type);
    if (it == listeners_.end()) return;
    for (auto& e : it->second) e->active = false;
    listeners_.erase(it);
}

void EventDispatcher::removeAllEventListeners() {
    for (auto& [type, entries] : listeners_)
        for (auto& e : entries) e->active = false;
    listeners_.clear();
}

bool EventDispatcher::hasEventListener(std::string_view type) const {
    // Asked of every object on the stage each frame: most listen to nothing.
    if (listeners_.empty()) return false;
    // The map's transparent comparison allows this lookup without building a std::string.
    auto it = listeners_.find(type);
    return it != listeners_.end() && !it->second.empty();
}

void EventDispatcher::invoke(Event& event) {
    auto it = listeners_.find(event.type());
    if (it == listeners_.end()) return;
    // Keep ourselves alive if a listener drops the last outside reference.
    auto self = weak_from_this().lock();
    // Copies the pointers, not the entries, so a cleared active flag is still seen below. The
    // iterator is not used after this, since a listener may erase its list.
    std::vector<std::shared_ptr<Entry>> snapshot = it->second;
    event.currentTarget_ = this;
    for (auto& e : snapshot) {
        if (!e->active) continue;
        if (e->hasOwner && e->owner.expired()) continue;
        // Copy: the listener may remove itself and free the stored function.
        Listener fn = e->fn;
        fn(event);
        if (event.stopsImmediate_) break;
    }
}

void EventDispatcher::dispatchEvent(Event& event) {
    event.target_ = this;
    // Clears the flags of an earlier delivery, so the same event object can be dispatched again.
    event.stopsPropagation_ = event.stopsImmediate_ = false;
    if (!event.bubbles()) {
        invoke(event);
        return;
    }
    // Collect the chain first: listeners may re-parent objects meanwhile.
    std::vector<std::shared_ptr<Object>> keep;
    // keep holds the objects in the chain alive until delivery ends, as far as a shared_ptr
    // manages them. If a listener on a child removes it from its parent, the parent still gets
    // this event.
    std::vector<EventDispatcher*> chain;
    for (EventDispatcher* d = this; d; d = d->bubbleParent()) {
        chain.push_back(d);
        if (auto s = d->weak_from_this().lock()) keep.push_back(s);
    }
    for (EventDispatcher* d : chain) {
        d->invoke(event);
        if (event.stopsPropagation_) break;
    }
}

void EventDispatcher::dispatchEventWith(const std::string& type, bool bubbles, Value data) {
    Event e(type, bubbles, std::move(data));
    dispatchEvent(e);
}

}  // namespace zu

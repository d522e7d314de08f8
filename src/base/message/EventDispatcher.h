#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/core/Object.h"
#include "base/message/Event.h"

namespace zu {

using ListenerId = uint64_t;
using Listener = std::function<void(Event&)>;

// Dispatches events to listeners by type. Delivery walks a snapshot of the
// listeners, so a listener may add or remove listeners (or dispose the
// dispatcher's owner) while an event is delivered: a listener removed during
// delivery is not called; one added during delivery hears the next event.
// A listener may name an owner; it is skipped once the owner is gone.
class EventDispatcher : public Object {
public:
    EventDispatcher() = default;
    ~EventDispatcher() override;

    ListenerId addEventListener(const std::string& type, Listener listener,
                                std::weak_ptr<const void> owner = {});
    void removeEventListener(const std::string& type, ListenerId id);
    void removeEventListeners(const std::string& type);
    void removeAllEventListeners();
    bool hasEventListener(std::string_view type) const;

    // Delivers to this object and, for bubbling events, up bubbleParent().
    void dispatchEvent(Event& event);
    void dispatchEventWith(const std::string& type, bool bubbles = false, Value data = {});

    std::string className() const override { return "EventDispatcher"; }

protected:
    // The next object a bubbling event reaches (the display parent).
    virtual EventDispatcher* bubbleParent() const { return nullptr; }
    void invoke(Event& event);

private:
    struct Entry {
        ListenerId id;
        Listener fn;
        std::weak_ptr<const void> owner;
        bool hasOwner;
        bool active = true;
    };
    std::map<std::string, std::vector<std::shared_ptr<Entry>>, std::less<>> listeners_;
    static ListenerId nextId_;
};

}  // namespace zu

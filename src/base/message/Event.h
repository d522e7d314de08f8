/*
 * Holds what travels with one dispatch: the type and data fixed at construction, and the delivery
 * state that EventDispatcher writes as the event moves. Listeners read the targets and may set the
 * stop flags, which the dispatcher checks between calls.
 */
#pragma once

#include <memory>
#include <string>

#include "base/core/Value.h"

namespace zu {

// EventDispatcher.h includes this header, so the class can only be declared here.
class EventDispatcher;

// The framework's event: a type, a data payload and the bubbling flag.
// Subclasses (touch, frame, game events) add their own fields.
class Event {
public:
    static constexpr const char* ADDED = "added";
    static constexpr const char* REMOVED = "removed";
    static constexpr const char* ADDED_TO_STAGE = "addedToStage";
    static constexpr const char* REMOVED_FROM_STAGE = "removedFromStage";
    static constexpr const char* ENTER_FRAME = "enterFrame";
    static constexpr const char* COMPLETE = "complete";
    static constexpr const char* CHANGE = "change";
    static constexpr const char* TRIGGERED = "triggered";
    static constexpr const char* TOUCH = "touch";
    static constexpr const char* RESIZE = "resize";

    explicit Event(std::string type, bool bubbles = false, Value data = {})
        : type_(std::move(type)), bubbles_(bubbles), data_(std::move(data)) {}
    virtual ~Event() = default;

    const std::string& type() const { return type_; }
    bool bubbles() const { return bubbles_; }
    const Value& data() const { return data_; }
    EventDispatcher* target() const { return target_; }
    EventDispatcher* currentTarget() const { return currentTarget_; }
    // The remaining listeners of the current object still run; the event then goes no further up
    // the chain.
    void stopPropagation() { stopsPropagation_ = true; }
    // Sets both flags because each loop checks its own: invoke() looks at stopsImmediate_,
    // dispatchEvent() at stopsPropagation_.
    void stopImmediatePropagation() { stopsPropagation_ = stopsImmediate_ = true; }

private:
    friend class EventDispatcher;
    std::string type_;
    bool bubbles_;
    Value data_;
    // Neither pointer owns its object, and both are null until the first dispatch.
    EventDispatcher* target_ = nullptr;
    EventDispatcher* currentTarget_ = nullptr;
    bool stopsPropagation_ = false;
    bool stopsImmediate_ = false;
};

}  // namespace zu

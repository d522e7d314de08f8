#pragma once

#include <optional>
#include <vector>

#include "base/message/Event.h"
#include "platform/display/Touch.h"

namespace zu {

// Bubbles from the object a touch targets. It carries every touch on the
// stage at that moment; getTouch picks the ones that concern a listener.
class TouchEvent : public Event {
  public:
    explicit TouchEvent(std::vector<TouchPtr> touches)
        : Event(Event::TOUCH, true), touches_(std::move(touches)) {}

    const std::vector<TouchPtr>& touches() const { return touches_; }
    // The first touch whose target is the object or inside it, in the given
    // phase (any phase when none is given), with the given id (-1: any).
    Touch* getTouch(const DisplayObject* target, std::optional<TouchPhase> phase = std::nullopt,
                    int id = -1) const;
    std::vector<Touch*> getTouches(const DisplayObject* target,
                                   std::optional<TouchPhase> phase = std::nullopt) const;
    bool interactsWith(const DisplayObject* target) const;

  private:
    std::vector<TouchPtr> touches_;
};

}  // namespace zu

#pragma once

#include "base/message/Event.h"

namespace zu {

// Sent to every object on the stage once a frame, before drawing.
class EnterFrameEvent : public Event {
  public:
    explicit EnterFrameEvent(double passedTime)
        : Event(Event::ENTER_FRAME, false), passedTime_(passedTime) {}
    // Seconds since the previous frame.
    double passedTime() const { return passedTime_; }

  private:
    double passedTime_;
};

}  // namespace zu

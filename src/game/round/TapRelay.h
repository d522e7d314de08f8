#pragma once

#include <memory>

#include "base/message/EventDispatcher.h"
#include "base/message/GameEvent.h"

namespace zu {

// Hands the taps of a button to a member function of the view that owns it,
// for as long as that view is alive and not disposed; the button may well
// outlive it in a pending tap.
class TapRelay {
  public:
    template <class Owner>
    static ListenerId listen(const std::shared_ptr<Owner>& owner, EventDispatcher& button,
                             void (Owner::*handler)()) {
        std::weak_ptr<Owner> weak = owner;
        return button.addEventListener(
            GameEvent::BUTTON_TOUCH,
            [weak, handler](Event&) {
                auto self = weak.lock();
                if (self && !self->isDisposed()) ((*self).*handler)();
            },
            weak);
    }
};

}  // namespace zu

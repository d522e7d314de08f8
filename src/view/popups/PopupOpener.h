#pragma once

#include <functional>
#include <memory>

#include "view/popups/Popup.h"

namespace zu {

class PopupManagerObject;

// What a button that opens a popup keeps: the popup it opened last. While
// that popup waits in its queue or shows (sliding out included), the button
// opens nothing more, so fast taps never stack copies of one popup; once it
// has gone, the next tap opens a new one.
class PopupOpener {
  public:
    using Factory = std::function<PopupPtr()>;

    // Queues what make() builds, unless the popup opened before has not gone
    // yet; make() is not even called then. True when a popup was queued.
    bool open(PopupManagerObject& queue, const Factory& make);
    bool isOpen() const;

  private:
    std::weak_ptr<Popup> _popup;
    std::weak_ptr<PopupManagerObject> _queue;
};

}  // namespace zu

#include "platform/services/DynamicLinks.h"

#include "engine/core/Debug.h"

namespace zu {

void DynamicLinks::setListener(Listener listener) {
    listener_ = std::move(listener);
    if (listener_) everListened_ = true;
    if (listener_ && pending_) {
        std::string link = *pending_;
        pending_.reset();
        Listener l = listener_;  // the listener may clear itself
        l(link);
    }
}

void DynamicLinks::deliver(const std::string& link) {
    if (listener_) {
        Listener l = listener_;  // the listener may clear itself
        l(link);
    } else if (!pending_ && !everListened_) {
        // The app was opened by this link; it waits for the first listener.
        pending_ = link;
    }
}

void DynamicLinks::invite(const std::string& title, const std::string&, const std::string&) {
    Debug::log("Invitation not sent: no invitation service on this platform (" + title + ")");
}

}  // namespace zu

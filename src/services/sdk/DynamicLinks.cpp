#include "services/sdk/DynamicLinks.h"

#include "base/core/Debug.h"
#include "base/time/TaskQueue.h"

namespace zu {

void DynamicLinks::setListener(Listener listener) {
    listener_ = std::move(listener);
    if (!listener_) return;
    everListened_ = true;
    if (pending_) {
        post(*pending_);
        pending_.reset();
    }
}

void DynamicLinks::deliver(const std::string& link) {
    post(link);
}

void DynamicLinks::post(const std::string& link) {
    TaskQueue::main().post([self = weak_from_this(), link] {
        if (auto me = self.lock()) me->arrive(link);
    });
}

void DynamicLinks::arrive(const std::string& link) {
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

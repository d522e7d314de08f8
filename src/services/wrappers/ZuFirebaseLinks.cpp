#include "services/wrappers/ZuFirebaseLinks.h"

#include "base/core/Debug.h"
#include "services/wrappers/SingleInstance.h"
#include "services/wrappers/ZuFirebase.h"
#include "services/sdk/Backends.h"
#include "services/sdk/DynamicLinks.h"

namespace zu {

std::shared_ptr<ZuFirebaseLinks> ZuFirebaseLinks::getInstance(Handler handler) {
    return singleInstance<ZuFirebaseLinks>(std::move(handler));
}

void ZuFirebaseLinks::destroyInstance() {
    auto& slot = instanceSlot<ZuFirebaseLinks>();
    if (slot && slot->sdk_) slot->sdk_->clearListener();
    slot.reset();
}

void ZuFirebaseLinks::openLink(const std::string& link) {
    Backends::current().links->deliver(link);
}

ZuFirebaseLinks::ZuFirebaseLinks(Handler handler) : handler_(std::move(handler)) {
    Debug::log("Init ZuFirebaseLinks");
}

void ZuFirebaseLinks::start() {
    try {
        ZuFirebase::instance();
        sdk_ = Backends::current().links;
        sdk_->initialize();
        sdk_->setListener([self = weak_from_this()](const std::string& link) {
            if (auto me = self.lock()) me->onLink(link);
        });
    } catch (const std::exception& e) {
        Debug::log(std::string("ZuFirebaseLinks: ") + e.what());
    }
}

void ZuFirebaseLinks::onLink(const std::string& link) {
    // Only the first link of a run is handled.
    sdk_->clearListener();
    Debug::log("dynamicLink_receivedHandler(): " + link);
    if (handler_) {
        handler_(link);
    } else {
        Debug::log("ZuFirebaseLinks: no handler for the link; dropped");
    }
}

void ZuFirebaseLinks::invite(const std::string& title, const std::string& message,
                             const std::string& deepLink) {
    if (sdk_) sdk_->invite(title, message, deepLink);
}

}  // namespace zu

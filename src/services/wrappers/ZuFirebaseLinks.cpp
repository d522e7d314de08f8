/*
 * Passes the first dynamic link of a run to the handler given at creation, and logs invitations
 * sent and received. Construction only stores the handler; start then fetches the SDK and
 * registers three listeners, two of which are removed on their first call. The SDK object is
 * shared with Backends and can outlive the wrapper, so destroyInstance takes the listeners off
 * again.
 */
#include "services/wrappers/ZuFirebaseLinks.h"

#include "base/core/Debug.h"
#include "services/sdk/Backends.h"
#include "services/sdk/DynamicLinks.h"
#include "services/wrappers/SingleInstance.h"
#include "services/wrappers/ZuFirebase.h"

namespace zu {

namespace {
const char* LOG_PREFIX = "ZuFirebaseLinks: ";

// The outcome needs nothing of the wrapper: it holds no reference to it.
void logInviteOutcome(const DynamicLinks::InviteOutcome& outcome) {
    using Kind = DynamicLinks::InviteOutcome::Kind;
    std::string line = LOG_PREFIX;
    switch (outcome.kind) {
        case Kind::Sent:
            line += "invitation sent:";
            // Ids "a" and "b" give "invitation sent: a, b". The space before the first id comes
            // from the loop, so an empty list ends the line at the colon.
            for (size_t i = 0; i < outcome.ids.size(); ++i)
                line += (i ? ", " : " ") + outcome.ids[i];
            break;
        case Kind::Cancelled:
            line += "invitation cancelled";
            break;
        case Kind::Failed:
            line += "invitation failed: " + outcome.error;
            break;
    }
    Debug::log(line);
}
}  // namespace

std::shared_ptr<ZuFirebaseLinks> ZuFirebaseLinks::getInstance(Handler handler) {
    return singleInstance<ZuFirebaseLinks>(std::move(handler));
}

void ZuFirebaseLinks::destroyInstance() {
    auto& slot = instanceSlot<ZuFirebaseLinks>();
    // sdk_ is null when start never got as far as fetching it, and then no listener was registered
    // either.
    if (slot && slot->sdk_) {
        slot->sdk_->clearListener();
        slot->sdk_->clearInvitationListener();
        slot->sdk_->setInviteListener(nullptr);
    }
    slot.reset();
}

void ZuFirebaseLinks::openLink(const std::string& link) {
    // Goes to the backend, not to the instance, which need not exist yet.
    Backends::current().links->deliver(link);
}

ZuFirebaseLinks::ZuFirebaseLinks(Handler handler) : handler_(std::move(handler)) {
    Debug::log("Init ZuFirebaseLinks");
}

void ZuFirebaseLinks::start() {
    try {
        ZuFirebase::instance();
        // Assigned only after ZuFirebase::instance() has returned. If that throws, sdk_ stays
        // null, which is what invite tests for.
        sdk_ = Backends::current().links;
        sdk_->initialize();
        sdk_->setListener([self = weak_from_this()](const std::string& link) {
            // The local shared_ptr keeps the wrapper alive while onLink runs, even if the handler
            // destroys the instance.
            if (auto me = self.lock()) me->onLink(link);
        });
        sdk_->setInvitationListener([self = weak_from_this()](const std::string& id) {
            if (auto me = self.lock()) me->onInvitationReceived(id);
        });
        sdk_->setInviteListener(logInviteOutcome);
    } catch (const std::exception& e) {
        Debug::log(LOG_PREFIX + std::string(e.what()));
    }
}

void ZuFirebaseLinks::onLink(const std::string& link) {
    // Only the first link of a run is handled.
    sdk_->clearListener();
    Debug::log("dynamicLink_receivedHandler(): " + link);
    // The listener is already off, so a link without a handler uses up the run's one link too, and
    // a link delivered from inside the handler does not come back here.
    if (handler_) {
        handler_(link);
    } else {
        Debug::log(std::string(LOG_PREFIX) + "no handler for the link; dropped");
    }
}

void ZuFirebaseLinks::onInvitationReceived(const std::string& id) {
    // Like links, only the first invitation of a run is taken.
    sdk_->clearInvitationListener();
    Debug::log(std::string(LOG_PREFIX) + "invitation received: " + id);
}

void ZuFirebaseLinks::invite(const std::string& title, const std::string& message,
                             const std::string& deepLink) {
    if (!sdk_) {
        Debug::log(std::string(LOG_PREFIX) + "invitation not sent: no invitation service");
        return;
    }
    sdk_->invite(title, message, deepLink);
}

}  // namespace zu

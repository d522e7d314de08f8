/*
 * Starts the push SDK, asks for permission and stores what a registration yields. Control runs
 * from initService to checkAuthorisation, which the SDK's authorisation listener may call again;
 * once the state is Authorised, the device is registered and the outcome arrives in onEvent. A
 * successful one goes on to onRegistered, which fills the token fields and runs the caller's
 * callback. Both listeners hold this object weakly, so they do nothing once it is gone.
 */
#include "services/wrappers/ZuPushNotifications.h"

#include "base/core/Debug.h"
#include "base/utils/LogMask.h"
#include "services/sdk/Backends.h"
#include "services/sdk/NotificationSdks.h"
#include "services/wrappers/AppInfo.h"
#include "services/wrappers/SingleInstance.h"
#include "services/wrappers/ZuFirebase.h"

namespace zu {

namespace {
// A plain C string, so it is wrapped in std::string before another literal is joined to it; two
// pointers cannot be added.
const char* PREFIX = "ZuPushNotifications: ";

std::string yesNo(bool b) {
    return b ? "true" : "false";
}
}  // namespace

std::shared_ptr<ZuPushNotifications> ZuPushNotifications::instance() {
    return singleInstance<ZuPushNotifications>();
}

void ZuPushNotifications::destroyInstance() {
    instanceSlot<ZuPushNotifications>().reset();
}

ZuPushNotifications::ZuPushNotifications() : sdk_(Backends::current().push) {
    // A std::exception from either start-up call is logged and goes no further, so the object
    // still gets made.
    try {
        ZuFirebase::instance();
        sdk_->initialize();
    } catch (const std::exception& e) {
        Debug::log(PREFIX + std::string(e.what()));
    }
}

void ZuPushNotifications::initService(Callback onRegistered) {
    onRegistered_ = std::move(onRegistered);
    try {
        // Without support the method ends quietly: the callback stays stored, but nothing here
        // triggers a registration.
        if (!sdk_->isSupported() || !sdk_->supportsService()) return;
        sdk_->setup(AppInfo::oneSignalAppId(), true);
        // Set before the first check, so that an answer to a permission request made there finds a
        // listener.
        sdk_->setAuthorisationListener([self = weak_from_this()] {
            if (auto me = self.lock()) me->checkAuthorisation();
        });
        checkAuthorisation();
    } catch (const std::exception& e) {
        Debug::log(PREFIX + std::string(e.what()));
    }
}

void ZuPushNotifications::checkAuthorisation() {
    switch (sdk_->authorisation()) {
        case PushSdk::Authorisation::Authorised:
            // This case can be reached repeatedly, so the flag limits the listener to one
            // installation, while registerDevice runs each time. The listener goes in first so
            // that the registration's events have a receiver.
            if (!listening_) {
                listening_ = true;
                sdk_->setEventListener([self = weak_from_this()](const PushEvent& e) {
                    if (auto me = self.lock()) me->onEvent(e);
                });
            }
            sdk_->registerDevice();
            break;
        case PushSdk::Authorisation::NotDetermined:
            sdk_->requestAuthorisation();
            break;
        case PushSdk::Authorisation::Denied:
            if (sdk_->canOpenSettings()) sdk_->openSettings();
            break;
    }
}

void ZuPushNotifications::onRegistered(const PushRegistration& r) {
    serviceToken_ = r.serviceToken;
    deviceToken_ = r.deviceToken;
    registrationId_ = r.registrationId;
    // The tokens identify the device to anyone who can send to it: kept out
    // of the log, also where a server echoes a save that holds them.
    for (const auto* token : {&serviceToken_, &deviceToken_, &registrationId_}) hideInLog(*token);
    Debug::log(std::string(PREFIX) + "Registration succeeded");
    // Runs last, so the callback can already read the new tokens through the accessors.
    if (onRegistered_) onRegistered_();
}

void ZuPushNotifications::onEvent(const PushEvent& e) {
    using K = PushEvent::Kind;
    std::string where = " state=" + e.state + " startup=" + yesNo(e.startup);
    switch (e.kind) {
        case K::RegistrationSucceeded:
            return onRegistered(e.registration);
        // Replaces the registration id alone; the other two tokens stay and the caller's callback
        // does not run.
        case K::RegistrationChanged:
            registrationId_ = e.registration.registrationId;
            hideInLog(registrationId_);
            Debug::log(std::string(PREFIX) + "Registration id changed");
            return;
        case K::RegistrationStarted:
            Debug::log(std::string(PREFIX) + "Registration started");
            return;
        case K::RegistrationFailed:
            Debug::log(std::string(PREFIX) + "Registration failed");
            return;
        case K::RegistrationError:
            Debug::log(std::string(PREFIX) + "Registration error: " + e.data);
            return;
        case K::Notification:
            Debug::log(std::string(PREFIX) + "Notification: [" + e.type + "]" + where);
            break;
        case K::Action:
            Debug::log(std::string(PREFIX) + "Action: [" + e.type + "] identifier=" + e.identifier +
                       where);
            break;
        case K::Group:
            Debug::log(std::string(PREFIX) + "Group Selected: [" + e.type +
                       "] groupKey=" + e.groupKey + where);
            break;
    }
    // The registration cases return above, so of the kinds handled there only Notification, Action
    // and Group get here.
    for (const auto& payload : e.payloads) Debug::log(std::string(PREFIX) + "PAYLOAD: " + payload);
}

}  // namespace zu

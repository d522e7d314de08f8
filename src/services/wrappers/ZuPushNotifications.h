#pragma once

#include <functional>
#include <memory>
#include <string>

namespace zu {

class PushSdk;
struct PushEvent;
struct PushRegistration;

// Registers the device with the push service and keeps the tokens that
// registration yields. The tokens are never written to the log.
class ZuPushNotifications : public std::enable_shared_from_this<ZuPushNotifications> {
  public:
    using Callback = std::function<void()>;

    static std::shared_ptr<ZuPushNotifications> instance();
    static void destroyInstance();

    // Sets the service up and registers once the player has authorised it;
    // onRegistered runs after every successful registration.
    void initService(Callback onRegistered);

    const std::string& serviceToken() const { return serviceToken_; }
    const std::string& deviceToken() const { return deviceToken_; }
    const std::string& deviceTokenOrRegistrationId() const { return registrationId_; }

    ZuPushNotifications();

  private:
    void checkAuthorisation();
    void onRegistered(const PushRegistration& registration);
    void onEvent(const PushEvent& event);

    std::shared_ptr<PushSdk> sdk_;
    Callback onRegistered_;
    bool listening_ = false;
    std::string serviceToken_;
    std::string deviceToken_;
    std::string registrationId_;
};

}  // namespace zu

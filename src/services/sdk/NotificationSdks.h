#pragma once

#include <functional>
#include <string>
#include <vector>

namespace zu {

struct PushRegistration {
    std::string serviceToken;
    std::string deviceToken;
    std::string registrationId;
};

// A notification received or selected, an action, or a group selected.
struct PushEvent {
    enum class Kind {
        RegistrationStarted,
        RegistrationSucceeded,
        RegistrationChanged,
        RegistrationFailed,
        RegistrationError,
        Notification,
        Action,
        Group
    };
    Kind kind = Kind::Notification;
    std::string type;
    std::string identifier;  // an action's identifier
    std::string groupKey;    // a group's key
    std::string state;       // the application's state
    bool startup = false;    // the notification started the app
    std::vector<std::string> payloads;
    PushRegistration registration;  // RegistrationSucceeded, RegistrationChanged
    std::string data;               // RegistrationError
};

// The push service: authorisation, registration and its events.
class PushSdk {
  public:
    enum class Authorisation { Authorised, NotDetermined, Denied };

    virtual ~PushSdk() = default;
    virtual void initialize() {}
    virtual bool isSupported() const { return true; }
    virtual bool supportsService() const { return true; }
    virtual void setup(const std::string& appId, bool showWhileActive) = 0;
    virtual Authorisation authorisation() const = 0;
    virtual void setAuthorisationListener(std::function<void()> onChange) = 0;
    virtual void requestAuthorisation() = 0;
    virtual bool canOpenSettings() const { return true; }
    virtual void openSettings() = 0;
    virtual void setEventListener(std::function<void(const PushEvent&)> listener) = 0;
    virtual void registerDevice() = 0;
};

struct LocalNotificationAction {
    int code = 0;
    std::string id;  // the id in the notification's action data
    std::string action;
    std::string response;
};

struct LocalNotification {
    int code = 0;
    double fireAtMs = 0;
    std::string title;
    std::string body;
    std::string tickerText;
    std::string id;
};

// The device's local notifications.
class LocalNotificationsSdk {
  public:
    struct Category {
        std::string name;
        std::string actionId;
        std::string actionTitle;
        bool background = true;
        bool customDismiss = true;
    };

    virtual ~LocalNotificationsSdk() = default;
    virtual bool isSupported() const { return true; }
    virtual std::vector<std::string> supportedStyles() const = 0;
    // onConfirmed runs later with the styles in force.
    virtual void subscribe(const Category& category, const std::vector<std::string>& styles,
                           std::function<void(const std::vector<std::string>&)> onConfirmed) = 0;
    virtual void setActionListener(std::function<void(const LocalNotificationAction&)> l) = 0;
    virtual void schedule(const LocalNotification& notification) = 0;
    virtual void cancel(int code) = 0;
};

}  // namespace zu

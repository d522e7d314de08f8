#pragma once

#include <memory>
#include <string>
#include <vector>

namespace zu {

class LocalNotificationsSdk;
struct LocalNotificationAction;

// Subscribes to the device's local notifications with one category and one
// "PLAY" action, and reports a tapped action to analytics.
class ZuLocalNotifications : public std::enable_shared_from_this<ZuLocalNotifications> {
  public:
    static const std::string CATEGORY;  // "category"
    static const std::string ACTION;    // "okAction"

    static std::shared_ptr<ZuLocalNotifications> instance();
    static void destroyInstance();

    void post(int id, const std::string& title, const std::string& body,
              const std::string& tickerText, double delaySeconds);
    void remove(int id);

    bool subscribed() const { return subscribed_; }

    ZuLocalNotifications();
    void start();

  private:
    void onSubscribed(const std::vector<std::string>& styles);
    void onAction(const LocalNotificationAction& action);

    std::shared_ptr<LocalNotificationsSdk> sdk_;
    bool subscribed_ = false;
};

}  // namespace zu

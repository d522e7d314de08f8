/*
 * Schedules and cancels local notifications on the device and reports both the scheduling and the
 * player's tap to analytics. start subscribes with one category, and once the SDK answers,
 * onSubscribed registers the listener that leads to onAction. Posting and removing need only a
 * supported SDK and do not wait for that subscription.
 */
#include "services/wrappers/ZuLocalNotifications.h"

#include "base/core/Debug.h"
#include "base/time/Clock.h"
#include "services/sdk/Backends.h"
#include "services/sdk/NotificationSdks.h"
#include "services/wrappers/SingleInstance.h"
#include "services/wrappers/ZuFirebaseAnalytics.h"

namespace zu {

const std::string ZuLocalNotifications::CATEGORY = "category";
const std::string ZuLocalNotifications::ACTION = "okAction";

std::shared_ptr<ZuLocalNotifications> ZuLocalNotifications::instance() {
    return singleInstance<ZuLocalNotifications>();
}

void ZuLocalNotifications::destroyInstance() {
    instanceSlot<ZuLocalNotifications>().reset();
}

ZuLocalNotifications::ZuLocalNotifications() : sdk_(Backends::current().localNotifications) {}

void ZuLocalNotifications::start() {
    try {
        // Without a supported SDK nothing is subscribed, no error is logged and subscribed() stays
        // false.
        if (!sdk_ || !sdk_->isSupported()) return;
        LocalNotificationsSdk::Category category{CATEGORY, ACTION, "PLAY", true, true};
        sdk_->subscribe(category, sdk_->supportedStyles(),
                        [self = weak_from_this()](const std::vector<std::string>& styles) {
                            if (auto me = self.lock()) me->onSubscribed(styles);
                        });
    } catch (const std::exception& e) {
        Debug::log(std::string("ZuLocalNotifications: ") + e.what());
    }
}

void ZuLocalNotifications::onSubscribed(const std::vector<std::string>& styles) {
    subscribed_ = true;
    // One style a line, each a line of the log of its own.
    Debug::log("ZuLocalNotifications Settings: " + (styles.empty() ? "" : styles.front()));
    // Starts at 1 because the first style already stands on the prefixed line above.
    for (size_t i = 1; i < styles.size(); ++i) Debug::log(styles[i]);
    // Registered only after the subscription is answered. The weak reference lets the SDK keep the
    // listener without keeping this object alive.
    sdk_->setActionListener([self = weak_from_this()](const LocalNotificationAction& a) {
        if (auto me = self.lock()) me->onAction(a);
    });
}

void ZuLocalNotifications::onAction(const LocalNotificationAction& a) {
    Debug::log("ZuLocalNotifications Code: " + std::to_string(a.code));
    Debug::log("Sample Data: {" + a.id + "}");
    Debug::log("Action: " + a.action);
    Debug::log("User Response: " + a.response);
    ZuFirebaseAnalytics::instance()->log("", "notification_open", rec({{"id", a.id}}));
}

void ZuLocalNotifications::post(int id, const std::string& title, const std::string& body,
                                const std::string& tickerText, double delaySeconds) {
    // On an unsupported device the call leaves no trace: no log line and no analytics event.
    if (!sdk_ || !sdk_->isSupported()) return;
    // The SDK gets a point in time, not a delay, in milliseconds: at 1,000,000 ms a delay of 90 s
    // gives 1,000,000 + 90 * 1000 = 1,090,000. The id goes in twice, as the number that remove
    // cancels by and as text.
    LocalNotification n{id,         WallClock::current().nowMs() + delaySeconds * 1000.0,
                        title,      body,
                        tickerText, std::to_string(id)};
    // Comes before the log and the analytics event, so if it throws, neither claims a notification
    // was scheduled. The exception goes on to the caller.
    sdk_->schedule(n);
    Debug::log("ZuLocalNotifications: scheduled " + std::to_string(id) + " title=" + title +
               " body=" + body + " ticker=" + tickerText +
               " delay=" + numberToString(delaySeconds) + "s");
    ZuFirebaseAnalytics::instance()->log("", "notification_schedule", rec({{"id", id}}));
}

void ZuLocalNotifications::remove(int id) {
    if (sdk_ && sdk_->isSupported()) sdk_->cancel(id);
}

}  // namespace zu

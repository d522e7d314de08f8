/*
 * Sends events to the analytics backend and reads remote configuration backed by local defaults.
 * The constructor takes both services from Backends, touches ZuFirebase, then initialises them and
 * hands over the defaults. log() sets the user id once a signed-in user is found, and
 * getRemoteConfig() falls back to the default when the service has no value.
 */
#include "services/wrappers/ZuFirebaseAnalytics.h"

#include <stdexcept>

#include "base/core/Debug.h"
#include "base/core/ValueJson.h"
#include "services/wrappers/AppInfo.h"
#include "services/wrappers/SingleInstance.h"
#include "services/wrappers/ZuFirebase.h"
#include "services/wrappers/ZuFirebaseAuth.h"
#include "services/sdk/AnalyticsSdk.h"
#include "services/sdk/Backends.h"

namespace zu {

std::shared_ptr<ZuFirebaseAnalytics> ZuFirebaseAnalytics::instance() {
    return singleInstance<ZuFirebaseAnalytics>();
}

void ZuFirebaseAnalytics::destroyInstance() {
    instanceSlot<ZuFirebaseAnalytics>().reset();
}

ZuFirebaseAnalytics::ZuFirebaseAnalytics()
    : analytics_(Backends::current().analytics),
      remoteConfig_(Backends::current().remoteConfig),
      defaults_(rec({{"adsConfig", AppInfo::adsConfig()}, {"version", AppInfo::remoteVersion()}})) {
    // An exception here is logged and skips the remaining steps, but the object is still
    // constructed and defaults_ is already filled.
    try {
        ZuFirebase::instance();
        analytics_->initialize();
        remoteConfig_->initialize();
        remoteConfig_->setDefaults(*defaults_);
    } catch (const std::exception& e) {
        Debug::log(e.what());
    }
}

void ZuFirebaseAnalytics::log(const std::string& category, const std::string& event,
                              RecordPtr params) {
    if (!params) params = rec();
    params->set("game", category);
    // Sign-in may finish after the first events, so each call looks again until a user is found.
    // The id is set before logEvent(), so that it is in place for this event.
    if (!userIdSet_) {
        auto auth = ZuFirebaseAuth::instance();
        if (auth->authenticated() && auth->user()) {
            userIdSet_ = true;
            analytics_->setUserId(auth->user()->identifier);
        }
    }
    analytics_->logEvent(event, *params);
    Debug::log("Firebase log: '" + event + "', params " + stringifyJson(params));
}

void ZuFirebaseAnalytics::setUserProperty(const std::string& name, const std::string& value) {
    analytics_->setUserProperty(name, value);
}

void ZuFirebaseAnalytics::fetchRemoteConfig(std::function<void()> onComplete,
                                            std::function<void()> onError) {
    // Whichever fires first wins; a service that reports twice runs nothing more.
    auto fired = std::make_shared<bool>(false);
    // The flag is shared because a std::function can be copied, and all copies must see that one
    // has fired.
    remoteConfig_->fetch(
        [fired, onComplete = std::move(onComplete), onError = std::move(onError)](bool ok) {
            if (*fired) return;
            *fired = true;
            if (ok && onComplete) onComplete();
            if (!ok && onError) onError();
        });
}

std::string ZuFirebaseAnalytics::getRemoteConfig(const std::string& key) const {
    // Only "adsConfig" and "version" have defaults; any other key throws without asking the
    // service.
    if (!defaults_->has(key))
        throw std::runtime_error("Trying to get remote config which doesn't have a default set: " +
                                 key);
    return remoteConfig_->value(key).value_or(configText(defaults_->get(key)));
}

}  // namespace zu

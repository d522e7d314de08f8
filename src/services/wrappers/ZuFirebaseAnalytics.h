#pragma once

#include <functional>
#include <memory>
#include <string>

#include "base/core/Value.h"

namespace zu {

class AnalyticsSdk;
class RemoteConfigSdk;

// The one entry to analytics and remote configuration. Every subsystem
// reports through log(); the start-up version gate reads "version".
class ZuFirebaseAnalytics : public std::enable_shared_from_this<ZuFirebaseAnalytics> {
  public:
    static std::shared_ptr<ZuFirebaseAnalytics> instance();
    static void destroyInstance();

    // Sends the event with params["game"] = category (a new record when none
    // is given; the caller's record gains the key).
    void log(const std::string& category, const std::string& event, RecordPtr params = nullptr);
    void setUserProperty(const std::string& name, const std::string& value);

    // Exactly one of the two runs, once.
    void fetchRemoteConfig(std::function<void()> onComplete, std::function<void()> onError);
    // Throws std::runtime_error for a key without a default.
    std::string getRemoteConfig(const std::string& key) const;

    bool userIdSet() const { return userIdSet_; }

    ZuFirebaseAnalytics();

  private:
    std::shared_ptr<AnalyticsSdk> analytics_;
    std::shared_ptr<RemoteConfigSdk> remoteConfig_;
    RecordPtr defaults_;
    bool userIdSet_ = false;
};

}  // namespace zu

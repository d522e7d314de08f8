#pragma once

#include <functional>
#include <optional>
#include <string>

#include "base/core/Value.h"

namespace zu {

// Named events with plain parameters, a user id and user properties.
class AnalyticsSdk {
  public:
    virtual ~AnalyticsSdk() = default;
    // May throw; the wrapper logs and carries on.
    virtual void initialize() {}
    virtual void logEvent(const std::string& name, const Record& params) = 0;
    virtual void setUserId(const std::string& id) = 0;
    virtual void setUserProperty(const std::string& name, const std::string& value) = 0;
};

// Keys with defaults, replaced by fetched values once a fetch succeeds.
class RemoteConfigSdk {
  public:
    virtual ~RemoteConfigSdk() = default;
    virtual void initialize() {}
    virtual void setDefaults(const Record& defaults) = 0;
    // done(true) once the fetched values are in force, done(false) on failure;
    // it runs later, on the main thread.
    virtual void fetch(std::function<void(bool ok)> done) = 0;
    // The fetched value, else the default, else nothing.
    virtual std::optional<std::string> value(const std::string& key) const = 0;
};

// The text a remote-configuration value reads as.
std::string configText(const Value& v);

}  // namespace zu

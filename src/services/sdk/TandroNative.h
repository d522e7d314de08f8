#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/core/Value.h"

namespace zu {

// The native side of the in-house mediation facade: calls by name and
// status events (a code and a level).
class TandroNative {
  public:
    using StatusListener = std::function<void(const std::string& code, const std::string& level)>;
    virtual ~TandroNative() = default;
    virtual Value call(const std::string& name, const std::vector<Value>& args) = 0;
    virtual void setStatusListener(StatusListener listener) = 0;
};

}  // namespace zu

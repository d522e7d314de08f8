#pragma once

#include <functional>
#include <string>

#include "base/core/Value.h"

namespace zu {

// A JSON tree addressed by slash-separated paths. set() replaces the value at
// its path; get() reads it once (null when absent).
class DatabaseSdk {
  public:
    using Done = std::function<void(const std::string& error)>;
    using Read = std::function<void(const Value& value, const std::string& error)>;

    virtual ~DatabaseSdk() = default;
    virtual void initialize() {}
    // Throws std::invalid_argument for a path or key the service refuses
    // outright; done("") or done(error) runs later.
    virtual void set(const std::string& path, const Value& value, Done done) = 0;
    virtual void get(const std::string& path, Read done) = 0;

    // Throws std::invalid_argument unless the path and every key below it
    // avoid the characters the service forbids ('.', '#', '$', '[', ']').
    static void checkWritable(const std::string& path, const Value& value);
    // "/a//b/" -> {"a", "b"}
    static std::vector<std::string> segments(const std::string& path);
};

}  // namespace zu

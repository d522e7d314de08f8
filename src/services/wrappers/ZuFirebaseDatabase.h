#pragma once

#include <functional>
#include <memory>
#include <string>

#include "base/core/Value.h"

namespace zu {

class DatabaseSdk;

// The player's node of the cloud database. Every operation needs a signed-in
// cloud user and throws std::runtime_error without one; writes replace the
// value at their path and are not awaited.
class ZuFirebaseDatabase : public std::enable_shared_from_this<ZuFirebaseDatabase> {
  public:
    static const std::string GAME_ID;  // "orchid"
    using ValueCallback = std::function<void(const Value& value)>;
    using ErrorCallback = std::function<void(const std::string& message)>;

    static std::shared_ptr<ZuFirebaseDatabase> instance();
    static void destroyInstance();

    // Writes data at "/<node>/<uid>/orchid". A failure the service reports at
    // once is thrown again with its message; one it reports later (a refused
    // or timed-out request) goes to onFailure, or to the log without one.
    void saveUser(const std::string& node, const Value& data, ErrorCallback onFailure = {});
    // Writes data at the absolute path; service errors are logged.
    void saveCustom(const std::string& path, const Value& data);
    // One-shot reads; the callback gets null when the path holds nothing. A
    // read the service fails is logged and goes to onError instead, when
    // given: it is not an empty node.
    void loadUser(const std::string& node, ValueCallback callback, ErrorCallback onError = {});
    void loadCustom(const std::string& path, ValueCallback callback, ErrorCallback onError = {});
    // Reads "/users/<uid>/orchid/time".
    void loadTime(ValueCallback callback, ErrorCallback onError = {});

    // "/<node>/<uid>/orchid" for the signed-in user; throws the save refusal
    // without one.
    static std::string userNode(const std::string& node = "users");

    ZuFirebaseDatabase();

  private:
    void read(const std::string& path, ValueCallback callback, ErrorCallback onError);

    std::shared_ptr<DatabaseSdk> sdk_;
};

}  // namespace zu

#pragma once

#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "base/core/Value.h"
#include "services/sdk/DatabaseSdk.h"
#include "services/sdk/JsonTree.h"
#include "services/sdk/Settings.h"

namespace httplib {
class Server;
}

namespace zu {
class HttpClient;
class TaskQueue;
}  // namespace zu

namespace zu::test {

// A loopback stand-in for the online services: identity sign-up and token
// refresh, the realtime database, the measurement protocol's collect
// endpoint, remote configuration, postbacks and the game-services REST calls.
// It binds 127.0.0.1 on a free port and nothing else.
class ServiceEmulator {
  public:
    static const char* API_KEY;
    static const char* GAMES_TOKEN;

    // Timeout holds the request unanswered until the emulator stops;
    // Unauthorized, Forbidden and ServerError answer 401, 403 and 500 with the
    // services' error body; Garbage is a 200 that is not JSON, WrongShape a
    // 200 of JSON that no endpoint answers (a list), Huge a 200 of 10 MB of
    // JSON, and Drip a 200 whose body comes one byte at a time, never ending.
    // EchoServerError and EchoUnauthorized answer 500 and 401 with the whole
    // request (method, address with its query, authorisation header and
    // body) in the error's message, as a careless proxy does.
    enum class Fault {
        None,
        EchoServerError,
        EchoUnauthorized,
        Timeout,
        Unauthorized,
        Forbidden,
        ServerError,
        Garbage,
        WrongShape,
        Huge,
        Drip
    };
    static constexpr size_t HUGE_REPLY_BYTES = 10 * 1024 * 1024;

    struct Request {
        std::string method;
        std::string path;
        std::map<std::string, std::string> query;
        std::string body;
        std::string authorization;
    };

    ServiceEmulator();
    ~ServiceEmulator();
    ServiceEmulator(const ServiceEmulator&) = delete;
    ServiceEmulator& operator=(const ServiceEmulator&) = delete;

    std::string baseUrl() const;
    // Every service over HTTP, pointed here, with a short timeout.
    Settings settings() const;
    // The same as a settings file's record, for a game started apart.
    RecordPtr settingsRecord() const;
    // An address on the loopback interface where nothing listens.
    static std::string refusedUrl();

    // The next `count` requests whose path begins with prefix get the fault.
    void fault(Fault f, const std::string& pathPrefix = "/", int count = 1);
    void clearFaults();
    // Stops answering for good: connections to the port are refused from now on.
    void stopListening();
    // Id tokens issued so far are refused from now on, as expired ones are.
    void expireTokens();

    // Database contents; the value at the path (null when absent).
    Value database(const std::string& path) const;
    void setDatabase(const std::string& path, const Value& value);
    void setRemoteConfig(RecordPtr entries);
    // What the global top-10 function answers ("{}" until set), after a
    // delay when asked for one.
    void setTop10Reply(std::string body, int delayMs = 0);
    // The public scores of every leaderboard, as the game-services REST
    // call returns them ({"items": [...]}).
    void setLeaderboardScores(Value reply);

    std::vector<Request> requests() const;
    std::vector<Request> requestsTo(const std::string& pathPrefix) const;
    // Requests whose path begins with prefix, counted as they arrive, so
    // that ones held unanswered count too.
    int arrivals(const std::string& pathPrefix) const;
    int signUps() const;
    int refreshes() const;

  private:
    struct Rule {
        Fault fault;
        std::string prefix;
        int count;
    };
    void routes();
    Fault takeFault(const std::string& path);
    bool validToken(const std::string& token) const;
    std::string issueIdToken(const std::string& uid);

    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;

    mutable std::mutex mutex_;
    std::condition_variable release_;
    bool stopping_ = false;
    std::vector<Rule> faults_;
    std::vector<Request> requests_;
    std::vector<std::string> arrivals_;  // paths
    JsonTree db_;
    RecordPtr remoteConfig_;
    std::string top10Reply_ = "{}";
    int top10DelayMs_ = 0;
    Value leaderboardScores_;
    std::set<std::string> validIdTokens_;
    std::map<std::string, std::string> refreshTokens_;  // refresh token -> uid
    int signUps_ = 0;
    int refreshes_ = 0;
    int counter_ = 0;
};

// Runs main-thread tasks until no request of the client is in flight and
// nothing is pending; false if that takes longer than the limit.
bool drain(HttpClient& client, TaskQueue& queue,
           std::chrono::milliseconds limit = std::chrono::seconds(10));

}  // namespace zu::test

/*
 * Runs an HTTP server on a thread of its own and answers the game's online calls from state held
 * in memory. A request first meets the pre-routing handler, which notes its arrival and may apply
 * a queued fault; if not answered there it goes on to its route, and the post-routing handler then
 * records it. Tests steer and inspect this from their own thread, so mutex_ guards the shared
 * state, and release_ wakes held replies when the emulator stops. On the client side, drain pumps
 * queued tasks until the traffic settles.
 */
#include "support/services/ServiceEmulator.h"

// The system's cpp-httplib is a compiled library built with TLS and
// compression support; its header must see the same switches, or the two
// sides disagree on the layout of its classes.
#define CPPHTTPLIB_OPENSSL_SUPPORT
#define CPPHTTPLIB_ZLIB_SUPPORT
#define CPPHTTPLIB_BROTLI_SUPPORT
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "base/core/ValueJson.h"
#include "base/time/TaskQueue.h"
#include "services/net/HttpClient.h"

namespace zu::test {

const char* ServiceEmulator::API_KEY = "emulator-api-key";
const char* ServiceEmulator::GAMES_TOKEN = "emulator-games-token";

namespace {

void json(httplib::Response& res, int status, const Value& body) {
    res.status = status;
    res.set_content(stringifyJson(body), "application/json");
}

// The code goes into both the status line and the body: error(res, 403, "no") sends 403 with
// {"error":{"code":403,"message":"no"}}.
void error(httplib::Response& res, int status, const std::string& message) {
    json(res, status, rec({{"error", rec({{"code", status}, {"message", message}})}}));
}

// The request as a proxy that reports it back would write it.
std::string echoOf(const httplib::Request& req) {
    std::string text = req.method + " " + req.path;
    char sep = '?';
    for (const auto& [k, v] : req.params) {
        text += sep + k + "=" + v;
        sep = '&';
    }
    return text + " Authorization: " + req.get_header_value("Authorization") + " " + req.body;
}

std::map<std::string, std::string> queryOf(const httplib::Request& req) {
    // A repeated name keeps only the value met last. The library also puts the fields of a
    // url-encoded form body among params, so they show up here like query fields.
    std::map<std::string, std::string> q;
    for (const auto& [k, v] : req.params) q[k] = v;
    return q;
}

// An echo fault taken when the request arrived, for the answer it gets once
// its body has been read: both run on the connection's thread.
thread_local int echoStatus = 0;

bool forbiddenKey(const std::string& key) {
    return key.find_first_of(".#$[]") != std::string::npos;
}

// Searches depth first through records and lists: {"a":[{"b$":1}]} is refused by way of the list
// and the inner record. A plain value has no keys and passes.
bool forbiddenKeys(const Value& v) {
    if (v.isRecord()) {
        for (const auto& [k, child] : *v.asRecord())
            if (forbiddenKey(k) || forbiddenKeys(child)) return true;
    }
    if (v.isList()) {
        for (const auto& child : *v.asList())
            if (forbiddenKeys(child)) return true;
    }
    return false;
}

}  // namespace

ServiceEmulator::ServiceEmulator() : server_(std::make_unique<httplib::Server>()) {
    // Routes are set and the port is bound before the thread starts, so no request can meet a
    // half-built table. The wait for is_running matters because stop has no effect on a server
    // that is not running yet, and an early destructor would then hang in join.
    routes();
    port_ = server_->bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    while (!server_->is_running()) std::this_thread::yield();
}

ServiceEmulator::~ServiceEmulator() {
    stopListening();
}

void ServiceEmulator::stopListening() {
    {
        // Set under the mutex so that a waiting handler cannot test stopping_, miss the change and
        // then sleep through the notification.
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    release_.notify_all();
    // Held handlers are woken before this point because the join lasts until the library's workers
    // have finished. On a second call joinable is false, so the destructor can follow an explicit
    // stopListening.
    server_->stop();
    if (thread_.joinable()) thread_.join();
}

std::string ServiceEmulator::baseUrl() const {
    return "http://127.0.0.1:" + std::to_string(port_);
}

Settings ServiceEmulator::settings() const {
    Settings s;
    s.merge(*settingsRecord());
    return s;
}

RecordPtr ServiceEmulator::settingsRecord() const {
    // All services share one host and port, so only the path tells them apart; fault prefixes and
    // requestsTo rely on that.
    std::string base = baseUrl();
    return rec({{"backend", "http"},
                {"firebaseApiKey", API_KEY},
                {"identityBaseUrl", base},
                {"secureTokenBaseUrl", base},
                {"databaseUrl", base},
                {"measurementUrl", base + "/mp/collect"},
                {"measurementId", "G-EMULATOR"},
                {"measurementApiSecret", "emulator-measurement-secret"},
                {"remoteConfigUrl", base + "/remote-config"},
                {"postbackUrl", base},
                {"postbackNetworkId", "plumtreegames"},
                {"postbackApiKey", "0123456789abcdef0123456789abcdef"},
                {"gamesBaseUrl", base},
                {"gamesAccessToken", GAMES_TOKEN},
                {"top10Url", base},
                {"httpTimeoutMs", 1500}});
}

std::string ServiceEmulator::refusedUrl() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel pick a free port. getsockname reads the choice back in network byte
    // order, hence the ntohs below.
    addr.sin_port = 0;
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr));
    socklen_t len = sizeof(addr);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(fd);  // bound but never listening, then closed: connections are refused
    return "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port));
}

void ServiceEmulator::fault(Fault f, const std::string& pathPrefix, int count) {
    std::lock_guard<std::mutex> lock(mutex_);
    faults_.push_back({f, pathPrefix, count});
}

void ServiceEmulator::clearFaults() {
    // Affects later requests only: one already held or dripping watches stopping_, not this list.
    std::lock_guard<std::mutex> lock(mutex_);
    faults_.clear();
}

void ServiceEmulator::expireTokens() {
    std::lock_guard<std::mutex> lock(mutex_);
    // Refresh tokens stay valid, so a client can still recover through /v1/token without signing
    // up again.
    validIdTokens_.clear();
}

Value ServiceEmulator::database(const std::string& path) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return db_.get(path);
}

void ServiceEmulator::setDatabase(const std::string& path, const Value& value) {
    std::lock_guard<std::mutex> lock(mutex_);
    db_.set(path, value);
}

void ServiceEmulator::setTop10Reply(std::string body, int delayMs) {
    // The body is served as given, without parsing, so a test can also send text that is not JSON.
    std::lock_guard<std::mutex> lock(mutex_);
    top10Reply_ = std::move(body);
    top10DelayMs_ = delayMs;
}

void ServiceEmulator::setLeaderboardScores(Value reply) {
    std::lock_guard<std::mutex> lock(mutex_);
    leaderboardScores_ = std::move(reply);
}

void ServiceEmulator::setRemoteConfig(RecordPtr entries) {
    std::lock_guard<std::mutex> lock(mutex_);
    remoteConfig_ = std::move(entries);
}

std::vector<ServiceEmulator::Request> ServiceEmulator::requests() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_;
}

std::vector<ServiceEmulator::Request> ServiceEmulator::requestsTo(const std::string& prefix) const {
    std::vector<Request> out;
    // requests() takes the lock itself and returns a copy. Locking here as well would deadlock,
    // since the mutex is not recursive.
    for (auto& r : requests())
        if (r.path.rfind(prefix, 0) == 0) out.push_back(r);
    return out;
}

int ServiceEmulator::arrivals(const std::string& prefix) const {
    std::lock_guard<std::mutex> lock(mutex_);
    int n = 0;
    for (const auto& path : arrivals_) n += path.rfind(prefix, 0) == 0 ? 1 : 0;
    return n;
}

int ServiceEmulator::signUps() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return signUps_;
}

int ServiceEmulator::refreshes() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return refreshes_;
}

ServiceEmulator::Fault ServiceEmulator::takeFault(const std::string& path) {
    // The oldest rule that matches and has uses left wins, and spent rules stay in the list at
    // count 0. After fault(Timeout, "/v1", 2) and fault(Forbidden, "/", 1), three calls to
    // /v1/token get Timeout, Timeout and Forbidden. The caller must hold mutex_, as for validToken
    // and issueIdToken.
    for (auto& rule : faults_) {
        if (rule.count > 0 && path.rfind(rule.prefix, 0) == 0) {
            --rule.count;
            return rule.fault;
        }
    }
    return Fault::None;
}

bool ServiceEmulator::validToken(const std::string& token) const {
    return validIdTokens_.count(token) > 0;
}

std::string ServiceEmulator::issueIdToken(const std::string& uid) {
    std::string token = "id-token-" + uid + "-" + std::to_string(++counter_);
    validIdTokens_.insert(token);
    return token;
}

void ServiceEmulator::routes() {
    auto& s = *server_;
    // Every request is recorded once answered: its body is read only by then.
    auto record = [this](const httplib::Request& req) {
        requests_.push_back(
            {req.method, req.path, queryOf(req), req.body, req.get_header_value("Authorization")});
    };
    // Runs after the route has returned and let go of mutex_, so taking it here cannot deadlock.
    // Requests answered by a fault pass through here too.
    s.set_post_routing_handler([this, record](const httplib::Request& req, httplib::Response& res) {
        std::lock_guard<std::mutex> lock(mutex_);
        record(req);
        // The service has answered; the proxy in front of it reports the
        // request back instead.
        if (echoStatus) {
            // The length of the service's answer is set by now.
            res.headers.erase("Content-Length");
            res.headers.erase("Content-Type");
            error(res, echoStatus, echoOf(req));
            // set_header adds a header instead of replacing one, so without the erase above the
            // reply would carry two lengths, one of them that of the discarded body.
            res.set_header("Content-Length", std::to_string(res.body.size()));
        }
        // Worker threads are reused, so a status left behind would spoil the next request served
        // by this one.
        echoStatus = 0;
    });
    s.set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
        std::unique_lock<std::mutex> lock(mutex_);
        // Noted before any fault acts, so a request held by Timeout counts in arrivals at once but
        // appears in requests() only after the hold.
        arrivals_.push_back(req.path);
        switch (takeFault(req.path)) {
            case Fault::None:
                return httplib::Server::HandlerResponse::Unhandled;
            // The wait gives up mutex_ while it sleeps, so other requests proceed. Its 5 seconds
            // outlast the 1500 given as httpTimeoutMs in settingsRecord; keep it the longer of the
            // two.
            case Fault::Timeout:
                // Held until the client has given up, or the emulator stops.
                release_.wait_for(lock, std::chrono::seconds(5), [this] { return stopping_; });
                res.status = 504;
                break;
            // Unhandled lets the real route run first, so its effects stand: an echoed sign-up
            // still creates the account and raises signUps_. Only the reply is swapped afterwards.
            case Fault::EchoServerError:
                echoStatus = 500;
                return httplib::Server::HandlerResponse::Unhandled;
            case Fault::EchoUnauthorized:
                echoStatus = 401;
                return httplib::Server::HandlerResponse::Unhandled;
            case Fault::Unauthorized:
                error(res, 401, "Request had invalid authentication credentials");
                break;
            case Fault::Forbidden:
                error(res, 403, "The caller does not have permission");
                break;
            case Fault::ServerError:
                res.status = 500;
                res.set_content("Internal error", "text/plain");
                break;
            case Fault::Garbage:
                res.status = 200;
                // The byte 0xff never occurs in valid UTF-8, so this reply is broken as text as
                // well as JSON.
                res.set_content("<html>\x01\xff not json", "text/html");
                break;
            case Fault::WrongShape:
                json(res, 200, list({rec({{"unexpected", true}})}));
                break;
            case Fault::Huge: {
                // Built once, on first use, and kept for later replies. The wrapper adds 14 bytes
                // to the padding, giving 10485760 + 14 = 10485774 in all.
                static const std::string huge = [] {
                    std::string padding(HUGE_REPLY_BYTES, 'x');
                    return "{\"padding\":\"" + padding + "\"}";
                }();
                res.status = 200;
                res.set_content(huge, "application/json");
                break;
            }
            // JSON allows leading spaces, so the body stays a valid beginning that never reaches a
            // value. With a byte about every 20 ms, a client that only times silence would wait
            // forever.
            case Fault::Drip:
                res.status = 200;
                res.set_chunked_content_provider(
                    "application/json", [this](size_t, httplib::DataSink& sink) {
                        // The provider is called later, while the body is being written, when the
                        // pre-routing handler no longer holds the lock; it therefore takes its
                        // own. Returning false ends the transfer once the emulator stops.
                        std::unique_lock<std::mutex> hold(mutex_);
                        if (release_.wait_for(hold, std::chrono::milliseconds(20),
                                              [this] { return stopping_; }))
                            return false;
                        // Released before writing, so that a slow reader cannot block the other
                        // handlers and the test's getters.
                        hold.unlock();
                        return sink.write(" ", 1);
                    });
                break;
        }
        // The route is skipped: a sign-up answered by one of these faults creates no account and
        // issues no token.
        return httplib::Server::HandlerResponse::Handled;
    });

    s.Post("/v1/accounts:signUp", [this](const httplib::Request& req, httplib::Response& res) {
        std::lock_guard<std::mutex> lock(mutex_);
        if (req.get_param_value("key") != API_KEY) return error(res, 400, "API key not valid");
        // One counter numbers everything, which keeps all names distinct. The first sign-up on a
        // new emulator yields uid1Emu, refresh-token-2 and id-token-uid1Emu-3.
        std::string uid = "uid" + std::to_string(++counter_) + "Emu";
        std::string refresh = "refresh-token-" + std::to_string(++counter_);
        refreshTokens_[refresh] = uid;
        ++signUps_;
        json(res, 200,
             rec({{"kind", "identitytoolkit#SignupNewUserResponse"},
                  {"idToken", issueIdToken(uid)},
                  {"refreshToken", refresh},
                  {"expiresIn", "3600"},
                  {"localId", uid}}));
    });

    s.Post("/v1/token", [this](const httplib::Request& req, httplib::Response& res) {
        std::lock_guard<std::mutex> lock(mutex_);
        if (req.get_param_value("key") != API_KEY) return error(res, 400, "API key not valid");
        if (req.get_param_value("grant_type") != "refresh_token")
            return error(res, 400, "INVALID_GRANT_TYPE");
        auto it = refreshTokens_.find(req.get_param_value("refresh_token"));
        if (it == refreshTokens_.end()) return error(res, 400, "INVALID_REFRESH_TOKEN");
        // Counts successful refreshes only. The refresh token is handed back unchanged and can be
        // used again, and earlier id tokens stay valid beside the new one.
        ++refreshes_;
        json(res, 200,
             rec({{"id_token", issueIdToken(it->second)},
                  {"refresh_token", it->first},
                  {"user_id", it->second},
                  {"token_type", "Bearer"},
                  {"expires_in", "3600"}}));
    });

    auto dbAccess = [this](const httplib::Request& req, httplib::Response& res) {
        std::lock_guard<std::mutex> lock(mutex_);
        // The token travels in the auth query field here, not in a header, and errors carry a bare
        // string where error() would send a record.
        if (!validToken(req.get_param_value("auth")))
            return json(res, 401, rec({{"error", "Auth token is expired"}}));
        // The capture drops the leading slash and the suffix: /players/uid1.json gives
        // players/uid1.
        std::string path = req.matches[1];
        for (const auto& key : DatabaseSdk::segments(path))
            if (forbiddenKey(key)) return json(res, 400, rec({{"error", "Invalid path"}}));
        if (req.method == "GET") return json(res, 200, db_.get(path));
        Value body;
        try {
            body = parseJson(req.body);
        } catch (const std::exception&) {
            return json(res, 400, rec({{"error", "Invalid data; couldn't parse JSON object"}}));
        }
        if (forbiddenKeys(body))
            return json(res, 400, rec({{"error", "Invalid data; couldn't parse key"}}));
        // Reached only after the token, path, syntax and keys have passed, so a refused write
        // leaves the stored data untouched.
        db_.set(path, body);
        json(res, 200, body);
    };
    // Both methods share one handler, which tells them apart by req.method.
    s.Get(R"(/(.*)\.json)", dbAccess);
    s.Put(R"(/(.*)\.json)", dbAccess);

    // Touches no shared state and so needs no lock; the post-routing handler still records what
    // was sent.
    s.Post("/mp/collect",
           [](const httplib::Request&, httplib::Response& res) { res.status = 204; });

    s.Get("/remote-config", [this](const httplib::Request&, httplib::Response& res) {
        std::lock_guard<std::mutex> lock(mutex_);
        json(res, 200,
             rec({{"entries", remoteConfig_ ? remoteConfig_ : rec()}, {"state", "UPDATE"}}));
    });

    s.Get("/api/v1/postbacks/global/", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("{\"status\":\"ok\"}", "application/json");
    });

    // The routes below capture this by value because they outlive the local variable, which is
    // gone once routes() returns.
    auto games = [this](const httplib::Request& req, httplib::Response& res, const Value& reply) {
        if (req.get_header_value("Authorization") != std::string("Bearer ") + GAMES_TOKEN)
            return error(res, 401, "Invalid Credentials");
        json(res, 200, reply);
    };
    s.Get("/games/v1/players/me", [games](const httplib::Request& req, httplib::Response& res) {
        games(req, res,
              rec({{"playerId", "g0123456789"},
                   {"displayName", "Emulated Player"},
                   {"title", "emu"},
                   {"avatarImageUrl", "https://example.invalid/avatar.png"}}));
    });
    s.Get(R"(/games/v1/leaderboards/([^/]+)/scores/PUBLIC)",
          [this, games](const httplib::Request& req, httplib::Response& res) {
              Value reply;
              {
                  std::lock_guard<std::mutex> lock(mutex_);
                  // A null value, the initial state, stands for an empty score list.
                  reply = leaderboardScores_.isNull() ? Value(rec({{"items", list({})}}))
                                                      : leaderboardScores_;
              }
              games(req, res, reply);
          });
    s.Get("/viewLeaderboard", [this](const httplib::Request&, httplib::Response& res) {
        std::unique_lock<std::mutex> lock(mutex_);
        // Copied before the wait, which releases mutex_: a setTop10Reply made during the delay
        // changes the next reply, not this one. On a stop the body is still set, just without the
        // rest of the delay.
        const std::string body = top10Reply_;
        // A slow function: the reply waits, unless the emulator stops first.
        release_.wait_for(lock, std::chrono::milliseconds(top10DelayMs_),
                          [this] { return stopping_; });
        res.set_content(body, "application/json");
    });
    s.Post(R"(/games/v1/(leaderboards|achievements)/.*)",
           [games](const httplib::Request& req, httplib::Response& res) {
               games(req, res, rec({{"kind", "games#ok"}}));
           });
}

bool drain(HttpClient& client, TaskQueue& queue, std::chrono::milliseconds limit) {
    auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        // Tasks run before the check because they may start new requests or queue more tasks; only
        // a pass that leaves both counts at zero is the end.
        queue.runPending();
        if (client.inFlight() == 0 && queue.pending() == 0) return true;
        if (std::chrono::steady_clock::now() > deadline) return false;
        // Sleeps only when there is no task to run, and for at most 50 ms at a time, so that the
        // deadline is looked at regularly.
        if (queue.pending() == 0) client.waitForActivity(std::chrono::milliseconds(50));
    }
}

}  // namespace zu::test

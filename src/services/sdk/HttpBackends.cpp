/*
 * Turns the game's calls for sign-in, database, analytics, configuration, postbacks and game
 * services into HTTP requests and their replies into callbacks. The database asks the auth object
 * for an id token before each request; the others carry their own key or token, if they need one.
 * Reply bodies pass through tolerant readers, so a malformed body ends as an error or a log line,
 * not an exception. Reply handlers that need their object hold it weakly, and most of them drop
 * the reply, callback included, once it is gone.
 */
#include "services/sdk/HttpBackends.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <random>

#include "base/core/Debug.h"
#include "base/core/Storage.h"
#include "base/core/ValueJson.h"
#include "base/time/Clock.h"
#include "base/time/TaskQueue.h"
#include "services/net/HttpClient.h"

namespace zu {

const char* HttpAuth::USER_FILE = "cloud_user.json";
const char* HttpAuth::TOKEN_FILE = "cloud_refresh_token";
const char* HttpAnalytics::CLIENT_ID_FILE = "analytics_client_id";

namespace {

const char* JSON_HEADER = "Content-Type: application/json";
const std::string UNREADABLE = "unreadable reply";

// Broken text and a literal null both come out as null, so callers detect failure by the fields
// they miss. Where null is a valid answer, readDatabaseReply() parses for itself.
Value parseOrNull(const std::string& text) {
    try {
        return parseJson(text);
    } catch (const std::exception&) {
        return {};
    }
}

// A field of another type counts as missing: an id sent as the number 5 reads as "", and the
// readers below then treat it as absent.
std::string stringField(const Value& v, const char* key) {
    const Value& f = v[key];
    return f.isString() ? f.asString() : "";
}

std::string randomHex(size_t length) {
    std::random_device rd;
    std::uniform_int_distribution<int> pick(0, 15);
    std::string s;
    for (size_t i = 0; i < length; ++i) s += "0123456789abcdef"[pick(rd)];
    return s;
}

std::string encodedPath(const std::string& path) {
    std::string out;
    // Segments are encoded one by one so that the slashes between them stay separators while a
    // slash-free name may hold other special characters. "a//b/" becomes "/a/b".
    for (const auto& s : DatabaseSdk::segments(path)) out += "/" + HttpClient::percentEncode(s);
    return out;
}

}  // namespace

std::optional<SignUpReply> readSignUpReply(const std::string& body) {
    Value v = parseOrNull(body);
    SignUpReply reply{stringField(v, "localId"), stringField(v, "refreshToken"),
                      stringField(v, "idToken"), v["expiresIn"].toNumber()};
    // The id token may be missing: it is then stored empty, and the first idToken() call fetches
    // one with the refresh token.
    if (reply.uid.empty() || reply.refreshToken.empty()) return std::nullopt;
    return reply;
}

std::optional<TokenReply> readTokenReply(const std::string& body) {
    Value v = parseOrNull(body);
    TokenReply reply{stringField(v, "id_token"), stringField(v, "refresh_token"),
                     v["expires_in"].toNumber()};
    // An empty refresh token is let through on purpose; it tells HttpAuth to keep the one it has.
    if (reply.idToken.empty()) return std::nullopt;
    return reply;
}

std::optional<Value> readDatabaseReply(const std::string& body) {
    try {
        return parseJson(body);
    } catch (const std::exception&) {
        // None means the text was not JSON, while a stored null comes back as a value holding
        // null.
        return std::nullopt;
    }
}

std::optional<PlayerScoreReply> readPlayerScoreReply(const std::string& body) {
    Value v = parseOrNull(body);
    const Value& item = v["items"][0];
    if (!item.isRecord()) return std::nullopt;
    // Whatever the service sends as the rank; casting a number outside a
    // long's range would be undefined.
    const double rank = item["publicRank"]["rank"].toNumber();
    // The first power of two past the largest long, exact as a double.
    constexpr double LONG_END = -static_cast<double>(std::numeric_limits<long>::min());
    PlayerScoreReply reply;
    // A rank of 12 passes; 0, 12.5 and NaN fail one of the tests and leave the rank at 0. The
    // range is tested before the cast, which is defined only for numbers a long can hold.
    if (rank >= 1 && rank < LONG_END && rank == std::floor(rank))
        reply.rank = static_cast<long>(rank);
    reply.score = stringField(item, "scoreString");
    return reply;
}

std::string describeFailure(const HttpResponse& r) {
    // A transport error is given alone, without the status or body.
    if (!r.error.empty()) return r.error;
    std::string text = "HTTP " + std::to_string(r.status);
    Value body = parseOrNull(r.body);
    const Value& err = body["error"];
    // The error may be plain text or a record with a message: status 403 with {"error":
    // {"message": "denied"}} gives "HTTP 403: denied", and {"error": "denied"} gives the same. Any
    // other body leaves just "HTTP 403".
    if (err.isString()) text += ": " + err.asString();
    if (err.isRecord() && err["message"].isString()) text += ": " + err["message"].asString();
    return text;
}

// Sign-in

HttpAuth::HttpAuth(HttpClient& client, std::string identityBaseUrl, std::string secureTokenBaseUrl,
                   std::string apiKey)
    : client_(client),
      identityUrl_(std::move(identityBaseUrl)),
      tokenUrl_(std::move(secureTokenBaseUrl)),
      apiKey_(std::move(apiKey)) {
    // The key travels in the query of the sign-up and refresh requests, so it is registered before
    // either can be sent.
    HttpClient::keepOutOfLog(apiKey_);
    Value user = parseOrNull(Storage::read(USER_FILE).value_or(""));
    std::string token = Storage::read(TOKEN_FILE).value_or("");
    // Both halves are needed, since a user id without its refresh token could not obtain an id
    // token. If either is missing, the object starts signed out. The id token itself is not
    // stored, so the first request after a start refreshes.
    if (!stringField(user, "uid").empty() && !token.empty()) {
        uid_ = stringField(user, "uid");
        refreshToken_ = token;
        HttpClient::keepOutOfLog(token);
    }
}

void HttpAuth::setStateListener(StateListener listener) {
    listener_ = std::move(listener);
    // A user restored by the constructor was signed in before anyone could listen, so a new
    // listener is told now. It is posted to keep it from running inside this call; a signed-out
    // state is not announced.
    if (uid_ && listener_) TaskQueue::main().post([l = listener_] { l(true); });
}

std::optional<std::string> HttpAuth::currentUserId() const {
    return uid_;
}

void HttpAuth::store() {
    Storage::write(USER_FILE, stringifyJson(rec({{"uid", *uid_}})));
    // The token is enough to act as the user, hence the private write; a failure is only logged,
    // and the sign-in still holds for this run.
    if (!Storage::writePrivate(TOKEN_FILE, refreshToken_)) Debug::log("Cannot store the sign-in");
}

bool HttpAuth::signInAnonymously(std::function<void(const AuthResult&)> done) {
    // False means that no sign-up service is configured and that done will not be called.
    if (identityUrl_.empty()) return false;
    if (uid_) {
        // Signed up before: the stored user is the one to keep.
        TaskQueue::main().post([done = std::move(done)] { done({true, "signed in"}); });
        return true;
    }
    signingUp_.push_back(std::move(done));
    // Only the first caller sends the request. Later ones find a longer list and wait for the same
    // reply.
    if (signingUp_.size() > 1) return true;
    HttpRequest req;
    req.method = "POST";
    req.url = identityUrl_ + "/v1/accounts:signUp";
    req.query = {{"key", apiKey_}};
    req.headers = {JSON_HEADER};
    req.body = R"({"returnSecureToken":true})";
    client_.send(std::move(req), [self = weak_from_this()](const HttpResponse& r) {
        auto me = self.lock();
        if (!me) return;
        // A successful status is not enough: the body must also yield a user id and a refresh
        // token, or the sign-up is reported as failed and nothing is stored.
        std::optional<SignUpReply> reply = r.ok() ? readSignUpReply(r.body) : std::nullopt;
        AuthResult result{true, "signed up anonymously"};
        if (!reply) {
            result = {false, r.ok() ? "unreadable sign-up reply" : describeFailure(r)};
        } else {
            // Registered before the state listener and the callbacks run, as those may make
            // requests with the tokens.
            HttpClient::keepOutOfLog(reply->refreshToken);
            HttpClient::keepOutOfLog(reply->idToken);
            me->uid_ = reply->uid;
            me->refreshToken_ = reply->refreshToken;
            me->idToken_ = reply->idToken;
            // The reply counts in seconds and the clock in milliseconds: 3600 puts the expiry
            // 3,600,000 ms from now.
            me->idTokenExpiresMs_ = WallClock::current().nowMs() + 1000.0 * reply->expiresInS;
            me->store();
            // The state is complete and stored by now, so the listener can use the user id and
            // token; it hears of the sign-in before the waiting callbacks do.
            if (me->listener_) me->listener_(true);
        }
        // The list is emptied before the callbacks run. One that signs in again after a failure
        // then finds it empty and sends a new request, and the loop does not walk a list that is
        // growing.
        auto waiting = std::move(me->signingUp_);
        me->signingUp_.clear();
        for (auto& cb : waiting) cb(result);
    });
    return true;
}

// Gives the cached token while it is fresh, otherwise the result of a refresh; none means signed
// out or a failed refresh. Answers known at once are still posted, so the caller is not
// re-entered.
void HttpAuth::idToken(bool forceRefresh, TokenCallback done) {
    if (!uid_) {
        TaskQueue::main().post([done = std::move(done)] { done(std::nullopt); });
        return;
    }
    // A token is taken as expired a minute early, so it cannot lapse in flight.
    bool fresh = !idToken_.empty() && WallClock::current().nowMs() < idTokenExpiresMs_ - 60000;
    if (fresh && !forceRefresh) {
        TaskQueue::main().post([t = idToken_, done = std::move(done)] { done(t); });
        return;
    }
    // Queued before the refresh starts, so this callback is among those finishRefresh() answers.
    // Callers arriving during a refresh just join the list, and one request serves them all.
    waiting_.push_back(std::move(done));
    if (!refreshing_) refresh();
}

void HttpAuth::refresh() {
    refreshing_ = true;
    HttpRequest req;
    req.method = "POST";
    req.url = tokenUrl_ + "/v1/token";
    req.query = {{"key", apiKey_}};
    req.headers = {"Content-Type: application/x-www-form-urlencoded"};
    // The body is a form, where a raw '&', '+' or '=' in the token would be read as syntax, hence
    // the encoding.
    req.body = "grant_type=refresh_token&refresh_token=" + HttpClient::percentEncode(refreshToken_);
    client_.send(std::move(req), [self = weak_from_this()](const HttpResponse& r) {
        auto me = self.lock();
        if (!me) return;
        std::optional<TokenReply> reply = r.ok() ? readTokenReply(r.body) : std::nullopt;
        if (!reply) {
            Debug::log("Token refresh failed: " + (r.ok() ? UNREADABLE : describeFailure(r)));
            // A failure also has to go through finishRefresh(), or refreshing_ would stay set and
            // later callers would wait forever. The sign-in is kept, so a later call can try
            // again.
            me->finishRefresh(std::nullopt);
            return;
        }
        HttpClient::keepOutOfLog(reply->idToken);
        HttpClient::keepOutOfLog(reply->refreshToken);
        me->idToken_ = reply->idToken;
        me->idTokenExpiresMs_ = WallClock::current().nowMs() + 1000.0 * reply->expiresInS;
        // A missing refresh token must not overwrite the good one, and an unchanged one needs no
        // file write.
        if (!reply->refreshToken.empty() && reply->refreshToken != me->refreshToken_) {
            me->refreshToken_ = reply->refreshToken;
            me->store();
        }
        me->finishRefresh(reply->idToken);
    });
}

void HttpAuth::finishRefresh(const std::optional<std::string>& token) {
    // The flag and the list are reset before the callbacks run, because a callback may ask for a
    // token again, as HttpDatabase does after a 401. That call can then start its own refresh
    // instead of joining a list already taken.
    refreshing_ = false;
    auto waiting = std::move(waiting_);
    waiting_.clear();
    for (auto& cb : waiting) cb(token);
}

void HttpAuth::signOut() {
    uid_.reset();
    refreshToken_.clear();
    idToken_.clear();
    // Both files go, so the next start finds no user. The identity is not recoverable from here: a
    // later anonymous sign-in makes a new one.
    Storage::remove(USER_FILE);
    Storage::remove(TOKEN_FILE);
    if (listener_) TaskQueue::main().post([l = listener_] { l(false); });
}

// Database

HttpDatabase::HttpDatabase(HttpClient& client, std::string baseUrl, std::shared_ptr<AuthSdk> auth)
    : client_(client), baseUrl_(std::move(baseUrl)), auth_(std::move(auth)) {}

// Gets a token, sends the request and repeats it at most once. The retried flag also serves as
// forceRefresh: the first pass accepts a cached token, the second demands a new one.
void HttpDatabase::send(const std::string& method, const std::string& path, const std::string& body,
                        bool retried, Reply reply) {
    auth_->idToken(retried, [self = weak_from_this(), method, path, body, retried,
                             reply = std::move(reply)](const std::optional<std::string>& token) {
        auto me = self.lock();
        if (!me) return;
        if (!token) {
            HttpResponse none;
            // Put in the error field so that describeFailure() hands the caller this text as it
            // stands; no request is made.
            none.error = "not signed in";
            reply(none);
            return;
        }
        HttpRequest req;
        req.method = method;
        req.url = me->baseUrl_ + encodedPath(path) + ".json";
        req.query = {{"auth", *token}};
        req.body = body;
        if (method == "PUT") req.headers = {JSON_HEADER};
        me->client_.send(std::move(req),
                         [self, method, path, body, retried, reply](const HttpResponse& r) {
                             auto me = self.lock();
                             if (!me) return;
                             // The server may refuse a token that still looks fresh by the local
                             // clock. The first 401 leads to a pass with retried set; a second 401
                             // goes to the caller as an ordinary failure.
                             if (r.status == 401 && !retried) {
                                 me->send(method, path, body, true, reply);
                                 return;
                             }
                             reply(r);
                         });
    });
}

void HttpDatabase::set(const std::string& path, const Value& value, Done done) {
    // Throws to the caller directly, before a token is asked for, so done is not called for a
    // refused key.
    checkWritable(path, value);
    // The value becomes text now, so changes made to it while the token is awaited are not sent,
    // and a retry repeats the same body.
    send("PUT", path, stringifyJson(value), false, [done = std::move(done)](const HttpResponse& r) {
        if (done) done(r.ok() ? "" : describeFailure(r));
    });
}

void HttpDatabase::get(const std::string& path, Read done) {
    send("GET", path, "", false, [done = std::move(done)](const HttpResponse& r) {
        if (!r.ok()) {
            // An error comes with a null value, and so does an empty place in the tree, so callers
            // must tell them apart by the error text.
            done({}, describeFailure(r));
            return;
        }
        if (std::optional<Value> value = readDatabaseReply(r.body))
            done(*value, "");
        else
            done({}, UNREADABLE);
    });
}

// Analytics

HttpAnalytics::HttpAnalytics(HttpClient& client, std::string collectUrl, std::string measurementId,
                             std::string apiSecret)
    : client_(client),
      url_(std::move(collectUrl)),
      measurementId_(std::move(measurementId)),
      apiSecret_(std::move(apiSecret)) {
    HttpClient::keepOutOfLog(apiSecret_);
    clientId_ = Storage::read(CLIENT_ID_FILE).value_or("");
    // Made once and stored, so that events from later runs carry the same client id. It is 16 hex
    // digits, a dot and 10 more.
    if (clientId_.empty()) {
        clientId_ = randomHex(16) + "." + randomHex(10);
        Storage::write(CLIENT_ID_FILE, clientId_);
    }
}

void HttpAnalytics::setUserProperty(const std::string& name, const std::string& value) {
    // Kept in the protocol's {"value": ...} wrapping and sent with each later event; setting the
    // same name again replaces it.
    properties_->set(name, rec({{"value", value}}));
}

// Sends one event per request, shaped {"client_id": ..., "events": [{"name": ..., "params":
// {...}}]}. The user id and properties are added only when set.
void HttpAnalytics::logEvent(const std::string& name, const Record& params) {
    auto payload = rec({{"client_id", clientId_}});
    if (!userId_.empty()) payload->set("user_id", userId_);
    if (!properties_->empty()) payload->set("user_properties", properties_);
    payload->set("events",
                 list({rec({{"name", name}, {"params", std::make_shared<Record>(params)}})}));
    HttpRequest req;
    req.method = "POST";
    req.url = url_;
    req.query = {{"measurement_id", measurementId_}, {"api_secret", apiSecret_}};
    req.headers = {JSON_HEADER};
    req.body = stringifyJson(payload);
    // Captures the name alone, so the reply may come after this object is gone. A failed event is
    // logged and not sent again.
    client_.send(std::move(req), [name](const HttpResponse& r) {
        if (!r.ok()) Debug::log("Analytics event '" + name + "' not sent: " + describeFailure(r));
    });
}

// Remote configuration

HttpRemoteConfig::HttpRemoteConfig(HttpClient& client, std::string fetchUrl)
    : client_(client), url_(std::move(fetchUrl)) {}

void HttpRemoteConfig::setDefaults(const Record& defaults) {
    // Merges: keys from an earlier call stay unless given again.
    for (const auto& [k, v] : defaults) defaults_->set(k, v);
}

void HttpRemoteConfig::fetch(std::function<void(bool ok)> done) {
    HttpRequest req;
    req.url = url_;
    client_.send(std::move(req), [self = weak_from_this(),
                                  done = std::move(done)](const HttpResponse& r) {
        auto me = self.lock();
        if (!me) return;
        Value body = r.ok() ? parseOrNull(r.body) : Value();
        // Settings may sit under "entries" or directly at the top of the reply, so {"entries":
        // {"a": 1}} and {"a": 1} both set a.
        const Value& entries = body["entries"].isRecord() ? body["entries"] : body;
        if (!entries.isRecord()) {
            Debug::log("Remote config fetch failed: " + (r.ok() ? UNREADABLE : describeFailure(r)));
            done(false);
            return;
        }
        // Also a merge: a key the new reply leaves out keeps its last fetched value, and a failed
        // fetch, having returned above, changes nothing.
        for (const auto& [k, v] : *entries.asRecord()) me->active_->set(k, v);
        done(true);
    });
}

std::optional<std::string> HttpRemoteConfig::value(const std::string& key) const {
    // A fetched value wins over a default; none is returned only when neither record has the key.
    if (active_->has(key)) return configText(active_->get(key));
    if (defaults_->has(key)) return configText(defaults_->get(key));
    return std::nullopt;
}

// Postbacks

void HttpPostbacks::get(const std::string& url, const Query& query,
                        std::function<void(const std::string& reply)> onReply) {
    HttpRequest req;
    req.url = url;
    req.query = query;
    client_.send(std::move(req), [onReply = std::move(onReply)](const HttpResponse& r) {
        // Only a reply is reported; a request that failed has no handler, so
        // its failure is logged here, once.
        if (!r.ok()) {
            Debug::log("Postback failed: " + describeFailure(r));
            return;
        }
        // The handler is optional; without one the request is still made and its reply ignored.
        if (onReply) onReply(r.body);
    });
}

// Game services

HttpGameServices::HttpGameServices(HttpClient& client, std::string baseUrl, std::string accessToken)
    : client_(client), baseUrl_(std::move(baseUrl)), accessToken_(std::move(accessToken)) {
    HttpClient::keepOutOfLog(accessToken_);
}

void HttpGameServices::call(const std::string& method, const std::string& path,
                            std::vector<std::pair<std::string, std::string>> query,
                            std::function<void(const HttpResponse&)> reply) {
    HttpRequest req;
    req.method = method;
    // The path goes into the URL as given, so callers percent-encode the ids they put in it.
    req.url = baseUrl_ + "/games/v1" + path;
    req.query = std::move(query);
    req.headers = {"Authorization: Bearer " + accessToken_};
    if (method == "POST") req.headers.push_back(JSON_HEADER);
    client_.send(std::move(req), std::move(reply));
}

void HttpGameServices::start(std::function<void()> onInitialized) {
    TaskQueue::main().post(std::move(onInitialized));
}

// The interactive flag changes nothing here. Signing in means having a token that loads a profile,
// which is also what isSignedIn() tests.
void HttpGameServices::signIn(bool, SignInDone done) {
    if (accessToken_.empty()) {
        TaskQueue::main().post([done = std::move(done)] { done(false, "no access token"); });
        return;
    }
    loadPlayer([done = std::move(done)](const std::optional<GameServicesProfile>& p,
                                        const std::string& error) { done(p.has_value(), error); });
}

void HttpGameServices::loadPlayer(PlayerDone done) {
    // Once loaded, the profile serves later calls without a request, for as long as this object
    // lives.
    if (profile_) {
        TaskQueue::main().post([p = *profile_, done = std::move(done)] { done(p, ""); });
        return;
    }
    call("GET", "/players/me", {},
         [self = weak_from_this(), done = std::move(done)](const HttpResponse& r) {
             auto me = self.lock();
             if (!me) return;
             Value body = r.ok() ? parseOrNull(r.body) : Value();
             std::string id = stringField(body, "playerId");
             // The id is the one field a profile cannot do without; a missing name or image is
             // left empty.
             if (id.empty()) {
                 done(std::nullopt, r.ok() ? UNREADABLE : describeFailure(r));
                 return;
             }
             GameServicesProfile p{id, stringField(body, "displayName"), stringField(body, "title"),
                                   stringField(body, "avatarImageUrl")};
             if (p.alias.empty()) p.alias = p.displayName;
             me->profile_ = p;
             done(p, "");
         });
}

namespace {
// For calls that have no callback to the caller, where the log is the only place a failure shows.
void logFailure(const std::string& what, const HttpResponse& r) {
    if (!r.ok()) Debug::log(what + " failed: " + describeFailure(r));
}
}  // namespace

void HttpGameServices::submitScore(const std::string& leaderboardId, int32_t score) {
    call("POST", "/leaderboards/" + HttpClient::percentEncode(leaderboardId) + "/scores",
         {{"score", std::to_string(score)}},
         [](const HttpResponse& r) { logFailure("Score submission", r); });
}

void HttpGameServices::unlockAchievement(const std::string& id) {
    call("POST", "/achievements/" + HttpClient::percentEncode(id) + "/unlock", {},
         [](const HttpResponse& r) { logFailure("Achievement unlock", r); });
}

void HttpGameServices::incrementAchievement(const std::string& id, int steps) {
    call("POST", "/achievements/" + HttpClient::percentEncode(id) + "/increment",
         {{"stepsToIncrement", std::to_string(steps)}, {"requestId", randomHex(15)}},
         [](const HttpResponse& r) { logFailure("Achievement increment", r); });
}

void HttpGameServices::showLeaderboard(const std::string& id) {
    // The desktop has no screen of the service's own: the top of the board
    // goes to the screen the game installs.
    call("GET", "/leaderboards/" + HttpClient::percentEncode(id) + "/scores/PUBLIC",
         {{"timeSpan", "ALL_TIME"}, {"maxResults", "10"}},
         [self = weak_from_this(), id](const HttpResponse& r) {
             if (!r.ok()) return logFailure("Leaderboard " + id, r);
             Value board = parseOrNull(r.body);
             const Value& items = board["items"];
             // A board without items is a valid empty one and is shown with no rows. Items of any
             // other type, or a body that is no record, count as unreadable.
             if (!board.isRecord() || !(items.isList() || items.isNull()))
                 return Debug::log("Leaderboard " + id + " failed: " + UNREADABLE);
             std::vector<LeaderboardRow> rows;
             // The list test comes first in the condition because items may be null here; the loop
             // then makes no pass.
             for (size_t i = 0; items.isList() && i < items.asList()->size(); ++i) {
                 const Value& item = items[i];
                 if (!item.isRecord()) continue;
                 const Value& player = item["player"];
                 LeaderboardRow row;
                 row.rank = static_cast<long>(item["scoreRank"].toNumber());
                 row.playerId = stringField(player, "playerId");
                 row.name = stringField(player, "displayName");
                 row.score = stringField(item, "formattedScore");
                 // Falls back to the plain score when the service sends no formatted text.
                 if (row.score.empty()) row.score = stringField(item, "scoreValue");
                 rows.push_back(std::move(row));
             }
             // The board is shown even if this object is gone, since presentLeaderboard() is
             // static. The player id is then empty, as it is when no profile has been loaded.
             auto me = self.lock();
             presentLeaderboard(id, rows, me && me->profile_ ? me->profile_->id : "");
         });
}

void HttpGameServices::showAchievements() {
    call("GET", "/players/me/achievements", {}, [](const HttpResponse& r) {
        if (!r.ok()) return logFailure("Achievements", r);
        Debug::log("Achievements: " + r.body);
    });
}

void HttpGameServices::loadPlayerScore(
    const std::string& id, std::function<void(long, const std::string&, const std::string&)> done) {
    call("GET", "/players/me/leaderboards/" + HttpClient::percentEncode(id) + "/scores/ALL_TIME",
         {}, [done = std::move(done)](const HttpResponse& r) {
             std::optional<PlayerScoreReply> reply =
                 r.ok() ? readPlayerScoreReply(r.body) : std::nullopt;
             if (!reply) {
                 // Rank 0 is passed both here and for an unranked player, so the caller must look
                 // at the error: it is empty only when the reply could be read.
                 done(0, "", r.ok() ? UNREADABLE : describeFailure(r));
                 return;
             }
             done(reply->rank, reply->score, "");
         });
}

}  // namespace zu

#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/core/Value.h"
#include "services/sdk/AnalyticsSdk.h"
#include "services/sdk/AuthSdk.h"
#include "services/sdk/DatabaseSdk.h"
#include "services/sdk/GameServicesSdk.h"
#include "services/sdk/PostbackSdk.h"

namespace zu {

class HttpClient;
struct HttpResponse;

// Backends that speak the services' public REST protocols. None of them
// logs a URL, a token or a key; a failure is logged by what it was.

// Anonymous sign-up and token refresh of the identity service. The user id
// is kept in "cloud_user.json", the refresh token alone in
// "cloud_refresh_token", readable by the user only.
class HttpAuth : public AuthSdk, public std::enable_shared_from_this<HttpAuth> {
  public:
    static const char* USER_FILE;
    static const char* TOKEN_FILE;

    HttpAuth(HttpClient& client, std::string identityBaseUrl, std::string secureTokenBaseUrl,
             std::string apiKey);
    void setStateListener(StateListener listener) override;
    std::optional<std::string> currentUserId() const override;
    bool signInAnonymously(std::function<void(const AuthResult&)> done) override;
    void idToken(bool forceRefresh, TokenCallback done) override;
    void signOut() override;

  private:
    void refresh();
    void finishRefresh(const std::optional<std::string>& token);
    void store();

    HttpClient& client_;
    std::string identityUrl_, tokenUrl_, apiKey_;
    StateListener listener_;
    std::optional<std::string> uid_;
    std::string refreshToken_;
    std::string idToken_;
    double idTokenExpiresMs_ = 0;
    bool refreshing_ = false;
    std::vector<TokenCallback> waiting_;
    // Sign-ins asked for while one is under way share its result, so that a
    // player is never signed up twice.
    std::vector<std::function<void(const AuthResult&)>> signingUp_;
};

// The realtime database: PUT and GET of "<path>.json?auth=<id token>"; an
// expired token is refreshed once and the request sent again.
class HttpDatabase : public DatabaseSdk, public std::enable_shared_from_this<HttpDatabase> {
  public:
    HttpDatabase(HttpClient& client, std::string baseUrl, std::shared_ptr<AuthSdk> auth);
    void set(const std::string& path, const Value& value, Done done) override;
    void get(const std::string& path, Read done) override;

  private:
    using Reply = std::function<void(const HttpResponse&)>;
    void send(const std::string& method, const std::string& path, const std::string& body,
              bool retried, Reply reply);

    HttpClient& client_;
    std::string baseUrl_;
    std::shared_ptr<AuthSdk> auth_;
};

// Events through the measurement protocol's collect endpoint.
class HttpAnalytics : public AnalyticsSdk {
  public:
    static const char* CLIENT_ID_FILE;
    HttpAnalytics(HttpClient& client, std::string collectUrl, std::string measurementId,
                  std::string apiSecret);
    void logEvent(const std::string& name, const Record& params) override;
    void setUserId(const std::string& id) override { userId_ = id; }
    void setUserProperty(const std::string& name, const std::string& value) override;

  private:
    HttpClient& client_;
    std::string url_, measurementId_, apiSecret_, clientId_, userId_;
    RecordPtr properties_ = rec();
};

// Remote configuration from a fetch endpoint answering {"entries": {...}}.
class HttpRemoteConfig : public RemoteConfigSdk,
                         public std::enable_shared_from_this<HttpRemoteConfig> {
  public:
    HttpRemoteConfig(HttpClient& client, std::string fetchUrl);
    void setDefaults(const Record& defaults) override;
    void fetch(std::function<void(bool ok)> done) override;
    std::optional<std::string> value(const std::string& key) const override;

  private:
    HttpClient& client_;
    std::string url_;
    RecordPtr defaults_ = rec();
    RecordPtr active_ = rec();
};

class HttpPostbacks : public PostbackSdk {
  public:
    explicit HttpPostbacks(HttpClient& client) : client_(client) {}
    void get(const std::string& url, const Query& query,
             std::function<void(const std::string& reply)> onReply) override;

  private:
    HttpClient& client_;
};

// Leaderboards and achievements through the game-services REST API with a
// bearer token from the settings. The desktop has no sign-in screen: both
// sign-ins load the player with the token.
class HttpGameServices : public GameServicesSdk,
                         public std::enable_shared_from_this<HttpGameServices> {
  public:
    HttpGameServices(HttpClient& client, std::string baseUrl, std::string accessToken);
    Availability availability() const override { return Availability::Available; }
    void start(std::function<void()> onInitialized) override;
    bool isSignedIn() const override { return profile_.has_value(); }
    void signIn(bool interactive, SignInDone done) override;
    void loadPlayer(PlayerDone done) override;
    void submitScore(const std::string& leaderboardId, int32_t score) override;
    void unlockAchievement(const std::string& id) override;
    void incrementAchievement(const std::string& id, int steps) override;
    void showLeaderboard(const std::string& id) override;
    void showAchievements() override;
    void loadPlayerScore(
        const std::string& id,
        std::function<void(long, const std::string&, const std::string&)> done) override;

  private:
    void call(const std::string& method, const std::string& path,
              std::vector<std::pair<std::string, std::string>> query,
              std::function<void(const HttpResponse&)> reply);

    HttpClient& client_;
    std::string baseUrl_, accessToken_;
    std::optional<GameServicesProfile> profile_;
};

// Why a request failed, for a log line: the transport error or the status
// with the service's own error text, never the address.
std::string describeFailure(const HttpResponse& response);

// The readings of the services' reply bodies, apart from the requests so
// that any bytes a server sends can be tried on them. Each gives none for a
// reply it cannot use.

// The sign-up reply: a user id and a refresh token are needed.
struct SignUpReply {
    std::string uid, refreshToken, idToken;
    double expiresInS = 0;
};
std::optional<SignUpReply> readSignUpReply(const std::string& body);

// The token refresh reply: an id token is needed; the refresh token is
// there only when the service rotated it.
struct TokenReply {
    std::string idToken, refreshToken;
    double expiresInS = 0;
};
std::optional<TokenReply> readTokenReply(const std::string& body);

// A database read: any JSON value (null where nothing is stored).
std::optional<Value> readDatabaseReply(const std::string& body);

// The player's score on a leaderboard. A rank that is not a whole number
// from 1 up that a long holds is given as 0, unranked.
struct PlayerScoreReply {
    long rank = 0;
    std::string score;
};
std::optional<PlayerScoreReply> readPlayerScoreReply(const std::string& body);

}  // namespace zu

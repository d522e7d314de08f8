#include "platform/services/Backends.h"

#include "platform/net/HttpClient.h"
#include "platform/services/DynamicLinks.h"
#include "platform/services/HttpBackends.h"
#include "platform/services/OfflineBackends.h"
#include "platform/services/Settings.h"
#include "platform/services/TandroNative.h"

namespace zu {

Backends& Backends::current() {
    static Backends backends = offline(Settings::current());
    return backends;
}

void Backends::install(Backends backends) {
    current() = std::move(backends);
}

Backends Backends::offline(const Settings& settings) {
    Backends b;
    b.analytics = std::make_shared<OfflineAnalytics>();
    const Value& fetched = settings.value("remoteConfig");
    b.remoteConfig =
        std::make_shared<OfflineRemoteConfig>(fetched.isRecord() ? fetched.asRecord() : nullptr);
    b.auth = std::make_shared<OfflineAuth>();
    b.database = std::make_shared<OfflineDatabase>();
    b.gameServices = std::make_shared<OfflineGameServices>();
    b.push = std::make_shared<OfflinePush>();
    b.localNotifications = std::make_shared<OfflineLocalNotifications>();
    b.ads = std::make_shared<OfflineAds>();
    b.postbacks = std::make_shared<OfflinePostbacks>();
    b.links = std::make_shared<DynamicLinks>();
    return b;
}

Backends Backends::fromSettings(const Settings& s, HttpClient& client) {
    Backends b = offline(s);
    if (s.value("httpTimeoutMs").isNumber())
        client.setDefaultTimeoutMs(static_cast<long>(s.value("httpTimeoutMs").asNumber()));
    std::string apiKey = s.get("firebaseApiKey");
    if (s.usesHttp("auth")) {
        b.auth = std::make_shared<HttpAuth>(client, s.get("identityBaseUrl"),
                                            s.get("secureTokenBaseUrl"), apiKey);
    }
    if (s.usesHttp("database")) {
        b.database = std::make_shared<HttpDatabase>(client, s.get("databaseUrl"), b.auth);
    }
    if (s.usesHttp("analytics")) {
        b.analytics = std::make_shared<HttpAnalytics>(
            client, s.get("measurementUrl"), s.get("measurementId"), s.get("measurementApiSecret"));
    }
    if (s.usesHttp("remoteConfig")) {
        b.remoteConfig = std::make_shared<HttpRemoteConfig>(client, s.get("remoteConfigUrl"));
    }
    if (s.usesHttp("postbacks")) b.postbacks = std::make_shared<HttpPostbacks>(client);
    if (s.usesHttp("gameServices")) {
        b.gameServices = std::make_shared<HttpGameServices>(client, s.get("gamesBaseUrl"),
                                                            s.get("gamesAccessToken"));
    }
    return b;
}

}  // namespace zu

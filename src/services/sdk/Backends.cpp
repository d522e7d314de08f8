#include "services/sdk/Backends.h"

#include "services/net/HttpClient.h"
#include "services/sdk/DynamicLinks.h"
#include "services/sdk/HttpBackends.h"
#include "services/sdk/OfflineBackends.h"
#include "services/sdk/Settings.h"
#include "services/sdk/TandroNative.h"

namespace zu {

Backends& Backends::current() {
    static Backends backends = offline(Settings::current());
    return backends;
}

void Backends::install(Backends backends) {
    current() = std::move(backends);
}

namespace {
// Settings that script the offline services, so each path of the game can be
// played by hand: "offlineAdsReady", "offlineAdsOutcomes" (a list of
// "granted", "declined", "unavailable"), "offlineAdsConsentRequired" (the
// service asks for the player's opt-in until it is given), "offlinePushAuthorisation"
// ("authorised", "notDetermined", "denied"), "offlineGamesSignIn" and
// "offlineInvitation" (how an invitation the app sends ends: "sent",
// "cancelled" or "failed").
void script(const Settings& s, OfflineAds& ads, OfflinePush& push, OfflineGameServices& games,
            DynamicLinks& links) {
    if (s.value("offlineAdsReady").isBool()) ads.ready = s.value("offlineAdsReady").asBool();
    if (s.value("offlineAdsConsentRequired").isBool())
        ads.consentRequired = s.value("offlineAdsConsentRequired").asBool();
    const Value& outcomes = s.value("offlineAdsOutcomes");
    if (outcomes.isList()) {
        for (const auto& o : *outcomes.asList()) {
            std::string name = o.toString();
            ads.outcomes.push_back(name == "declined"      ? AdsSdk::Outcome::Declined
                                   : name == "unavailable" ? AdsSdk::Outcome::Unavailable
                                                           : AdsSdk::Outcome::Granted);
        }
    }
    std::string auth = s.get("offlinePushAuthorisation");
    if (auth == "authorised") push.status = PushSdk::Authorisation::Authorised;
    if (auth == "denied") push.status = PushSdk::Authorisation::Denied;
    push.pushId = s.get("offlinePushId");  // the id registration yields; random when unset
    if (s.value("offlineGamesSignIn").isBool()) {
        games.silentSucceeds = games.interactiveSucceeds = s.value("offlineGamesSignIn").asBool();
    }
    links.inviteAnswer = s.get("offlineInvitation", links.inviteAnswer);
}
}  // namespace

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
    script(settings, *std::static_pointer_cast<OfflineAds>(b.ads),
           *std::static_pointer_cast<OfflinePush>(b.push),
           *std::static_pointer_cast<OfflineGameServices>(b.gameServices), *b.links);
    return b;
}

Backends Backends::fromSettings(const Settings& s, HttpClient& client) {
    Backends b = offline(s);
    // From a tenth of a second (a loopback test) to five minutes.
    if (!s.value("httpTimeoutMs").isNull()) {
        client.setDefaultTimeoutMs(
            s.intIn("httpTimeoutMs", 100, 300000, HttpClient::DEFAULT_TIMEOUT_MS));
    }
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

namespace zu {

void Backends::installFromSettings(const Settings& settings) {
    install(fromSettings(settings, HttpClient::shared()));
}

}  // namespace zu

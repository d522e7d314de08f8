#pragma once

#include <memory>

namespace zu {

class AnalyticsSdk;
class RemoteConfigSdk;
class AuthSdk;
class DatabaseSdk;
class GameServicesSdk;
class PushSdk;
class LocalNotificationsSdk;
class AdsSdk;
class PostbackSdk;
class DynamicLinks;
class TandroNative;
class Settings;
class HttpClient;

// The service backends the wrappers use, chosen once at start-up. Offline
// backends are the default, so the game plays with no network at all.
struct Backends {
    std::shared_ptr<AnalyticsSdk> analytics;
    std::shared_ptr<RemoteConfigSdk> remoteConfig;
    std::shared_ptr<AuthSdk> auth;
    std::shared_ptr<DatabaseSdk> database;
    std::shared_ptr<GameServicesSdk> gameServices;
    std::shared_ptr<PushSdk> push;
    std::shared_ptr<LocalNotificationsSdk> localNotifications;
    std::shared_ptr<AdsSdk> ads;
    std::shared_ptr<PostbackSdk> postbacks;
    std::shared_ptr<DynamicLinks> links;
    std::shared_ptr<TandroNative> tandro;  // none on the desktop

    // The installed set; the offline set until install() is called.
    static Backends& current();
    static void install(Backends backends);

    // Local files in the storage directory; remote-configuration values from
    // the setting "remoteConfig" when there is one.
    static Backends offline(const Settings& settings);
    // Offline, with each service the settings mark "http" over HTTP.
    static Backends fromSettings(const Settings& settings, HttpClient& client);
    // Start-up: fromSettings over the game's HTTP client, installed.
    static void installFromSettings(const Settings& settings);
};

}  // namespace zu

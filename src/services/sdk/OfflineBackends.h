#pragma once

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "services/sdk/AdsSdk.h"
#include "services/sdk/AnalyticsSdk.h"
#include "services/sdk/AuthSdk.h"
#include "services/sdk/DatabaseSdk.h"
#include "services/sdk/GameServicesSdk.h"
#include "services/sdk/NotificationSdks.h"
#include "services/sdk/PostbackSdk.h"

namespace zu {

// Offline backends: deterministic, local files in the storage directory,
// completions posted to the main-thread queue. The public fields script what
// the "service" does next, for tests and for playing the game's paths.

// Events as JSON lines in "analytics.jsonl".
class OfflineAnalytics : public AnalyticsSdk {
  public:
    static const char* FILE_NAME;
    void logEvent(const std::string& name, const Record& params) override;
    void setUserId(const std::string& id) override { userId_ = id; }
    void setUserProperty(const std::string& name, const std::string& value) override;
    const std::string& userId() const { return userId_; }

  private:
    std::string userId_;
    RecordPtr properties_ = rec();
};

class OfflineRemoteConfig : public RemoteConfigSdk,
                            public std::enable_shared_from_this<OfflineRemoteConfig> {
  public:
    // The values a fetch brings; a fetch brings nothing new when empty.
    explicit OfflineRemoteConfig(RecordPtr fetched = nullptr);
    void setDefaults(const Record& defaults) override;
    void fetch(std::function<void(bool ok)> done) override;
    std::optional<std::string> value(const std::string& key) const override;

    bool failFetch = false;

  private:
    RecordPtr defaults_ = rec();
    RecordPtr fetched_;
    RecordPtr active_ = rec();
};

// The anonymous user's id lives in "cloud_user.json", read afresh each time,
// so the user always belongs to the storage directory in force.
class OfflineAuth : public AuthSdk, public std::enable_shared_from_this<OfflineAuth> {
  public:
    static const char* FILE_NAME;
    void setStateListener(StateListener listener) override;
    std::optional<std::string> currentUserId() const override;
    bool signInAnonymously(std::function<void(const AuthResult&)> done) override;
    void idToken(bool forceRefresh, TokenCallback done) override;
    void signOut() override;

    bool refuseStart = false;
    std::optional<std::string> failWith;  // the next sign-in fails with this message
    int signUps = 0;

  private:
    StateListener listener_;
};

// The cloud database as one JSON tree in "cloud_database.json".
class OfflineDatabase : public DatabaseSdk {
  public:
    static const char* FILE_NAME;
    void set(const std::string& path, const Value& value, Done done) override;
    void get(const std::string& path, Read done) override;
    // The whole tree, as stored.
    Value tree() const;

    std::optional<std::string> failWith;  // the next write fails later with this

  private:
    Value load() const;
};

// Leaderboards and achievements recorded in "game_services.json".
class OfflineGameServices : public GameServicesSdk,
                            public std::enable_shared_from_this<OfflineGameServices> {
  public:
    static const char* FILE_NAME;
    OfflineGameServices();

    Availability availability() const override { return availabilityValue; }
    void showAvailabilityDialog() override { ++dialogsShown; }
    bool isSupported() const override { return supported; }
    bool supportsLeaderboards() const override { return leaderboards; }
    void start(std::function<void()> onInitialized) override;
    bool isSignedIn() const override { return signedIn_; }
    void signIn(bool interactive, SignInDone done) override;
    void loadPlayer(PlayerDone done) override;
    void registerClient() override { ++registrations; }
    void submitScore(const std::string& leaderboardId, int32_t score) override;
    void unlockAchievement(const std::string& id) override;
    void incrementAchievement(const std::string& id, int steps) override;
    void showLeaderboard(const std::string& id) override;
    void showAchievements() override { ++achievementScreens; }
    void loadPlayerScore(
        const std::string& id,
        std::function<void(long, const std::string&, const std::string&)> done) override;
    Value records() const;

    Availability availabilityValue = Availability::Available;
    bool supported = true;
    bool leaderboards = true;
    bool alreadySignedIn = false;
    bool silentSucceeds = true;
    bool interactiveSucceeds = true;
    bool loadFails = false;
    GameServicesProfile profile{"local_player", "Player", "player", ""};
    int dialogsShown = 0, registrations = 0, interactiveScreens = 0, achievementScreens = 0;
    std::vector<std::string> leaderboardsShown;

  private:
    void record(const std::function<void(Record&)>& change);
    bool signedIn_ = false;
};

class OfflinePush : public PushSdk, public std::enable_shared_from_this<OfflinePush> {
  public:
    bool isSupported() const override { return supported; }
    void setup(const std::string& appId, bool showWhileActive) override;
    Authorisation authorisation() const override { return status; }
    void setAuthorisationListener(std::function<void()> onChange) override;
    void requestAuthorisation() override;
    bool canOpenSettings() const override { return settingsAvailable; }
    void openSettings() override { ++settingsOpened; }
    void setEventListener(std::function<void(const PushEvent&)> listener) override;
    void registerDevice() override;
    // Delivers an event as the service would.
    void emit(const PushEvent& event);
    // Changes the authorisation and tells the listener.
    void setAuthorisation(Authorisation a);

    bool supported = true;
    Authorisation status = Authorisation::NotDetermined;
    std::optional<Authorisation> answerToPrompt = Authorisation::Authorised;
    bool settingsAvailable = true;
    bool failRegistration = false;
    // The service's id of the device that a registration yields; a random
    // one when empty.
    std::string pushId;
    std::string appId;
    int prompts = 0, settingsOpened = 0, registrations = 0;

  private:
    std::function<void()> onChange_;
    std::function<void(const PushEvent&)> listener_;
};

class OfflineLocalNotifications : public LocalNotificationsSdk {
  public:
    bool isSupported() const override { return supported; }
    std::vector<std::string> supportedStyles() const override {
        return {"alert", "sound", "badge"};
    }
    void subscribe(const Category& category, const std::vector<std::string>& styles,
                   std::function<void(const std::vector<std::string>&)> onConfirmed) override;
    void setActionListener(std::function<void(const LocalNotificationAction&)> l) override;
    void schedule(const LocalNotification& notification) override;
    void cancel(int code) override;
    // The player taps an action of a shown notification.
    void tap(const LocalNotificationAction& action);

    bool supported = true;
    std::optional<Category> category;
    std::vector<LocalNotification> scheduled;

  private:
    std::function<void(const LocalNotificationAction&)> listener_;
};

class OfflineAds : public AdsSdk {
  public:
    bool isRewardedReady() override { return ready; }
    void showRewarded(Done done) override;
    bool isConsentRequired() override { return consentRequired && !termsAccepted; }
    void acceptTerms() override { termsAccepted = true; }

    bool ready = true;
    bool consentRequired = false;
    bool termsAccepted = false;
    // The outcome of each show, in turn; granted once they run out.
    std::deque<Outcome> outcomes;
    int shows = 0;
};

// Postbacks recorded in "postbacks.jsonl", without the partner's key.
class OfflinePostbacks : public PostbackSdk {
  public:
    static const char* FILE_NAME;
    void get(const std::string& url, const Query& query,
             std::function<void(const std::string& reply)> onReply) override;
};

}  // namespace zu

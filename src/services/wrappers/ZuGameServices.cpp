/*
 * Signs the player in to Google Play game services and opens leaderboards and achievements for
 * them. The constructor checks availability; initService then starts the service, and a silent
 * sign-in leads through onSignIn to onPlayerLoaded, which stores the player. Showing a leaderboard
 * or the achievements goes through tryLogin, which may start an interactive sign-in that takes the
 * same path. loginType_ records whether that attempt has been used, and the handlers waiting for
 * it are answered when the sign-in fails or the player load ends.
 */
#include "services/wrappers/ZuGameServices.h"

#include "base/core/Debug.h"
#include "services/sdk/Backends.h"
#include "services/sdk/GameServicesSdk.h"
#include "services/wrappers/SingleInstance.h"
#include "services/wrappers/ZuFirebaseAnalytics.h"

namespace zu {

namespace {

// Callbacks are optional throughout, and calling an empty std::function would throw.
void run(const ZuGameServices::Callback& cb) {
    if (cb) cb();
}
}  // namespace

std::shared_ptr<ZuGameServices> ZuGameServices::instance() {
    return singleInstance<ZuGameServices>();
}

void ZuGameServices::destroyInstance() {
    instanceSlot<ZuGameServices>().reset();
}

// available_ is decided here and nowhere else, and it stays false if anything throws. No callback
// is registered yet, so weak_from_this is not needed before initService.
ZuGameServices::ZuGameServices() : sdk_(Backends::current().gameServices) {
    try {
        sdk_->initialize();
        if (!sdk_->isSupported()) return;
        switch (sdk_->availability()) {
            case GameServicesSdk::Availability::Available:
                Debug::log("Google Play Services are Available");
                available_ = true;
                break;
            // The dialog is shown, but available_ stays false, so initService does nothing for
            // this instance.
            case GameServicesSdk::Availability::Resolvable:
                sdk_->showAvailabilityDialog();
                break;
            case GameServicesSdk::Availability::Missing:
                Debug::log("Google Play Services aren't available on this device");
                break;
        }
    } catch (const std::exception& e) {
        Debug::log(e.what());
    }
}

void ZuGameServices::initService(Callback onLogin) {
    // In this case onLogin is neither kept nor called.
    if (!available_ || !sdk_->supportsGames()) return;
    Debug::log("Initialising GameServices...");
    // Kept until a player has loaded. A failed silent sign-in leaves it in place, so a later
    // interactive one can still run it.
    onLogin_ = std::move(onLogin);
    sdk_->start([self = weak_from_this()] {
        if (auto me = self.lock()) me->onInitialized();
    });
}

void ZuGameServices::onInitialized() {
    // From here on a sign-in has a service behind it, which is what interactiveSignIn checks.
    serviceMade_ = true;
    Debug::log("GameServices initialized, signing in...");
    // With a session already open, the sign-in call is skipped and the player is loaded directly.
    if (sdk_->isSignedIn()) {
        onSignIn(true, "");
        return;
    }
    sdk_->signIn(false, [self = weak_from_this()](bool ok, const std::string& message) {
        if (auto me = self.lock()) me->onSignIn(ok, message);
    });
}

void ZuGameServices::onSignIn(bool ok, const std::string& message) {
    if (ok) {
        // A successful sign-in answers nobody yet. The waiting handlers need a player, so they are
        // left for onPlayerLoaded.
        sdk_->loadPlayer([self = weak_from_this()](const std::optional<GameServicesProfile>& p,
                                                   const std::string& error) {
            auto me = self.lock();
            if (!me) return;
            std::optional<GameServicesPlayer> player;
            if (p) player = GameServicesPlayer{p->id, p->displayName, p->alias, p->imageUrl};
            me->onPlayerLoaded(player, error);
        });
        Debug::log("GameServices sign in success");
        sdk_->registerClient();
        return;
    }
    Debug::log("GameServices sign in fail: " + message);
    Debug::log(loginType_ == "silent" ? "Couldn't login in silent mode"
                                      : "Couldn't login in interactive mode");
    // Taking the pair drops the success handler as well. When a silent sign-in fails with no
    // request waiting, both are empty and nothing runs.
    run(takeInteractiveHandlers().second);
}

void ZuGameServices::onPlayerLoaded(const std::optional<GameServicesPlayer>& player,
                                    const std::string& error) {
    if (!player) {
        Debug::log("GameServices loading player error");
        Debug::log("loadPlayer_errorHandler(): " + error);
        // A leaderboard request that signed in for it still gets its one
        // answer: without a player there is no leaderboard to show.
        run(takeInteractiveHandlers().second);
        return;
    }
    // Stored before any handler runs, so a handler that calls player() or tryLogin already finds
    // the player.
    player_ = player;
    Debug::log("GameServices loading player success");
    Debug::log("GameServices player: id=" + player->id + ", displayName=" + player->displayName +
               ", alias=" + player->alias + ", imageUrl=" + player->imageUrl);
    auto analytics = ZuFirebaseAnalytics::instance();
    analytics->setUserProperty("GP_alias", player->alias);
    analytics->setUserProperty("GP_displayName", player->displayName);
    analytics->setUserProperty("GP_id", player->id);
    // The on-login handler makes the player known to the game before a
    // leaderboard the sign-in was asked for opens.
    Callback onLogin = std::move(onLogin_);
    // Cleared before the call, so a later sign-in does not run the same handler a second time.
    onLogin_ = nullptr;
    run(onLogin);
    run(takeInteractiveHandlers().first);
}

std::pair<ZuGameServices::Callback, ZuGameServices::Callback>
ZuGameServices::takeInteractiveHandlers() {
    // One attempt, one answer: the handlers are dropped as they are taken.
    std::pair<Callback, Callback> taken{std::move(interactiveSuccess_),
                                        std::move(interactiveError_)};
    // Moving from a std::function does not guarantee that it ends up empty, so both are reset by
    // hand.
    interactiveSuccess_ = nullptr;
    interactiveError_ = nullptr;
    return taken;
}

void ZuGameServices::interactiveSignIn(Callback onSuccess, Callback onError) {
    // Set before the check below, so a request made while the service is not initialised uses up
    // the attempt too: tryLogin then goes straight to onError.
    loginType_ = "interactive";
    if (!serviceMade_) {
        // A service that never initialised has nobody listening to its
        // sign-in: the request fails here rather than hang.
        Debug::log("GameServices sign in fail: the service is not initialised");
        run(onError);
        return;
    }
    interactiveSuccess_ = std::move(onSuccess);
    interactiveError_ = std::move(onError);
    sdk_->signIn(true, [self = weak_from_this()](bool ok, const std::string& message) {
        if (auto me = self.lock()) me->onSignIn(ok, message);
    });
}

void ZuGameServices::tryLogin(Callback action, Callback onError) {
    // Take three leaderboard requests. The first, without a player, starts the interactive
    // sign-in; if that fails, the second finds loginType_ "interactive" and gets onError at once.
    // Had it succeeded, the third would open directly, because player_ is set.
    if (player_) {
        run(action);
    } else if (loginType_ == "silent") {
        interactiveSignIn(std::move(action), std::move(onError));
    } else {
        run(onError);
    }
}

void ZuGameServices::showLeaderboard(const std::string& id, Callback onError) {
    if (!sdk_->supportsLeaderboards()) return run(onError);
    // The action may wait in interactiveSuccess_, a member of this same object. A shared_ptr in it
    // would make the object own itself, hence the weak one. The id is copied because the action
    // can run after this call has returned.
    tryLogin(
        [self = weak_from_this(), id] {
            if (auto me = self.lock()) me->sdk_->showLeaderboard(id);
        },
        std::move(onError));
}

void ZuGameServices::showAchievements(Callback onError) {
    if (!sdk_->supportsLeaderboards()) return run(onError);
    tryLogin(
        [self = weak_from_this()] {
            if (auto me = self.lock()) me->sdk_->showAchievements();
        },
        std::move(onError));
}

// Does not go through tryLogin, so submitting a score does not start an interactive sign-in here.
// The achievement updates below work the same way.
void ZuGameServices::submitLeaderboardScore(const std::string& id, int32_t score) {
    sdk_->submitScore(id, score);
}

void ZuGameServices::achievementUnlock(const std::string& id) {
    sdk_->unlockAchievement(id);
}

void ZuGameServices::achievementInc(const std::string& id) {
    sdk_->incrementAchievement(id, 1);
}

void ZuGameServices::loadPlayerScore(const std::string& id) {
    // Captures nothing, as the result goes only to the log: rank 3 with score "1200" gives "PLAYER
    // SCORE LOADED: [3] 1200".
    sdk_->loadPlayerScore(id, [](long rank, const std::string& score, const std::string& error) {
        if (error.empty()) {
            Debug::log("PLAYER SCORE LOADED: [" + std::to_string(rank) + "] " + score);
        } else {
            Debug::log("ERROR::" + error);
        }
    });
}

}  // namespace zu

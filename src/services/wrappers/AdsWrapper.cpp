/*
 * Asks for a rewarded video and reduces whatever the ad service reports to one outcome for the
 * caller. A request checks readiness, then goes to the Tandro facade or to the AdsSdk backend, as
 * USE_TANDRO says. The show's callbacks, the timeout and the exception handler all meet in one
 * settle step. From there granted() or declined() runs the caller's callback and logs the event,
 * and granted() also sends a postback through Net.
 */
#include "services/wrappers/AdsWrapper.h"

#include <memory>

#include "base/core/Debug.h"
#include "base/time/Timers.h"
#include "services/sdk/AdsSdk.h"
#include "services/sdk/Backends.h"
#include "services/sdk/Settings.h"
#include "services/wrappers/Net.h"
#include "services/wrappers/Tandro.h"
#include "services/wrappers/ZuFirebaseAnalytics.h"

namespace zu {

bool AdsWrapper::USE_TANDRO = false;

namespace {
// UNAVAILABLE covers a service that is not ready, a show that does not start, an exception and the
// timeout. DECLINED is used only when AdsSdk reports Declined, so a Tandro video dismissed without
// a reward is logged as unavailable.
const char* UNAVAILABLE = "watch_rewarded_ad_unavailable";
const char* DECLINED = "watch_rewarded_ad_declined";
}  // namespace

bool AdsWrapper::isRewardedReady() {
    try {
        // Tandro::instance() throws when the native part is missing; the catch below turns that
        // into "not ready", so showRewardVideo() declines instead of throwing.
        if (USE_TANDRO) return Tandro::instance()->isRewardedReady();
        auto ads = Backends::current().ads;
        return ads && ads->isRewardedReady();
    } catch (const std::exception& e) {
        // A service that cannot answer has nothing to show.
        Debug::log(e.what());
        return false;
    }
}

bool AdsWrapper::isConsentRequired() {
    auto ads = Backends::current().ads;
    return ads && ads->isConsentRequired();
}

void AdsWrapper::acceptServiceTerms() {
    if (auto ads = Backends::current().ads) ads->acceptTerms();
}

void AdsWrapper::preloadRewarded(Callback onSuccess, Callback onFailed) {
    // There is nothing to preload without the facade, so success is reported before this call
    // returns and onFailed is not used.
    if (!USE_TANDRO) {
        if (onSuccess) onSuccess();
        return;
    }
    Debug::log("Force preloading rewarded video...");
    Tandro::instance()->preloadRewarded(std::move(onSuccess), std::move(onFailed));
}

void AdsWrapper::granted(const std::string& gameId, const std::string& type, const Callback& cb) {
    Net::sendGETRequest(gameId, "revenue_rewarded_ad_granted");
    ZuFirebaseAnalytics::instance()->log(gameId, "watch_rewarded_ad_success",
                                         rec({{"type", type}}));
    // The callback runs last here, after the postback and the event; declined() runs it first and
    // logs afterwards.
    if (cb) cb();
}

void AdsWrapper::declined(const std::string& gameId, const std::string& event,
                          const std::string& type, const Callback& cb) {
    if (cb) cb();
    ZuFirebaseAnalytics::instance()->log(gameId, event, rec({{"type", type}}));
}

void AdsWrapper::showRewardVideo(const std::string& gameId, const std::string& type,
                                 Callback onGranted, Callback onDeclined) {
    if (!isRewardedReady()) {
        declined(gameId, UNAVAILABLE, type, onDeclined);
        return;
    }
    // One outcome per request, however often the service reports, and one
    // even when it never does.
    struct Pending {
        bool settled = false;
        Timers::TimerId timeout = 0;
    };
    // The timer and the service can call back long after this function has returned, so the state
    // is on the heap and every lambda copy shares it.
    auto pending = std::make_shared<Pending>();
    auto settle = [pending] {
        // True for the first outcome only. If Granted comes after 20 s, it gets true and stops the
        // timer; a Declined after it gets false and does nothing.
        if (pending->settled) return false;
        pending->settled = true;
        Timers::clearTimeout(pending->timeout);
        return true;
    };
    auto grant = [=] {
        if (settle()) granted(gameId, type, onGranted);
    };
    auto decline = [=](const char* event) {
        if (settle()) declined(gameId, event, type, onDeclined);
    };
    // The timer is set before the show starts, so a service that reports from inside
    // showRewarded() finds the id stored and can cancel it.
    pending->timeout = Timers::setTimeout(REWARDED_TIMEOUT_MS, [decline] {
        Debug::log("Rewarded video: no outcome from the ad service in " +
                   std::to_string(static_cast<int>(REWARDED_TIMEOUT_MS / 1000)) +
                   " s, taken as no video");
        decline(UNAVAILABLE);
    });
    try {
        if (USE_TANDRO) {
            // A show the facade cannot start sends no status: nothing would
            // ever answer the caller, whose scene waits paused.
            if (!Tandro::instance()->showRewarded(grant, [decline] { decline(UNAVAILABLE); }))
                decline(UNAVAILABLE);
            return;
        }
        Backends::current().ads->showRewarded(
            [grant, decline](AdsSdk::Outcome outcome, const std::string&, double) {
                switch (outcome) {
                    case AdsSdk::Outcome::Granted:
                        return grant();
                    case AdsSdk::Outcome::Declined:
                        return decline(DECLINED);
                    case AdsSdk::Outcome::Unavailable:
                        return decline(UNAVAILABLE);
                }
            });
    } catch (const std::exception& e) {
        Debug::log(e.what());
        // If the service had already reported an outcome before the exception, settle() drops this
        // one.
        decline(UNAVAILABLE);
    }
}

void AdsWrapper::initTandro() {
    if (!USE_TANDRO) return;
    const Settings& s = Settings::current();
    auto tandro = Tandro::instance();
    tandro->addRewardedConfig("facebook_1", "network_facebook", "", s.get("facebookRewarded1"));
    tandro->addRewardedConfig("facebook_2", "network_facebook", "", s.get("facebookRewarded2"));
    tandro->addRewardedConfig("admob_1", "network_admob", s.get("admobAppId"),
                              s.get("admobRewarded1"));
    tandro->addRewardedConfig("admob_2", "network_admob", s.get("admobAppId"),
                              s.get("admobRewarded2"));
    for (const char* name : {"facebook_1", "admob_1", "facebook_2", "admob_2"})
        tandro->addRewardedWaterfall(name);
    tandro->init(false);
    tandro->defaultResult = false;
}

}  // namespace zu

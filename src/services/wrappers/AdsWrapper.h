#pragma once

#include <functional>
#include <string>

namespace zu {

// The one place that asks for a rewarded video. Exactly one of onGranted and
// onDeclined runs for each showRewardVideo; every outcome goes to analytics
// and a granted one also to the acquisition partner.
class AdsWrapper {
  public:
    using Callback = std::function<void()>;

    // Routes every call to the in-house mediation facade instead of the
    // ad-mediation service. Off in the shipped game.
    static bool USE_TANDRO;

    // A service that never reports the outcome of a video it showed would
    // keep the asking popup, and its paused scene, waiting for good: after
    // this long without an outcome the request ends as no video (declined,
    // "watch_rewarded_ad_unavailable"), and an outcome that comes later is
    // dropped. Longer than any rewarded video with its closing card.
    static constexpr double REWARDED_TIMEOUT_MS = 60000;

    static bool isRewardedReady();
    static void preloadRewarded(Callback onSuccess, Callback onFailed);
    static void showRewardVideo(const std::string& gameId, const std::string& type,
                                Callback onGranted, Callback onDeclined);
    // The ad service's question whether the player must opt in to its data
    // use, and the player's acceptance of its terms.
    static bool isConsentRequired();
    static void acceptServiceTerms();
    // Configures the facade at start-up; nothing while USE_TANDRO is false.
    static void initTandro();

  private:
    static void granted(const std::string& gameId, const std::string& type, const Callback& cb);
    static void declined(const std::string& gameId, const std::string& event,
                         const std::string& type, const Callback& cb);
};

}  // namespace zu

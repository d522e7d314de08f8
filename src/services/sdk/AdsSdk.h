#pragma once

#include <functional>
#include <string>

namespace zu {

// The rewarded videos of the ad-mediation service.
class AdsSdk {
  public:
    enum class Outcome { Granted, Declined, Unavailable };
    // A granted outcome names a reward kind and amount, which the game ignores.
    using Done = std::function<void(Outcome, const std::string& rewardKind, double amount)>;

    virtual ~AdsSdk() = default;
    virtual bool isRewardedReady() = 0;
    // done runs once, later, on the main thread.
    virtual void showRewarded(Done done) = 0;
    // Whether the player must agree to the data use before the service may
    // serve ads; and the player's agreement to the service's terms.
    virtual bool isConsentRequired() { return false; }
    virtual void acceptTerms() {}
};

}  // namespace zu

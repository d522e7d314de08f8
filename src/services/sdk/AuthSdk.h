#pragma once

#include <functional>
#include <optional>
#include <string>

namespace zu {

struct AuthResult {
    bool ok = false;
    std::string message;
};

// Anonymous sign-in with a lasting user. A stored sign-in is reported through
// the state listener after it is set, as on a later launch.
class AuthSdk {
  public:
    using StateListener = std::function<void(bool signedIn)>;
    using TokenCallback = std::function<void(const std::optional<std::string>& idToken)>;

    virtual ~AuthSdk() = default;
    virtual void initialize() {}
    virtual void setStateListener(StateListener listener) = 0;
    // The signed-in user's id, if any.
    virtual std::optional<std::string> currentUserId() const = 0;
    // false when the sign-in cannot be started; done runs later otherwise.
    virtual bool signInAnonymously(std::function<void(const AuthResult&)> done) = 0;
    // A current id token for the signed-in user, refreshed when forced or
    // when none is held; nothing when signed out or the refresh fails.
    virtual void idToken(bool forceRefresh, TokenCallback done) = 0;
    // Forgets the user; the state listener then hears false.
    virtual void signOut() {}

    // Another provider's credential ("facebook.com", "google.com"): sign-in,
    // linking to the signed-in user, unlinking. false when this platform
    // cannot start it, which is the case unless a backend says otherwise.
    using Done = std::function<void(const AuthResult&)>;
    virtual bool signInWithCredential(const std::string&, const std::string&, Done) {
        return false;
    }
    virtual bool linkCredential(const std::string&, const std::string&, Done) { return false; }
    virtual bool unlinkProvider(const std::string&, Done) { return false; }
};

}  // namespace zu

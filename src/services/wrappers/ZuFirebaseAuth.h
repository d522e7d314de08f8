#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "base/core/Value.h"

namespace zu {

class AuthSdk;
struct AuthResult;

struct CloudUser {
    std::string identifier;
};

// The anonymous cloud identity. The user's identifier names the player's
// node in the cloud database and is the analytics user id.
class ZuFirebaseAuth : public std::enable_shared_from_this<ZuFirebaseAuth> {
  public:
    // Handlers take the service's completion event, or null.
    using Handler = std::function<void(RecordPtr event)>;

    static std::shared_ptr<ZuFirebaseAuth> instance();
    static void destroyInstance();

    bool authenticated() const { return authenticated_; }
    const std::optional<CloudUser>& user() const { return user_; }

    void loginAnonymous(Handler onSuccess, Handler onError);
    void loginFacebook(const std::string& accessToken, Handler onSuccess, Handler onError);
    void linkGoogle(const std::string& idToken, Handler onSuccess, Handler onError);
    void linkFacebook(const std::string& accessToken, Handler onSuccess, Handler onError);
    void unlinkFacebook(Handler onSuccess, Handler onError);
    // Succeeds when the next sign-in state change finds nobody signed in.
    void logout(Handler onSuccess, Handler onError);

    ZuFirebaseAuth();
    // Subscribes to the sign-in state; runs right after construction.
    void start();

  private:
    void onStateChanged(bool signedIn);
    // The service's user id, unless it could not name a cloud node.
    std::optional<std::string> usableUserId() const;
    bool takeCurrentUser();
    // Signed in already: takes the user and succeeds at once.
    bool alreadySignedIn(const Handler& onSuccess);
    // The completion of a provider call, logged as "<what>: <message>".
    std::function<void(const AuthResult&)> completion(std::string what, bool takesUser,
                                                      Handler onSuccess, Handler onError);
    template <class F>
    void guarded(const Handler& onError, F&& f);

    std::shared_ptr<AuthSdk> sdk_;
    bool authenticated_ = false;
    std::optional<CloudUser> user_;
    Handler logoutSuccess_, logoutError_;
};

}  // namespace zu

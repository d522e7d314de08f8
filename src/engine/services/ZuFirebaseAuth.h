#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Value.h"

namespace zu {

class AuthSdk;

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

    ZuFirebaseAuth();
    // Subscribes to the sign-in state; runs right after construction.
    void start();

  private:
    void onStateChanged(bool signedIn);
    void takeCurrentUser();

    std::shared_ptr<AuthSdk> sdk_;
    bool authenticated_ = false;
    std::optional<CloudUser> user_;
};

}  // namespace zu

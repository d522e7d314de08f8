/*
 * Signs the player in anonymously through the auth backend and keeps the resulting user. start()
 * initializes the backend and installs the listener that updates authenticated_, so it has to run
 * before state changes can arrive. loginAnonymous reuses a signed-in user or starts a request, and
 * both ways copy the id into user_ through takeCurrentUser.
 */
#include "engine/services/ZuFirebaseAuth.h"

#include "engine/core/Debug.h"
#include "engine/services/SingleInstance.h"
#include "engine/services/ZuFirebase.h"
#include "platform/services/AuthSdk.h"
#include "platform/services/Backends.h"

namespace zu {

std::shared_ptr<ZuFirebaseAuth> ZuFirebaseAuth::instance() {
    return singleInstance<ZuFirebaseAuth>();
}

void ZuFirebaseAuth::destroyInstance() {
    instanceSlot<ZuFirebaseAuth>().reset();
}

ZuFirebaseAuth::ZuFirebaseAuth() : sdk_(Backends::current().auth) {}

void ZuFirebaseAuth::start() {
    try {
        ZuFirebase::instance();
        sdk_->initialize();
        // The weak pointer lets the listener outlive this object without keeping it alive.
        // weak_from_this() is empty until a shared_ptr owns the object, so this cannot move to the
        // constructor.
        sdk_->setStateListener([self = weak_from_this()](bool signedIn) {
            if (auto me = self.lock()) me->onStateChanged(signedIn);
        });
    } catch (const std::exception& e) {
        Debug::log(e.what());
    }
}

void ZuFirebaseAuth::onStateChanged(bool signedIn) {
    // Signing out clears just the flag; user_ keeps the last identity.
    authenticated_ = signedIn;
    if (signedIn) takeCurrentUser();
    Debug::log(std::string("Firebase auth state changed: ") + (signedIn ? "true" : "false"));
}

void ZuFirebaseAuth::takeCurrentUser() {
    if (auto uid = sdk_->currentUserId()) user_ = CloudUser{*uid};
}

void ZuFirebaseAuth::loginAnonymous(Handler onSuccess, Handler onError) {
    try {
        if (sdk_->currentUserId()) {
            Debug::log("Firebase user already signed in");
            takeCurrentUser();
            authenticated_ = true;
            if (onSuccess) onSuccess(nullptr);
            return;
        }
        Debug::log("Firebase user not authenticated, signing in...");
        bool started = sdk_->signInAnonymously(
            [self = weak_from_this(), onSuccess, onError](const AuthResult& result) {
                auto me = self.lock();
                // Once the instance is destroyed, a late reply is dropped and neither handler
                // runs.
                if (!me) return;
                Debug::log("Firebase anonymous login complete: " + result.message);
                auto event = rec({{"success", result.ok}, {"message", result.message}});
                if (result.ok) {
                    // authenticated_ is not set here; that is left to the state listener.
                    me->takeCurrentUser();
                    if (me->user_) Debug::log("User logged in: " + me->user_->identifier);
                    if (onSuccess) onSuccess(event);
                } else {
                    Debug::log("ERROR::" + result.message);
                    if (onError) onError(event);
                }
            });
        if (!started && onError) onError(nullptr);
    } catch (const std::exception& e) {
        Debug::log(std::string("Something went wrong: ") + e.what());
        if (onError) onError(nullptr);
    }
}

}  // namespace zu

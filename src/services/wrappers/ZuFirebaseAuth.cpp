/*
 * Signs the player in to Firebase anonymously or with Facebook, links and unlinks provider
 * accounts, and keeps the resulting user id in user_. A login first looks for a user the SDK
 * already holds and only then asks the provider, whose answer comes back through the function
 * built by completion. Logout works differently: it parks its handlers in members, and the sign-in
 * state listener answers them. That listener is registered by start, which has to run on an object
 * a shared_ptr already owns.
 */
#include "services/wrappers/ZuFirebaseAuth.h"

#include <cctype>

#include "base/core/Debug.h"
#include "services/wrappers/SingleInstance.h"
#include "services/wrappers/ZuFirebase.h"
#include "services/sdk/AuthSdk.h"
#include "services/sdk/Backends.h"

namespace zu {

namespace {
const char* UNUSABLE_ID = "the service's user id is not a plain id";

// The id names the player's node in the cloud database, so it has to stay
// one path segment whatever the service sends: letters, digits, '-' and '_'.
bool isPlainId(const std::string& id) {
    // An empty id would leave a gap in the path. 128 characters still pass, 129 do not.
    if (id.empty() || id.size() > 128) return false;
    // The unsigned type matters: isalnum is undefined for most negative values, which a signed
    // char gives for bytes above 127. An id such as "ab/cd" fails at the slash, which would have
    // split the node into two segments.
    for (unsigned char c : id) {
        if (!std::isalnum(c) && c != '-' && c != '_') return false;
    }
    return true;
}
}  // namespace

std::shared_ptr<ZuFirebaseAuth> ZuFirebaseAuth::instance() {
    return singleInstance<ZuFirebaseAuth>();
}

void ZuFirebaseAuth::destroyInstance() {
    instanceSlot<ZuFirebaseAuth>().reset();
}

ZuFirebaseAuth::ZuFirebaseAuth() : sdk_(Backends::current().auth) {}

// Kept apart from the constructor because weak_from_this is empty until a shared_ptr owns the
// object, and a listener made then would never find its target. If initialize throws, the error is
// logged and no listener is registered.
void ZuFirebaseAuth::start() {
    try {
        ZuFirebase::instance();
        sdk_->initialize();
        sdk_->setStateListener([self = weak_from_this()](bool signedIn) {
            if (auto me = self.lock()) me->onStateChanged(signedIn);
        });
    } catch (const std::exception& e) {
        Debug::log(e.what());
    }
}

void ZuFirebaseAuth::onStateChanged(bool signedIn) {
    authenticated_ = signedIn;
    if (signedIn) takeCurrentUser();
    Debug::log(std::string("Firebase auth state changed: ") + (signedIn ? "true" : "false"));
    // The SDK reports logins here too, so without a waiting logout there is nobody to answer.
    if (!logoutSuccess_ && !logoutError_) return;
    // Both handlers leave the members before either runs: one logout gets one answer, and a
    // handler that calls logout again stores a new pair that is not wiped here. The explicit
    // nullptr is needed because a moved-from std::function is left in an unspecified state.
    Handler success = std::move(logoutSuccess_), error = std::move(logoutError_);
    logoutSuccess_ = logoutError_ = nullptr;
    if (signedIn) {
        if (error) error(nullptr);
        return;
    }
    // Cleared first, so the success handler already finds user() empty.
    user_.reset();
    if (success) success(nullptr);
}

std::optional<std::string> ZuFirebaseAuth::usableUserId() const {
    auto uid = sdk_->currentUserId();
    if (uid && !isPlainId(*uid)) {
        Debug::log(std::string("Firebase user refused: ") + UNUSABLE_ID);
        return std::nullopt;
    }
    return uid;
}

// The result tells completion whether a sign-in the service called successful also gave an id that
// can be used.
bool ZuFirebaseAuth::takeCurrentUser() {
    auto uid = usableUserId();
    if (uid) user_ = CloudUser{*uid};
    return uid.has_value();
}

// Turns a std::exception thrown while f runs into a call of onError with null, the same answer a
// provider call gets when it returns false. Results that arrive later go through completion
// instead.
template <class F>
void ZuFirebaseAuth::guarded(const Handler& onError, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Debug::log(std::string("Something went wrong: ") + e.what());
        if (onError) onError(nullptr);
    }
}

bool ZuFirebaseAuth::alreadySignedIn(const Handler& onSuccess) {
    // A refused id counts as not signed in, so the login goes on to the provider.
    if (!usableUserId()) return false;
    Debug::log("Firebase user already signed in");
    takeCurrentUser();
    authenticated_ = true;
    if (onSuccess) onSuccess(nullptr);
    return true;
}

std::function<void(const AuthResult&)> ZuFirebaseAuth::completion(std::string what, bool takesUser,
                                                                  Handler onSuccess,
                                                                  Handler onError) {
    // The weak reference keeps a pending provider call from holding the instance alive. Once the
    // instance is gone, neither handler runs.
    return [self = weak_from_this(), what = std::move(what), takesUser, onSuccess,
            onError](const AuthResult& result) {
        auto me = self.lock();
        if (!me) return;
        Debug::log(what + ": " + result.message);
        auto event = rec({{"success", result.ok}, {"message", result.message}});
        if (!result.ok) {
            if (takesUser) Debug::log("ERROR::" + result.message);
            if (onError) onError(event);
            return;
        }
        if (takesUser) {
            // With an id such as "a.b" the service reports ok, yet the login fails here. The event
            // still carries success=true, so the handler that runs tells the outcome, not that
            // field.
            if (!me->takeCurrentUser()) {
                Debug::log(std::string("ERROR::") + UNUSABLE_ID);
                if (onError) onError(event);
                return;
            }
            Debug::log("User logged in: " + me->user_->identifier);
        }
        if (onSuccess) onSuccess(event);
    };
}

void ZuFirebaseAuth::loginAnonymous(Handler onSuccess, Handler onError) {
    guarded(onError, [&] {
        if (alreadySignedIn(onSuccess)) return;
        Debug::log("Firebase user not authenticated, signing in...");
        // completion gets copies of the handlers, because onError is needed again both for a false
        // return and by guarded.
        if (!sdk_->signInAnonymously(
                completion("Firebase anonymous login complete", true, onSuccess, onError)) &&
            onError)
            onError(nullptr);
    });
}

void ZuFirebaseAuth::loginFacebook(const std::string& accessToken, Handler onSuccess,
                                   Handler onError) {
    guarded(onError, [&] {
        if (alreadySignedIn(onSuccess)) return;
        if (!sdk_->signInWithCredential(
                "facebook.com", accessToken,
                completion("Firebase Facebook login complete", true, onSuccess, onError)) &&
            onError)
            onError(nullptr);
    });
}

void ZuFirebaseAuth::linkGoogle(const std::string& idToken, Handler onSuccess, Handler onError) {
    guarded(onError, [&] {
        if (!sdk_->linkCredential("google.com", idToken,
                                  completion("Firebase Google account linking complete", false,
                                             onSuccess, onError)) &&
            onError)
            onError(nullptr);
    });
}

void ZuFirebaseAuth::linkFacebook(const std::string& accessToken, Handler onSuccess,
                                  Handler onError) {
    guarded(onError, [&] {
        // Linking adds a provider to an existing user, so without one the SDK is not asked at all.
        if (!sdk_->currentUserId()) {
            Debug::log("Cannot link unsigned user to Facebook");
            if (onError) onError(nullptr);
            return;
        }
        if (!sdk_->linkCredential(
                "facebook.com", accessToken,
                completion("Firebase Facebook linking complete", false, onSuccess, onError)) &&
            onError)
            onError(nullptr);
    });
}

void ZuFirebaseAuth::unlinkFacebook(Handler onSuccess, Handler onError) {
    guarded(onError, [&] {
        if (!sdk_->unlinkProvider("facebook.com", completion("Firebase Facebook unlinking complete",
                                                             false, onSuccess, onError)) &&
            onError)
            onError(nullptr);
    });
}

void ZuFirebaseAuth::logout(Handler onSuccess, Handler onError) {
    guarded(onError, [&] {
        // Stored before signOut, so a state change raised during that call already finds them.
        logoutSuccess_ = std::move(onSuccess);
        logoutError_ = std::move(onError);
        sdk_->signOut();
    });
}

}  // namespace zu

/*
 * Turns the native extension's named calls and status codes into callbacks and a "status" event.
 * Requests go out through native_->call(); answers come back through the listener set in start()
 * to onStatus(), which offers each code to pending_ first. Showing and preloading share that one
 * handler, so starting either drops the handler of the other.
 */
#include "services/wrappers/Tandro.h"

#include <stdexcept>

#include "base/core/Debug.h"
#include "services/wrappers/SingleInstance.h"
#include "services/net/HttpClient.h"
#include "services/sdk/Backends.h"
#include "services/sdk/TandroNative.h"

namespace zu {

const std::string Tandro::EXTENSION_ID = "com.zu.Tandro";

namespace {
const char* ERROR_PREFIX = "[Tandro error] ";
}  // namespace

std::shared_ptr<Tandro> Tandro::instance() {
    // The backend is looked up only when the slot is empty, so a changed backend takes effect
    // after destroyInstance().
    if (!instanceSlot<Tandro>()) {
        auto native = Backends::current().tandro;
        if (!native)
            throw std::runtime_error(std::string(ERROR_PREFIX) +
                                     "The native part of the extension " + EXTENSION_ID +
                                     " is missing");
        return singleInstance<Tandro>(std::move(native));
    }
    return instanceSlot<Tandro>();
}

bool Tandro::exists() {
    return instanceSlot<Tandro>() != nullptr;
}

void Tandro::destroyInstance() {
    instanceSlot<Tandro>().reset();
}

Tandro::Tandro(std::shared_ptr<TandroNative> native) : native_(std::move(native)) {}

void Tandro::start() {
    // The weak reference lets the native side keep the listener without keeping a destroyed
    // instance alive. It cannot be taken in the constructor, where no shared_ptr owns the object
    // yet.
    native_->setStatusListener(
        [self = weakAs<Tandro>()](const std::string& code, const std::string& level) {
            if (auto me = self.lock()) me->onStatus(code, level);
        });
}

void Tandro::onStatus(const std::string& code, const std::string& level) {
    Debug::log("[Tandro] Got event: " + code + ", level: " + level);
    if (pending_) {
        // Calling a copy keeps the closure and its captured callbacks alive while it clears
        // pending_ or a callback starts another show.
        auto handler = pending_;  // it may replace itself
        handler(code);
    }
    // An "error" code leaves by exception here: the handler has already seen it, but the "status"
    // event is not dispatched.
    if (code == "error") throw std::runtime_error(ERROR_PREFIX + level);
    if (code == "log") Debug::log(level);
    dispatchEventWith("status", false, rec({{"code", code}, {"level", level}}));
}

void Tandro::init(bool debug) {
    native_->call("Tandro_init", {debug});
}

void Tandro::addRewardedConfig(const std::string& name, const std::string& network,
                               const std::string& appId, const std::string& placementId) {
    native_->call("Tandro_addRewardedConfig", {name, network, appId, placementId});
}

void Tandro::addRewardedWaterfall(const std::string& name) {
    native_->call("Tandro_addRewardedWaterfall", {name});
}

bool Tandro::isRewardedReady() {
    bool ready = native_->call("Tandro_isRewardedReady", {}).toBool();
    // Not ready: a show without handlers drops whatever was pending.
    if (!ready) showRewarded();
    return ready;
}

bool Tandro::showRewarded(Callback onReward, Callback onFailed) {
    pending_ = nullptr;
    rewardEarned_ = false;
    // Handlers count only as a pair; with just one of them given, neither is ever called.
    if (onReward && onFailed) {
        // The reward is decided on closing: "complete" followed by "dismissed" runs onReward,
        // while "dismissed" alone runs onFailed.
        pending_ = [this, onReward, onFailed](const std::string& code) {
            if (code == "tandro_rewarded_complete") {
                rewardEarned_ = true;
            } else if (code == "tandro_rewarded_dismissed" || code == "tandro_rewarded_error") {
                // The state is copied and cleared before the callback runs, because the callback
                // may start a new show whose handler and flag must not be wiped afterwards.
                bool earned = rewardEarned_;
                pending_ = nullptr;
                rewardEarned_ = false;
                earned ? onReward() : onFailed();
            }
        };
    }
    bool shown = native_->call("Tandro_showRewarded", {}).toBool();
    // A refused show drops its handlers without calling them, so the caller has to act on the
    // false result, as AdsWrapper does.
    if (!shown) {
        pending_ = nullptr;
        rewardEarned_ = false;
    }
    return shown;
}

void Tandro::preloadRewarded(Callback onSuccess, Callback onFailed) {
    pending_ = nullptr;
    loaded_ = false;
    if (onSuccess && onFailed) {
        pending_ = [this, onSuccess, onFailed](const std::string& code) {
            if (code == "tandro_rewarded_loaded") {
                loaded_ = true;
            } else if (code == "tandro_rewarded_error") {
                bool loaded = loaded_;
                pending_ = nullptr;
                loaded_ = false;
                loaded ? onSuccess() : onFailed();
            }
        };
    }
    native_->call("Tandro_preloadRewarded", {});
}

bool Tandro::parseWaterfallFromAAM(const std::string& json) {
    return native_->call("Tandro_parseWaterfallFromAAM", {json}).toBool();
}

void Tandro::loadAAMJSONFromDownloadURL(const std::string& url, LoadedCallback onLoaded,
                                        Callback onError) {
    HttpRequest req;
    req.url = url;
    HttpClient::shared().send(std::move(req),
                              [self = weakAs<Tandro>(), onLoaded, onError](const HttpResponse& r) {
                                  // A reply that arrives after the instance is gone is dropped,
                                  // and neither callback runs.
                                  if (!self.lock()) return;
                                  if (r.error.empty()) {
                                      if (onLoaded) onLoaded(r.body);
                                  } else if (onError) {
                                      onError();
                                  }
                              });
}

}  // namespace zu

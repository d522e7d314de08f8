/*
 * Offers the native mediation extension as one shared object, with callbacks for showing and
 * preloading and a "status" event for its codes. instance() builds the object and then runs
 * start(), which connects the native listener; an object constructed directly receives no status
 * until start() is called on it.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "base/core/Value.h"
#include "base/message/EventDispatcher.h"

namespace zu {

class TandroNative;

// The in-house mediation facade over its own native extension. Only used
// when AdsWrapper::USE_TANDRO is on.
class Tandro : public EventDispatcher {
  public:
    using Callback = std::function<void()>;
    using LoadedCallback = std::function<void(const std::string& text)>;

    static const std::string EXTENSION_ID;  // "com.zu.Tandro"

    // Throws std::runtime_error "[Tandro error] ..." when the extension's
    // native part is missing.
    static std::shared_ptr<Tandro> instance();
    static bool exists();
    static void destroyInstance();

    void init(bool debug);
    void addRewardedConfig(const std::string& name, const std::string& network,
                           const std::string& appId, const std::string& placementId);
    void addRewardedWaterfall(const std::string& name);
    bool isRewardedReady();
    // False means that the show did not start and its handlers have been dropped.
    bool showRewarded(Callback onReward = {}, Callback onFailed = {});
    void preloadRewarded(Callback onSuccess = {}, Callback onFailed = {});
    bool parseWaterfallFromAAM(const std::string& json);
    void loadAAMJSONFromDownloadURL(const std::string& url, LoadedCallback onLoaded,
                                    Callback onError);

    bool defaultResult = true;

    explicit Tandro(std::shared_ptr<TandroNative> native);
    void start();

  private:
    void onStatus(const std::string& code, const std::string& level);

    std::shared_ptr<TandroNative> native_;
    // Handler of the latest show or preload, empty when nothing waits for a status code.
    std::function<void(const std::string& code)> pending_;
    // Set when the video completes and read when it closes.
    bool rewardEarned_ = false;
    bool loaded_ = false;
};

}  // namespace zu

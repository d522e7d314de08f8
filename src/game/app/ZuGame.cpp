#include "game/app/ZuGame.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "base/core/Debug.h"
#include "base/message/Event.h"
#include "base/time/Timers.h"
#include "base/utils/IntConv.h"
#include "base/utils/LogMask.h"
#include "game/app/MyGameSprite.h"
#include "game/app/ProgressBar.h"
#include "platform/display/Image.h"
#include "platform/display/Stage.h"
#include "platform/runtime/AssetStore.h"
#include "platform/runtime/Device.h"
#include "platform/runtime/NativeAlert.h"
#include "platform/runtime/NativeOverlay.h"
#include "platform/runtime/NativeStage.h"
#include "platform/runtime/TextureVariant.h"
#include "platform/sdl/Application.h"
#include "services/sdk/Settings.h"
#include "services/wrappers/AppInfo.h"
#include "services/wrappers/ZuFirebaseAnalytics.h"
#include "view/layout/AlignUtils.h"
#include "view/sound/MusicEngine.h"

namespace zu {

int ZuGame::gameW = 1200;
int ZuGame::gameH = 1600;
bool ZuGame::tournamentsLocked = false;
std::string ZuGame::ETCVersion = "etc1";
std::string ZuGame::difficulty = AppInfo::DEFAULT_DIFFICULTY;
int ZuGame::adsConfig = 1;
std::string ZuGame::localVersion = "1.34";
std::string ZuGame::remoteVersion = "1.34";
std::string ZuGame::IDFAString;
std::string ZuGame::ONESIGNAL_APP_ID = "00000000-0000-0000-0000-000000000000";
std::string ZuGame::storeUrl;

ZuGame::StageLayout ZuGame::sizeStage(double W, double H) {
    const double A = DESIGN_HEIGHT / DESIGN_WIDTH;
    double a = H / W;
    StageLayout l{DESIGN_WIDTH, DESIGN_HEIGHT, 0, 0, W, H, static_cast<int>(DESIGN_HEIGHT)};
    if (a < A) {
        l.viewportWidth = H / A;
        l.viewportHeight = H;
        l.viewportX = W / 2 - l.viewportWidth / 2;
    } else if (a > A) {
        l.stageHeight = DESIGN_WIDTH * a;
        l.gameH = static_cast<int>(std::floor(DESIGN_WIDTH * a));
    }
    return l;
}

Rectangle ZuGame::fitViewport(double stageWidth, double stageHeight, double W, double H) {
    const double scale = std::min(W / stageWidth, H / stageHeight);
    const double w = stageWidth * scale, h = stageHeight * scale;
    return {(W - w) / 2, (H - h) / 2, w, h};
}

int ZuGame::compareVersions(const std::string& local, const std::string& remote) {
    auto split = [](const std::string& s) {
        std::vector<std::string> parts;
        std::stringstream ss(s);
        std::string p;
        while (std::getline(ss, p, '.')) parts.push_back(p);
        if (!s.empty() && s.back() == '.') parts.push_back("");
        return parts;
    };
    auto asUint = [](const std::vector<std::string>& parts, size_t i) -> uint32_t {
        if (i >= parts.size()) return 0;
        double d = Value(parts[i]).toNumber();
        return std::isnan(d) ? 0 : toUint32(d);
    };
    auto l = split(local), r = split(remote);
    for (size_t i = 0; i < l.size(); ++i) {
        uint32_t a = asUint(l, i), b = asUint(r, i);
        if (a > b) return 1;
        if (a < b) return 2;
    }
    return 0;
}

RecordPtr ZuGame::uncaughtErrorParams(const std::string& message, const std::string& stack) {
    auto params = rec({{"message", message}});
    for (size_t i = 0, n = 0; i < stack.size(); i += 100, ++n)
        params->set("stackTrace_" + std::to_string(n), stack.substr(i, 100));
    return params;
}

void ZuGame::readSettings(const Settings& settings) {
    storeUrl = settings.get("storeUrl", storeUrl);
    ONESIGNAL_APP_ID = settings.get("oneSignalAppId", ONESIGNAL_APP_ID);
}

std::vector<std::string> ZuGame::commonFolders(const std::string& etc) {
    return {"assets/menu/bg",
            "assets/menu/" + etc,
            "assets/common/effects",
            "assets/common/audio",
            "assets/common/ui/core/" + etc,
            "assets/common/ui/core_icons/" + etc,
            "assets/games/domino/ui/map/" + etc,
            "assets/games/domino/ui/game/" + etc,
            "assets/games/domino/game/" + etc,
            "assets/games/domino/font",
            "assets/games/domino/data",
            "assets/games/domino/audio/sounds",
            "assets/games/domino/audio/music"};
}

namespace {
// The boot hook of the game: called once with the common assets.
class IGameBoot {
  public:
    virtual ~IGameBoot() = default;
    virtual void onLoad(const std::shared_ptr<AssetStore>& assets) = 0;
};
class MyGameBoot : public IGameBoot {
  public:
    void onLoad(const std::shared_ptr<AssetStore>&) override {}
};

std::string numText(double d) {
    return numberToString(d);
}
}  // namespace

ZuGame::ZuGame(Application& app) : app_(app), alive_(std::make_shared<bool>(true)) {
    std::weak_ptr<bool> alive = alive_;
    // 1. Stage resizes.
    app_.setResizeHandler([this, alive](int w, int h) {
        if (!alive.expired()) resize(w, h);
    });
    // 2. The advertising id.
    Device::requestAdvertisingId([alive](const std::string& id) {
        if (alive.expired()) return;
        IDFAString = id;
        std::printf("IDFA: %s\n", maskedForLog(id).c_str());
    });
    // 3. Uncaught errors.
    // The frame loop calls this from inside its catch clause, so the thrown
    // value itself is still at hand and can be told apart by its kind.
    app_.setUncaughtErrorHandler([this, alive](const std::string&) {
        if (!alive.expired()) onUncaughtError(std::current_exception());
    });
    // 4. The first analytics call also starts the cloud services.
    ZuFirebaseAnalytics::instance()->log("common", "app_open");
    // 5 and 6. Stage and viewport for the window.
    resize(app_.windowWidth(), app_.windowHeight());
    // A scene fades out to white, and the next one rises from nothing over
    // what is behind it: white behind the scenes makes the switch go through
    // white, not through black.
    app_.stage()->setColor(SceneObject::WHITE);
    // 7. Gestures attach to their own display objects; nothing app-wide to set up.
    // 8. Splash and its loading bar.
    showSplash();
    // 9. The root sprite.
    root_ = MyGameSprite::create();
    root_->setBeforeSceneBuilt([this, alive] {
        if (!alive.expired()) applyStageLayout();
    });
    app_.stage()->addChild(root_);
    NativeOverlay::instance()->keepOnTop(*app_.stage());
    onRootCreated();
    // 10. The framework runs. 11/12. On the desktop a lost focus pauses the
    // music and the frame loop, and a regained one resumes both.
    app_.start();
    NativeStage::instance().addEventListener(NativeStage::ACTIVATE, [this, alive](Event&) {
        if (!alive.expired()) onActivate(true);
    });
    NativeStage::instance().addEventListener(NativeStage::DEACTIVATE, [this, alive](Event&) {
        if (!alive.expired()) onActivate(false);
    });
}

ZuGame::~ZuGame() {
    alive_.reset();
    app_.setResizeHandler(nullptr);
    app_.setUncaughtErrorHandler(nullptr);
    if (root_) root_->setBeforeSceneBuilt(nullptr);
    // The overlay outlives the game: a game closed before its splash went
    // must not leave the picture and its bar over the next one's stage.
    removeSplash();
}

void ZuGame::resize(int deviceWidth, int deviceHeight) {
    // A minimised window reports no size: the stage keeps its last shape,
    // and the design height stays the one that goes with it.
    double w = deviceWidth, h = deviceHeight;
    if (w <= 0 || h <= 0) return;
    Debug::log("Device dimensions: " + numText(w) + " x " + numText(h));
    Debug::log("Device aspect ratio: " + numText(h / w));
    if (h / w > DESIGN_HEIGHT / DESIGN_WIDTH)
        std::printf("ActualAspect(%s) > originalAspect(%s)\n", numText(h / w).c_str(),
                    numText(DESIGN_HEIGHT / DESIGN_WIDTH).c_str());
    wanted_ = sizeStage(w, h);
    if (!root_ || !root_->scene()) {
        applyStageLayout();
        return;
    }
    // The current scene was built for the stage as it is: resized under it,
    // its screen would be cut off or leave bands of nothing.
    const Stage& stage = *app_.stage();
    const Rectangle viewport = fitViewport(stage.stageWidth(), stage.stageHeight(), w, h);
    Debug::log("Resize viewport:" + numText(viewport.width) + " x " + numText(viewport.height) +
               ", the stage kept at " + numText(stage.stageWidth()) + " x " +
               numText(stage.stageHeight()) + " until the next scene");
    app_.setViewport(viewport);
}

void ZuGame::applyStageLayout() {
    if (!wanted_) return;
    const StageLayout l = *wanted_;
    wanted_.reset();
    gameW = static_cast<int>(DESIGN_WIDTH);
    gameH = l.gameH;
    Debug::log("Resize stage:" + numText(l.stageWidth) + " x " + numText(l.stageHeight));
    Debug::log("Resize viewport:" + numText(l.viewportWidth) + " x " + numText(l.viewportHeight));
    app_.stage()->setStageSize(l.stageWidth, l.stageHeight);
    // Views lay themselves out before they reach the stage, against its size.
    AlignUtils::setStageSize(l.stageWidth, l.stageHeight);
    app_.setViewport({l.viewportX, l.viewportY, l.viewportWidth, l.viewportHeight});
    if (splashBar_) splashBar_->setY(0.8 * l.stageHeight);
    if (splash_) NativeOverlay::layoutSplash(*splash_, l.stageWidth, l.stageHeight);
}

void ZuGame::showSplash() {
    double w = app_.stage()->stageWidth(), h = app_.stage()->stageHeight();
    splash_ = NativeOverlay::instance()->showSplash(
        AssetStore::defaultRoot() + "/assets/splash.jpg", w, h);
    splashBar_ = ProgressBar::create(175, 30);
    splashBar_->setPosition((w - 175) / 2, 0.7 * h);
    NativeOverlay::instance()->addChild(splashBar_);
}

void ZuGame::onRootCreated() {
    std::weak_ptr<bool> alive = alive_;
    ZuFirebaseAnalytics::instance()->fetchRemoteConfig(
        [this, alive] {
            if (!alive.expired()) onRemoteConfig(true);
        },
        [this, alive] {
            if (!alive.expired()) onRemoteConfig(false);
        });
    loadCommonAssets();
}

void ZuGame::onRemoteConfig(bool ok) {
    if (!ok) {
        Debug::log("Remote config parsing failed, setting to defaults");
        return;
    }
    remoteVersion = ZuFirebaseAnalytics::instance()->getRemoteConfig("version");
    Debug::log("Remote config version parsed: " + remoteVersion);
    if (compareVersions(localVersion, remoteVersion) != 2) return;
    tournamentsLocked = true;
    NativeAlert::show("Please update",
                      "Your Larkspur version is out of date. To ensure fairness and equitable "
                      "competitions in tournaments, all players must participate using the latest "
                      "version.",
                      {"Update", "Practice only"}, [](int button) {
                          if (button == 0) Device::openURL(storeUrl);
                      });
}

void ZuGame::loadCommonAssets() {
    // ETC2 comes with the OpenGL ES 3 profile; both variants hold PNG here.
    std::string gl = Device::glVersion();
    ETCVersion = gl.rfind("OpenGL ES 3", 0) == 0 ? "etc2" : "etc1";
    Debug::log("Using ETC texture compression: " + ETCVersion);
    TextureVariant::set(ETCVersion);
    ZuFirebaseAnalytics::instance()->log("common", "device_info",
                                         rec({{"texture_compression", ETCVersion}}));
    AssetStore::Options options;
    options.keepAtlasXml = true;
    assets_ = AssetStore::create(options);
    for (const auto& folder : commonFolders(ETCVersion)) assets_->enqueue(folder);
    std::weak_ptr<bool> alive = alive_;
    assets_->loadQueue([this, alive](double ratio) {
        if (alive.expired()) return;
        if (splashBar_) splashBar_->setRatio(ratio);
        if (ratio == 1) {
            startGame();
            MyGameBoot().onLoad(assets_);
        }
    });
}

void ZuGame::startGame() {
    Debug::log("Assets loaded");
    root_->setMain(this);
    root_->start(assets_);
    std::weak_ptr<bool> alive = alive_;
    Timers::setTimeout(150, [this, alive] {
        if (!alive.expired()) removeSplash();
    });
}

void ZuGame::removeSplash() {
    if (splash_) splash_->removeFromParent();
    if (splashBar_) splashBar_->removeFromParent();
    splash_.reset();
    splashBar_.reset();
}

void ZuGame::onActivate(bool active) {
    auto music = MusicEngine::getInstance();
    if (active) {
        music->resume();
        app_.start();
    } else {
        music->pause();
        app_.stop();
    }
}

void ZuGame::onUncaughtError(const std::exception_ptr& thrown, const std::string& stack) {
    auto analytics = ZuFirebaseAnalytics::instance();
    std::string errorText = "unknown";
    auto reportUnknown = [&] {
        Debug::log("Unknown uncaught error");
        analytics->log("common", "uncaughtErrorUnknown");
    };
    try {
        if (thrown) std::rethrow_exception(thrown);
        reportUnknown();
    } catch (const std::exception& e) {
        // C++ exceptions carry no stack trace, so the report has no stack
        // pieces unless a caller hands one in.
        Debug::log(std::string("Uncaught error: ") + e.what());
        if (!stack.empty()) Debug::log(stack);
        analytics->log("common", "uncaughtError", uncaughtErrorParams(e.what(), stack));
        errorText = e.what();
    } catch (const Event& e) {
        // An error event carries its error id in its data; 0 when it has none.
        Value id = e.data()["errorID"];
        if (id.isNull()) id = 0;
        const int phase = !e.currentTarget() ? 0 : e.currentTarget() == e.target() ? 2 : 3;
        Debug::log("Uncaught errorEvent: " + e.type() + ", " + id.toString() + " phase " +
                   std::to_string(phase));
        analytics->log("common", "uncaughtErrorEvent", rec({{"type", e.type()}, {"id", id}}));
        errorText = e.type() + ", id: " + id.toString();
    } catch (...) {
        reportUnknown();
    }
    Debug::saveCache();
    Device::parseDeviceProperties([errorText](const std::string& glVersion) {
        ZuFirebaseAnalytics::instance()->log(
            "common", "errorDeviceDetails",
            rec({{"error", errorText}, {"gles_version", glVersion}}));
    });
}

}  // namespace zu

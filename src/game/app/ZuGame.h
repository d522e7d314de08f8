#pragma once

#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/core/Value.h"
#include "platform/display/Geometry.h"
#include "view/scene/GameSprite.h"

namespace zu {

class Application;
class AssetStore;
class Image;
class ProgressBar;
class MyGameSprite;
class Settings;

// The document class: everything that happens before the first scene exists
// and everything that concerns the app as a whole (stage sizing, the splash,
// the version gate, the common assets, activation, uncaught errors).
class ZuGame {
  public:
    // App-wide settings, read by other parts of the game.
    static int gameW;
    static int gameH;
    static bool tournamentsLocked;
    static std::string ETCVersion;
    static std::string difficulty;
    static int adsConfig;
    static std::string localVersion;
    static std::string remoteVersion;
    static std::string IDFAString;
    static std::string ONESIGNAL_APP_ID;
    // The store page the version gate's "Update" opens: the setting "storeUrl".
    static std::string storeUrl;

    static constexpr double DESIGN_WIDTH = 1200;
    static constexpr double DESIGN_HEIGHT = 1600;

    // The stage and viewport for a device screen of width x height pixels.
    struct StageLayout {
        double stageWidth, stageHeight;
        double viewportX, viewportY, viewportWidth, viewportHeight;
        int gameH;
    };
    static StageLayout sizeStage(double deviceWidth, double deviceHeight);
    // The largest area of a stage's shape that a device screen holds, centred
    // (the bands left over stay black).
    static Rectangle fitViewport(double stageWidth, double stageHeight, double deviceWidth,
                                 double deviceHeight);

    // 1 when the local version is newer, 2 when the remote one is, else 0.
    // Only as many parts as the local version has are compared.
    static int compareVersions(const std::string& local, const std::string& remote);

    // Analytics parameters of an uncaught error: the message and the stack
    // trace cut into pieces of 100 characters ("stackTrace_0", ...).
    static RecordPtr uncaughtErrorParams(const std::string& message, const std::string& stack);

    // Takes the shell's settings (the store page, the push app id) from the
    // service settings; a key they lack keeps its current value.
    static void readSettings(const Settings& settings);

    // The 13 common asset folders, in load order, for a texture variant.
    static std::vector<std::string> commonFolders(const std::string& etc);

    // The family names the two embedded fonts are registered under.
    static constexpr const char* FONT_FAMILY_NORMAL = GameSprite::FONT_FAMILY_NORMAL;
    static constexpr const char* FONT_FAMILY_BOLD = GameSprite::FONT_FAMILY_BOLD;

    // Starts the app on a running application: the constructor's steps, in
    // order, up to the start of the framework.
    explicit ZuGame(Application& app);
    ~ZuGame();
    ZuGame(const ZuGame&) = delete;
    ZuGame& operator=(const ZuGame&) = delete;

    // Handles a value thrown out of a frame, an event or a callback: logged,
    // reported to analytics by its kind (an error, an error event thrown as
    // an Event, anything else), and the app goes on. The stack trace, when a
    // caller has one, goes with an error's report.
    void onUncaughtError(const std::exception_ptr& thrown, const std::string& stack = "");
    // The remote-configuration answer (also called by tests).
    void onRemoteConfig(bool ok);
    // A scene is laid out once, for the stage it is built on. So while one is
    // up a resize leaves the stage as it is and shows it whole in the window,
    // letterboxed; the stage takes the window's shape as the next scene is
    // entered. Before the first scene the stage follows the window at once.
    void resize(int deviceWidth, int deviceHeight);

    const std::shared_ptr<MyGameSprite>& root() const { return root_; }
    const std::shared_ptr<AssetStore>& commonAssets() const { return assets_; }
    const std::shared_ptr<ProgressBar>& splashBar() const { return splashBar_; }
    const std::shared_ptr<Image>& splash() const { return splash_; }

  private:
    void showSplash();
    void removeSplash();
    void onRootCreated();
    void loadCommonAssets();
    void startGame();
    void onActivate(bool active);
    // Gives the stage the shape the last resize asked for, if it has not yet.
    void applyStageLayout();

    Application& app_;
    std::shared_ptr<MyGameSprite> root_;
    std::shared_ptr<AssetStore> assets_;
    std::shared_ptr<Image> splash_;
    std::shared_ptr<ProgressBar> splashBar_;
    // The stage for the window's shape, waiting for the next scene.
    std::optional<StageLayout> wanted_;
    std::shared_ptr<bool> alive_;
};

}  // namespace zu

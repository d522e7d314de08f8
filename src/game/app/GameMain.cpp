#include "game/app/GameMain.h"

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "base/core/Debug.h"
#include "base/core/Storage.h"
#include "game/app/MyGameSprite.h"
#include "game/app/ZuGame.h"
#include "platform/runtime/AssetStore.h"
#include "platform/runtime/FontGenerator.h"
#include "platform/runtime/Runtime.h"
#include "platform/sdl/Application.h"
#include "platform/sdl/CommandLine.h"
#include "services/net/HttpClient.h"
#include "services/sdk/Backends.h"
#include "services/sdk/Settings.h"
#include "services/wrappers/AppInfo.h"
#include "services/wrappers/ZuFirebaseLinks.h"

namespace zu {

namespace {
// Long enough for a reply on a slow mobile network, short enough that
// closing the game never seems to hang.
constexpr std::chrono::milliseconds EXIT_REQUESTS_LIMIT{3000};

// The application directory: where the executable and its assets/ folder are.
std::string applicationDirectory() {
    char* base = SDL_GetBasePath();
    std::string dir = base ? base : "./";
    SDL_free(base);
    if (!dir.empty() && dir.back() == '/') dir.pop_back();
    return dir;
}

// Exit statuses beside 1 (the window or a screenshot failed) and 2 (the
// command line).
constexpr int EXIT_STORAGE_IN_USE = 3;
constexpr int EXIT_SAVE_FAILED = 4;

std::string storageDirectory(const CommandLine& cmd) {
    if (!cmd.storage.empty()) return cmd.storage;
    char* pref = SDL_GetPrefPath("Zu", "DominoGardens");
    std::string dir = pref ? pref : "./storage";
    SDL_free(pref);
    if (!dir.empty() && dir.back() == '/') dir.pop_back();
    return dir;
}
}  // namespace

int runGame(int argc, char** argv) {
    CommandLine cmd = CommandLine::parse(argc, argv);
    for (auto& e : cmd.errors) Debug::log(e);
    if (!cmd.errors.empty()) return 2;

    const std::string appDir = applicationDirectory();
    Storage::setDirectory(storageDirectory(cmd));
    // Two games on one folder would write over each other's saves: the
    // second one leaves the folder as it is. A lock that cannot be taken at
    // all (a folder that cannot be made) is no other game's; that run plays
    // on, and its saves fail as the folder lets them.
    std::string lockError;
    switch (Storage::lockDirectory(&lockError)) {
        case Storage::Lock::Held:
            break;
        case Storage::Lock::InUse:
            Debug::log("ERROR: the storage folder " + Storage::directory() +
                       " is in use by another instance of the game; quitting without touching it");
            return EXIT_STORAGE_IN_USE;
        case Storage::Lock::Failed:
            Debug::log("Storage: cannot lock " + Storage::pathOf(Storage::LOCK_FILE) + ": " +
                       lockError);
            break;
    }
    AssetStore::setDefaultRoot(appDir);

    // Settings: the packaged file, then the player's own (or --settings), then
    // the environment. Services are offline unless a setting says otherwise.
    std::string extra = cmd.settings.empty() ? Storage::pathOf("settings.json") : cmd.settings;
    Settings settings = Settings::load(appDir + "/assets/settings.json", extra);
    Settings::setCurrent(settings);
    Backends::installFromSettings(Settings::current());
    ZuGame::readSettings(Settings::current());

    // What the service wrappers read of the app and its player.
    AppInfo::localVersion = [] { return ZuGame::localVersion; };
    AppInfo::remoteVersion = [] { return ZuGame::remoteVersion; };
    AppInfo::adsConfig = [] { return static_cast<double>(ZuGame::adsConfig); };
    AppInfo::advertisingId = [] { return ZuGame::IDFAString; };
    AppInfo::oneSignalAppId = [] { return ZuGame::ONESIGNAL_APP_ID; };
    AppInfo::difficulty = [] { return ZuGame::difficulty; };

    // The two embedded fonts the runtime renders its bitmap fonts from.
    FontGenerator::registerFamily(ZuGame::FONT_FAMILY_NORMAL,
                                  appDir + "/assets/fonts/OpenSans-Light.ttf");
    FontGenerator::registerFamily(ZuGame::FONT_FAMILY_BOLD,
                                  appDir + "/assets/fonts/OpenSans-Bold.ttf");

    AppOptions options;
    options.headless = cmd.headless;
    options.frames = cmd.frames;
    options.screenshot = cmd.screenshot;
    options.title = "Domino Gardens";
    Application app(options);
    if (!app.init()) return 1;
    Runtime::install(app);

    // A dynamic link given on the command line stands for the one the OS
    // would hand over when the app is opened from it.
    if (!cmd.link.empty()) ZuFirebaseLinks::openLink(cmd.link);

    int code;
    {
        ZuGame game(app);
        code = app.run();
        // The window closed or a signal asked the game to end: keep what
        // the player did in this run, a find still in mid-jump included,
        // here and in the cloud copy, and say so when the local save failed.
        if (!game.root()->quit()) {
            Debug::log("ERROR: the exit save could not be written to " + Storage::directory() +
                       "; what this run played since its last save is lost");
            if (code == 0) code = EXIT_SAVE_FAILED;
        }
        // The requests still under way (that cloud copy, the last events)
        // get a few seconds to go out before the process ends.
        HttpClient::shared().finish(EXIT_REQUESTS_LIMIT);
    }
    Runtime::uninstall();
    return code;
}

}  // namespace zu

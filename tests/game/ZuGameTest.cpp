/*
 * Checks the game's shell in two ways: its static helpers for stage size, viewport, version order
 * and error reports run on tables of numbers, and a whole shell runs frame by frame on a headless
 * application. The fixture builds a private directory and offline services, then start installs
 * the services and brings up the shell, and frames moves the application and the fake wall clock
 * together. Results are read mostly from the captured log, the recorded analytics events and the
 * alert history. ZuGame keeps much of its state in statics, so the fixture resets them before and
 * after each test.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <stdexcept>

#include "base/core/Storage.h"
#include "base/core/ValueJson.h"
#include "base/message/Event.h"
#include "base/time/Clock.h"
#include "base/time/TaskQueue.h"
#include "base/time/Timers.h"
#include "base/time/Tweener.h"
#include "game/ShellStart.h"
#include "game/app/ProgressBar.h"
#include "game/app/ZuGame.h"
#include "platform/display/Image.h"
#include "platform/display/Stage.h"
#include "platform/runtime/AssetStore.h"
#include "platform/runtime/Device.h"
#include "platform/runtime/NativeAlert.h"
#include "platform/runtime/NativeOverlay.h"
#include "platform/runtime/NativeStage.h"
#include "platform/runtime/Runtime.h"
#include "platform/sdl/Application.h"
#include "services/sdk/AnalyticsSdk.h"
#include "services/sdk/Backends.h"
#include "services/sdk/OfflineBackends.h"
#include "services/sdk/Settings.h"
#include "support/base/LogCapture.h"
#include "support/model/GameSingletons.h"
#include "support/view/FakeMusic.h"
#include "view/layout/AlignUtils.h"
#include "view/sound/MusicEngine.h"

using namespace zu;
using zu::test::LogCapture;

// The stage is always 1200 wide in these cases; only its height follows the screen. At 1080x1920
// it becomes 1200 * 1920 / 1080 = 2133.33, and gameH is the whole number 2133. A screen wider than
// 3:4 keeps the height at 1600 and narrows the viewport instead: 1600x1600 shows 1200 pixels of
// width, starting at (1600 - 1200) / 2 = 200.
TEST(ZuGame, StageSizingFollowsTheScreenShape) {
    struct Case {
        double w, h;
        double stageH, vx, vy, vw, vh;
        int gameH;
    } cases[] = {
        {1080, 1920, 1200.0 * 1920 / 1080, 0, 0, 1080, 1920, 2133},
        {1536, 2048, 1600, 0, 0, 1536, 2048, 1600},
        {1600, 1600, 1600, 200, 0, 1200, 1600, 1600},
        {600, 800, 1600, 0, 0, 600, 800, 1600},
    };
    for (const auto& c : cases) {
        auto l = ZuGame::sizeStage(c.w, c.h);
        EXPECT_EQ(l.stageWidth, 1200);
        EXPECT_DOUBLE_EQ(l.stageHeight, c.stageH) << c.w << "x" << c.h;
        EXPECT_DOUBLE_EQ(l.viewportX, c.vx);
        EXPECT_DOUBLE_EQ(l.viewportY, c.vy);
        EXPECT_DOUBLE_EQ(l.viewportWidth, c.vw);
        EXPECT_DOUBLE_EQ(l.viewportHeight, c.vh);
        EXPECT_EQ(l.gameH, c.gameH);
    }
}

// The smaller of the two scales wins, and the space left over is split evenly. A 1200x1600 stage
// in 900x700 has the scales 0.75 and 0.4375; the second gives a width of 525 and bands of (900 -
// 525) / 2 = 187.5 on each side.
TEST(ZuGame, AStageKeptThroughAResizeIsShownWholeAndCentred) {
    struct Case {
        double stageH, w, h;
        Rectangle viewport;
    } cases[] = {
        {1600, 400, 900, {0, 50 + 400.0 / 3, 400, 1600.0 / 3}},  // bands above and below
        {1600, 900, 700, {187.5, 0, 525, 700}},                  // bands left and right
        {2700, 900, 700, {450 - 1400.0 / 9, 0, 2800.0 / 9, 700}},
        {1600, 600, 800, {0, 0, 600, 800}},
    };
    for (const auto& c : cases) {
        const Rectangle v = ZuGame::fitViewport(1200, c.stageH, c.w, c.h);
        EXPECT_DOUBLE_EQ(v.x, c.viewport.x) << c.stageH << " in " << c.w << "x" << c.h;
        EXPECT_DOUBLE_EQ(v.y, c.viewport.y) << c.stageH << " in " << c.w << "x" << c.h;
        EXPECT_DOUBLE_EQ(v.width, c.viewport.width) << c.stageH << " in " << c.w << "x" << c.h;
        EXPECT_DOUBLE_EQ(v.height, c.viewport.height) << c.stageH << " in " << c.w << "x" << c.h;
    }
}

// The result is 0 for equal, 1 when the local version is ahead and 2 when the remote one is. Parts
// compare as numbers, so 1.4 is older than 1.34 because 4 < 34. A part the local version lacks is
// ignored, which makes 1.34.1 equal to 1.34. Text that is not a number gives 1, the same answer as
// an older remote version.
TEST(ZuGame, VersionComparisonComparesOnlyTheLocalParts) {
    struct Case {
        const char* local;
        const char* remote;
        int result;
    } cases[] = {
        {"1.34", "1.34", 0}, {"1.34", "1.35", 2}, {"1.34", "2.0", 2},
        {"1.34", "1.33", 1}, {"1.34", "1.4", 1},  {"1.34", "1.34.1", 0},
        {"1.34", "abc", 1},  {"1.34", "1.x", 1},  {"1.34", "", 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ZuGame::compareVersions(c.local, c.remote), c.result)
            << c.local << " vs " << c.remote;
}

TEST(ZuGame, UncaughtErrorStackIsCutIntoPiecesOf100) {
    struct Case {
        size_t length;
        std::vector<size_t> pieces;
    } cases[] = {{250, {100, 100, 50}}, {200, {100, 100}}, {0, {}}, {1, {1}}};
    for (const auto& c : cases) {
        auto p = ZuGame::uncaughtErrorParams("boom", std::string(c.length, 's'));
        EXPECT_EQ(p->get("message").asString(), "boom");
        // The size counts the message plus the pieces, so an extra empty piece would show up: 200
        // characters must give two pieces and not a third, and an empty stack gives the message
        // alone.
        EXPECT_EQ(p->size(), 1 + c.pieces.size()) << c.length;
        for (size_t i = 0; i < c.pieces.size(); ++i)
            EXPECT_EQ(p->get("stackTrace_" + std::to_string(i)).asString().size(), c.pieces[i]);
    }
}

namespace {

namespace fs = std::filesystem;

// Analytics that keeps the name and parameters of every event, as JSON.
class RecordingAnalytics : public AnalyticsSdk {
  public:
    void logEvent(const std::string& name, const Record& params) override {
        // An event is stored as its name, one space and the JSON of its parameters, the form the
        // expected strings in the tests are written in.
        events.push_back(name + " " + stringifyJson(std::make_shared<Record>(params)));
    }
    void setUserId(const std::string&) override {}
    void setUserProperty(const std::string&, const std::string&) override {}
    // The events with that name, in order.
    std::vector<std::string> named(const std::string& name) const {
        std::vector<std::string> out;
        // The space after the name makes the match exact: asking for uncaughtError does not also
        // return uncaughtErrorEvent. Searching back from position 0 can only match at the start of
        // the string.
        for (const auto& e : events)
            if (e.rfind(name + " ", 0) == 0) out.push_back(e);
        return out;
    }
    std::vector<std::string> events;
};

// The shell started on a headless application: an application directory
// with the splash picture and a few small data files, a private storage
// directory, offline services whose remote configuration brings `remote`,
// a fake wall clock and a captured log.
class ShellTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id and test name keep test processes that run at the same time out of each
        // other's directories. Removing the directory first clears what an interrupted run with
        // the same id may have left.
        root_ = fs::temp_directory_path() /
                ("zu_shell_" + std::to_string(::getpid()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        fs::create_directories(root_ / "app/assets/games/domino/data");
        fs::create_directories(root_ / "storage");
        fs::copy_file(fs::path(ZU_BUILD_DIR) / "assets/splash.jpg",
                      root_ / "app/assets/splash.jpg");
        // The progress test counts on these eight files: at four a frame, loading spans more than
        // one frame and the bar can be seen part full.
        for (int i = 0; i < 8; ++i)
            std::ofstream(root_ / ("app/assets/games/domino/data/d" + std::to_string(i) + ".json"))
                << "{\"n\":" << i << "}";
        // Must be read before the default root is replaced. Calling SetUp twice without a TearDown
        // between would save the test's own directory as the root to restore.
        previousRoot_ = AssetStore::defaultRoot();
        AssetStore::setDefaultRoot((root_ / "app").string());
        Storage::setDirectory((root_ / "storage").string());
        resetSingletons();
        ZuGame::tournamentsLocked = false;
        ZuGame::remoteVersion = ZuGame::localVersion;
        NativeAlert::clearHistory();
        ZuGame::storeUrl = STORE_URL;
    }

    void TearDown() override {
        // The shell goes first, while the directories and services it was started with are still
        // in place. stopShell also copes with a test that has already dropped its game, or that
        // never called start.
        zu::test::stopShell(app, game);
        resetSingletons();
        Backends::install(Backends::offline(Settings()));
        NativeAlert::setScriptedAnswer(std::nullopt);
        NativeAlert::clearHistory();
        ZuGame::storeUrl.clear();
        ZuGame::tournamentsLocked = false;
        ZuGame::remoteVersion = ZuGame::localVersion;
        ZuGame::gameH = 1600;
        AssetStore::setDefaultRoot(previousRoot_);
        fs::remove_all(root_);
    }

    static void resetSingletons() { zu::test::resetGameSingletons(); }

    // Starts the shell; the remote configuration brings `remote` as the
    // version (none: the fetch fails).
    void start(std::optional<std::string> remote, int width = 600, int height = 800) {
        Backends backends = Backends::offline(Settings());
        backends.analytics = analytics;
        auto config =
            std::make_shared<OfflineRemoteConfig>(remote ? rec({{"version", *remote}}) : nullptr);
        // An absent version makes the fetch itself fail, which is a different case from a fetch
        // that brings an unreadable version.
        config->failFetch = !remote;
        backends.remoteConfig = config;
        // The services have to be installed before the shell starts, because app_open is recorded
        // during the start and a later install would miss it.
        Backends::install(backends);
        zu::test::startShell(app, game, width, height);
    }

    // Steps frames (each 1/60 s on the wall clock too) until `done` or a cap.
    bool frames(
        int cap, const std::function<bool()>& done = [] { return false; }) {
        // The wall clock moves before each step, so delays measured on it pass at the pace of the
        // frames: 6 frames are 100 ms. With the default condition the whole cap is run and the
        // result is false.
        return zu::test::stepFrames(*app, cap, done, [this] { clock->advance(1000.0 / 60); });
    }
    bool rootStarted() const { return log.contains("Loading scene: 'gameSelect'"); }

    // The clock is declared before scopedClock, which is initialised from it; members are built in
    // the order of declaration.
    std::shared_ptr<FakeWallClock> clock = std::make_shared<FakeWallClock>();
    ScopedWallClock scopedClock{clock};
    LogCapture log;
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    static constexpr const char* STORE_URL = "https://store.example/app";
    bool storeOpened() const { return log.contains(std::string("Open URL: ") + STORE_URL); }
    std::unique_ptr<Application> app;
    // Declared after app because the game is built on a reference to it: members are destroyed in
    // reverse order, so the game goes first even if TearDown did not reset it.
    std::unique_ptr<ZuGame> game;

  private:
    fs::path root_;
    std::string previousRoot_;
};

}  // namespace

TEST_F(ShellTest, StartsWithAppOpenThenLoadsTheCommonAssetsBehindTheSplash) {
    start(ZuGame::localVersion);
    ASSERT_FALSE(analytics->events.empty());
    EXPECT_EQ(analytics->events.front(), R"(app_open {"game":"common"})");
    EXPECT_EQ(
        analytics->named("device_info"),
        std::vector<std::string>{R"(device_info {"texture_compression":"etc1","game":"common"})"});
    EXPECT_TRUE(log.contains("Using ETC texture compression: etc1"));
    EXPECT_TRUE(log.contains("Device dimensions: 600 x 800"));

    // The splash fills the stage width, centred; the bar sits at 70 %.
    ASSERT_TRUE(game->splash());
    ASSERT_TRUE(game->splashBar());
    EXPECT_DOUBLE_EQ(game->splash()->width(), 1200);
    EXPECT_DOUBLE_EQ(game->splash()->y(), (1600 - game->splash()->height()) / 2);
    EXPECT_DOUBLE_EQ(game->splashBar()->x(), (1200 - 175) / 2.0);
    EXPECT_DOUBLE_EQ(game->splashBar()->y(), 0.7 * 1600);

    // Eight files at four a frame: the bar shows the fraction on the way.
    std::vector<double> ratios;
    ASSERT_TRUE(frames(60, [&] {
        // The condition runs before each step and once more at the end, so it doubles as a
        // sampler. A missing bar is noted as -1, which the check for a value between 0 and 1
        // passes over.
        ratios.push_back(game->splashBar() ? game->splashBar()->ratio() : -1);
        return rootStarted();
    }));
    EXPECT_TRUE(std::any_of(ratios.begin(), ratios.end(), [](double r) { return r > 0 && r < 1; }));
    EXPECT_GT(log.indexOf("Loading scene: 'gameSelect'"), log.indexOf("Assets loaded"));
    ASSERT_TRUE(game->splashBar());
    EXPECT_EQ(game->splashBar()->ratio(), 1);

    // The splash and its bar leave the overlay 150 ms after the root started.
    auto splash = game->splash();
    auto bar = game->splashBar();
    frames(6);
    EXPECT_TRUE(bar->parent()) << "still shown 100 ms later";
    // With the 6 frames before, this makes 10 frames or about 167 ms, just past the 150 ms at
    // which the splash goes.
    frames(4);
    EXPECT_FALSE(game->splash());
    EXPECT_FALSE(game->splashBar());
    EXPECT_FALSE(splash->parent());
    EXPECT_FALSE(bar->parent());
}

TEST_F(ShellTest, AShellClosedBeforeItsSplashWentLeavesTheOverlayBareForTheNextOne) {
    auto overlay = NativeOverlay::instance();
    // Counted before the shell starts, since the overlay is shared and may already have children
    // of its own.
    const int before = overlay->numChildren();
    start(ZuGame::localVersion);
    ASSERT_TRUE(game->splash());
    EXPECT_EQ(game->splash()->parent(), overlay.get());
    frames(3);
    game.reset();
    // The overlay outlives the game; what the game put on it goes with it,
    // or the next game's stage would have it on top, over its buttons.
    EXPECT_EQ(overlay->numChildren(), before);
}

TEST_F(ShellTest, ANewerRemoteVersionLocksTournamentsAndOffersTheStore) {
    struct Case {
        std::optional<std::string> remote;
        bool locked;
        const char* line;
    } cases[] = {
        {"1.34", false, "Remote config version parsed: 1.34"},
        {std::nullopt, false, "Remote config parsing failed, setting to defaults"},
        {"1.33", false, "Remote config version parsed: 1.33"},
        {"1.4", false, "Remote config version parsed: 1.4"},
        {"1.35", true, "Remote config version parsed: 1.35"},
        {"2.0", true, "Remote config version parsed: 2.0"},
    };
    // The captured log belongs to the fixture object and lives on through TearDown and SetUp. The
    // cases that expect no store therefore come before the locked ones: once the store line is in
    // the log, storeOpened stays true.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.remote.value_or("failed fetch"));
        // Ends the state of the case before, or of the framework's own SetUp on the first pass.
        // The framework's TearDown closes the last case.
        TearDown();
        SetUp();
        // Set after TearDown, which clears the scripted answer. The number is the index of the
        // button: 0 is Update, 1 is Practice only.
        NativeAlert::setScriptedAnswer(0);  // "Update"
        start(c.remote);
        frames(10, [&] { return log.contains(c.line); });
        // The version line is only the sign that the configuration arrived; a few more frames let
        // the lock, the alert and its answer follow.
        frames(3);
        EXPECT_TRUE(log.contains(c.line));
        EXPECT_EQ(ZuGame::tournamentsLocked, c.locked);
        EXPECT_EQ(ZuGame::remoteVersion, c.remote.value_or("1.34"));
        ASSERT_EQ(NativeAlert::history().size(), c.locked ? 1u : 0u);
        EXPECT_EQ(storeOpened(), c.locked);
        if (!c.locked) continue;
        const auto& alert = NativeAlert::history()[0];
        EXPECT_EQ(alert.title, "Please update");
        EXPECT_EQ(alert.message,
                  "Your Larkspur version is out of date. To ensure fairness and equitable "
                  "competitions in tournaments, all players must participate using the latest "
                  "version.");
        EXPECT_EQ(alert.buttons, (std::vector<std::string>{"Update", "Practice only"}));
    }
}

// The shipped game takes its store page from the packaged settings, and the
// opener must take that address for "Update" to do anything.
TEST_F(ShellTest, UpdateOpensTheStorePageOfThePackagedSettings) {
    const fs::path packaged = fs::path(ZU_BUILD_DIR) / "assets/settings.json";
    std::ifstream in(packaged);
    const std::string url =
        parseJson(std::string(std::istreambuf_iterator<char>(in), {}))["storeUrl"].toString();
    // SetUp filled in the test's own address. Clearing it shows that the address checked below
    // came from readSettings.
    ZuGame::storeUrl.clear();
    ZuGame::readSettings(Settings::load(packaged.string()));
    ASSERT_EQ(ZuGame::storeUrl, url);

    NativeAlert::setScriptedAnswer(0);  // "Update"
    start("1.35");
    frames(10);
    EXPECT_TRUE(log.contains("Open URL: " + url));
    EXPECT_FALSE(log.contains("Not opening a URL of that kind"));
}

TEST_F(ShellTest, PracticeOnlyLeavesTheStoreClosed) {
    NativeAlert::setScriptedAnswer(1);
    start("1.35");
    frames(10);
    EXPECT_TRUE(ZuGame::tournamentsLocked);
    EXPECT_EQ(NativeAlert::history().size(), 1u);
    EXPECT_FALSE(storeOpened());
}

TEST_F(ShellTest, ResizesFollowTheScreenAndMoveTheSplash) {
    start(ZuGame::localVersion);
    // The stage becomes 2133.33 high. The bar now sits at 80 % of that height, about 1706.67,
    // where the 1600 high stage had it at 70 %, which is 1120.
    game->resize(1080, 1920);
    EXPECT_EQ(ZuGame::gameH, 2133);
    EXPECT_DOUBLE_EQ(app->stage()->stageHeight(), 1200.0 * 1920 / 1080);
    EXPECT_DOUBLE_EQ(game->splashBar()->y(), 0.8 * 1200.0 * 1920 / 1080);
    EXPECT_DOUBLE_EQ(game->splash()->y(), (1200.0 * 1920 / 1080 - game->splash()->height()) / 2);
    EXPECT_TRUE(log.contains("Resize stage:1200 x 2133.33"));
    // Views not yet on the stage are laid out against the same size.
    EXPECT_DOUBLE_EQ(AlignUtils::stageHeight(), 1200.0 * 1920 / 1080);

    // A minimised window has no size; the stage and gameH keep their shape.
    game->resize(0, 0);
    EXPECT_EQ(ZuGame::gameH, 2133);
    EXPECT_DOUBLE_EQ(app->stage()->stageHeight(), 1200.0 * 1920 / 1080);

    game->resize(1600, 1600);
    EXPECT_EQ(ZuGame::gameH, 1600);
    EXPECT_EQ(app->stage()->stageHeight(), 1600);
    EXPECT_EQ(AlignUtils::stageHeight(), 1600);
    EXPECT_EQ(app->viewport().x, 200);
    EXPECT_EQ(app->viewport().width, 1200);
    EXPECT_TRUE(log.contains("Resize viewport:1200 x 1600"));
}

TEST_F(ShellTest, LosingFocusPausesTheMusicAndTheFrameLoopUntilItComesBack) {
    start(ZuGame::localVersion);
    MusicEngine::resetInstance();
    auto music = MusicEngine::getInstance();
    std::vector<std::shared_ptr<zu::test::FakeChannel>> started;
    music->addExistingMusic("menu", std::make_shared<zu::test::FakeTrack>("menu", started));
    music->play("menu");
    ASSERT_EQ(started.size(), 1u);
    // Sets the playing position by hand, as no real sound moves it; the channel opened on return
    // must start from this value.
    started[0]->position = 1234;

    NativeStage::instance().setActive(false);
    EXPECT_FALSE(app->isRunning());
    EXPECT_TRUE(started[0]->stopped);
    EXPECT_EQ(started.size(), 1u);

    // Coming back opens a second channel rather than reviving the first, so the list grows to two
    // and the old channel stays stopped.
    NativeStage::instance().setActive(true);
    EXPECT_TRUE(app->isRunning());
    ASSERT_EQ(started.size(), 2u);
    EXPECT_EQ(started[1]->track, "menu");
    EXPECT_EQ(started[1]->startMs, 1234) << "the music goes on where it stopped";
    EXPECT_FALSE(started[1]->stopped);
    // The fake track adds its channels to the local vector, so the singleton must not keep it
    // after the test ends.
    MusicEngine::resetInstance();
}

// Whatever escapes a frame is reported by its kind, the debug log is
// written out, and the device details follow; the game keeps running.
TEST_F(ShellTest, UncaughtValuesAreReportedByTheirKind) {
    struct Case {
        const char* what;
        std::function<void()> thrower;
        std::string event;  // the report, as RecordingAnalytics keeps it
        const char* line;
        const char* errorText;
    };
    Event ioError("ioError", false, rec({{"errorID", 2032}}));
    const Case cases[] = {
        {"an error", [] { throw std::runtime_error("boom"); },
         R"(uncaughtError {"message":"boom","game":"common"})", "Uncaught error: boom", "boom"},
        {"an error event", [&] { throw ioError; },
         R"(uncaughtErrorEvent {"type":"ioError","id":2032,"game":"common"})",
         "Uncaught errorEvent: ioError, 2032 phase 0", "ioError, id: 2032"},
        {"anything else", [] { throw 42; }, R"(uncaughtErrorUnknown {"game":"common"})",
         "Unknown uncaught error", "unknown"},
    };
    start(ZuGame::localVersion);
    // Waits until loading is over, so that events of the start-up cannot land in front of the
    // report, which is expected at index 0.
    ASSERT_TRUE(frames(60, [&] { return rootStarted(); }));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        analytics->events.clear();
        log.clear();
        bool thrown = false;
        auto id = app->addFrameCallback([&](double) {
            if (thrown) return;
            // Set before the throw, because nothing after it runs. Otherwise the callback would
            // throw again on each of the three frames and errorDeviceDetails would be recorded
            // more than once.
            thrown = true;
            c.thrower();
        });
        frames(3);
        // The callback refers to thrown and c, which end with this pass of the loop, so it must be
        // removed before then.
        app->removeFrameCallback(id);
        EXPECT_TRUE(log.contains(c.line));
        ASSERT_GE(analytics->events.size(), 2u);
        EXPECT_EQ(analytics->events[0], c.event);
        EXPECT_EQ(analytics->named("errorDeviceDetails").size(), 1u);
        EXPECT_NE(analytics->named("errorDeviceDetails")[0].find(std::string("\"error\":\"") +
                                                                 c.errorText + "\""),
                  std::string::npos);
        EXPECT_TRUE(app->isRunning());
    }
}

// The hub's start-up and scene switches, headless, as the game runs them:
// the shell, the 13 common folders, the fonts, the root and the scenes; and
// the memory a tournament round of each game holds once its countdown is
// over.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "base/core/Storage.h"
#include "base/message/GameEvent.h"
#include "base/time/TaskQueue.h"
#include "base/time/Timers.h"
#include "base/time/Tweener.h"
#include "game/app/MyGameSprite.h"
#include "game/app/ZuGame.h"
#include "game/domino/DominoGameObject.h"
#include "game/domino/DominoSceneObject.h"
#include "game/round/UICountdown.h"
#include "model/core/MyPlayer.h"
#include "model/domino/DominoGame.h"
#include "platform/render/Texture.h"
#include "platform/runtime/AssetStore.h"
#include "platform/runtime/FontGenerator.h"
#include "platform/runtime/Runtime.h"
#include "platform/sdl/Application.h"
#include "services/sdk/Backends.h"
#include "services/sdk/Settings.h"
#include "services/wrappers/ZuFirebaseLinks.h"
#include "support/model/GameSingletons.h"

using namespace zu;
namespace fs = std::filesystem;

namespace {

// The build folder, where the asset tree is: the benchmark runs from bench/.
std::string buildDir() {
    return fs::canonical("/proc/self/exe").parent_path().parent_path().string();
}

double residentMB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * double(sysconf(_SC_PAGESIZE)) / (1024 * 1024);
}

// One run of the game from nothing to the hub, and what it takes down.
struct Game {
    fs::path storage = fs::temp_directory_path() / ("zu_hub_bench_" + std::to_string(::getpid()));
    std::unique_ptr<Application> app;
    std::unique_ptr<ZuGame> game;
    int frames = 0;

    Game() {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        fs::remove_all(storage);
        fs::create_directories(storage);
        Storage::setDirectory(storage.string());
        AssetStore::setDefaultRoot(buildDir());
        Settings::setCurrent(Settings());
        Backends::install(Backends::offline(Settings()));
        const std::string fonts = buildDir() + "/assets/fonts/";
        FontGenerator::registerFamily(ZuGame::FONT_FAMILY_NORMAL, fonts + "OpenSans-Light.ttf");
        FontGenerator::registerFamily(ZuGame::FONT_FAMILY_BOLD, fonts + "OpenSans-Bold.ttf");
        AppOptions options;
        options.headless = true;
        app = std::make_unique<Application>(options);
        app->init();
        Runtime::install(*app);
        game = std::make_unique<ZuGame>(*app);
    }
    ~Game() {
        game.reset();
        Runtime::uninstall();
        app.reset();
        Timers::clearAll();
        Tweener::killAll();
        TaskQueue::main().clear();
        ZuFirebaseLinks::destroyInstance();
        zu::test::resetGameSingletons();
        fs::remove_all(storage);
    }
    void step() {
        app->step(Application::FIXED_STEP);
        ++frames;
    }
    // Frames until the scene of the key is on the stage.
    bool until(const std::string& key, int cap = 2000) {
        for (int i = 0; i < cap; ++i) {
            auto root = game->root();
            if (root && root->sceneKey() == key && root->scene() && root->scene()->stage())
                return true;
            step();
        }
        return false;
    }
    // The scene's white cover lifts after its fade-in: only then do taps
    // reach the buttons.
    void untilInteractive() {
        for (int i = 0; i < 62; ++i) step();
    }
    bool load(const std::string& key, int variant = 0) {
        GameEvent load(GameEvent::LOAD_SCENE, rec({{"name", key}, {"assetVariants", variant}}));
        game->root()->dispatchEvent(load);
        return until(key);
    }
    bool countdownShown() const {
        auto scene = game->root()->scene();
        for (int i = 0; scene && i < scene->overlayManager->numChildren(); ++i)
            if (std::dynamic_pointer_cast<UICountdown>(
                    scene->overlayManager->getChildAt(i)->shared_from_this()))
                return true;
        return false;
    }
    // Frames until a tournament round's countdown has come and gone, then
    // the popups a round opens with are closed.
    bool untilPlay() {
        int i = 0;
        while (i < 1800 && !countdownShown()) ++i, step();
        while (i < 1800 && countdownShown()) ++i, step();
        if (i >= 1800) return false;
        for (int n = 0; n < 5; ++n) {
            for (int k = 0; k < 90; ++k) step();
            auto active = game->root()->scene()->popupManager->activePopup();
            if (!active) break;
            active->hide();
        }
        return true;
    }
};

// Arg: 1 drops the decoded pixels of file art once uploaded (the game's
// way), 0 keeps them all.
void BM_ColdStartToInteractiveHub(benchmark::State& state) {
    Texture::setDropPixelsAfterUpload(state.range(0) != 0);
    double rss = 0;
    for (auto _ : state) {
        Game g;
        if (!g.until("gameSelect")) state.SkipWithError("the hub never came");
        g.untilInteractive();
        state.PauseTiming();
        rss = residentMB();
        malloc_trim(0);
        state.counters["rss_trimmed_MB"] = residentMB();
        state.counters["frames"] = g.frames;
        state.ResumeTiming();
    }
    state.counters["rss_MB"] = rss;
    Texture::setDropPixelsAfterUpload(true);
}
BENCHMARK(BM_ColdStartToInteractiveHub)
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// From the request to the new scene on the stage: the old scene's fade and
// disposal, the save, the new view and model, its assets and first frame.
void BM_SceneSwitchHubToMenuAndBack(benchmark::State& state) {
    Game g;
    if (!g.until("gameSelect")) state.SkipWithError("the hub never came");
    g.untilInteractive();
    const char* keys[] = {"towerMenu", "gameSelect"};
    int n = 0;
    for (auto _ : state) {
        const std::string key = keys[n++ % 2];
        GameEvent load(GameEvent::LOAD_SCENE, rec({{"name", key}, {"assetVariants", 0}}));
        g.game->root()->dispatchEvent(load);
        if (!g.until(key)) state.SkipWithError("the scene never came");
        state.PauseTiming();
        g.untilInteractive();
        state.ResumeTiming();
    }
    state.counters["rss_MB"] = residentMB();
}
BENCHMARK(BM_SceneSwitchHubToMenuAndBack)->Unit(benchmark::kMillisecond)->Iterations(10);

// Resident memory in a tournament round, after the countdown, measured as at
// the hub: from a cold start, through the game's menu. Arg: 0 the domino
// puzzle (its ten-layer board), 1 the stack tower, 2 the hidden-object
// search, 3 the lumberjack game.
void BM_ResidentInTournamentRound(benchmark::State& state) {
    struct Round {
        const char* menu;
        const char* game;
        int variant;
    };
    static const Round rounds[] = {{"dominoMenu", "dominoGame", 0},
                                   {"towerMenu", "towerGame", 0},
                                   {"HOMenu", "HOGame", 3},
                                   {"lumberjackMenu", "lumberjackGame", 0}};
    const Round& round = rounds[state.range(0)];
    double rss = 0;
    for (auto _ : state) {
        Game g;
        if (!g.until("gameSelect") || !g.load(round.menu)) {
            state.SkipWithError("the menu never came");
            break;
        }
        g.untilInteractive();
        MyPlayer::getInstance()->setSelectedWorld(1);
        if (!g.load(round.game, round.variant) || !g.untilPlay()) {
            state.SkipWithError("the round never began");
            break;
        }
        state.PauseTiming();
        if (auto domino = std::dynamic_pointer_cast<DominoSceneObject>(g.game->root()->scene()))
            state.counters["layers"] = double(domino->domino()->game()->layers().size());
        rss = residentMB();
        malloc_trim(0);
        state.counters["rss_trimmed_MB"] = residentMB();
        state.ResumeTiming();
    }
    state.counters["rss_MB"] = rss;
}
// Memory moves by well under 1 % from run to run, and a domino round takes
// tens of seconds headless: one run each, whatever the repetitions asked for.
BENCHMARK(BM_ResidentInTournamentRound)
    ->DenseRange(0, 3)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(1);

}  // namespace

BENCHMARK_MAIN();

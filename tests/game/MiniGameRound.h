#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/core/Storage.h"
#include "base/message/GameEvent.h"
#include "base/time/Timers.h"
#include "base/time/Tweener.h"
#include "game/app/MyGameSprite.h"
#include "game/hub/GameMenuSceneObject.h"
#include "game/round/GameSceneObject.h"
#include "game/round/ResultOverlay.h"
#include "game/round/UIPopup_AddTime.h"
#include "model/core/MyPlayer.h"
#include "model/core/Quests.h"
#include "model/database/GameDatabase.h"
#include "platform/runtime/FontGenerator.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SoundManager.h"
#include "platform/sdl/Application.h"
#include "services/sdk/AnalyticsSdk.h"
#include "services/sdk/Backends.h"
#include "services/sdk/OfflineBackends.h"
#include "services/sdk/Settings.h"
#include "services/wrappers/ZuFirebaseAnalytics.h"
#include "services/wrappers/ZuFirebaseAuth.h"
#include "services/wrappers/ZuGameServices.h"
#include "services/wrappers/ZuPushNotifications.h"
#include "support/view/SceneFonts.h"
#include "support/view/SceneHarness.h"
#include "support/view/TouchDriver.h"

namespace zu::test {

// Analytics that keeps every event, its name and its parameters.
class CountingAnalytics : public AnalyticsSdk {
  public:
    void logEvent(const std::string& name, const Record& params) override {
        events.push_back(name);
        this->params.push_back(params);
    }
    void setUserId(const std::string&) override {}
    void setUserProperty(const std::string&, const std::string&) override {}
    int count(const std::string& name) const {
        int n = 0;
        for (const auto& e : events) n += e == name;
        return n;
    }
    // The parameters of the last event of the name; none when there was none.
    std::optional<Record> last(const std::string& name) const {
        for (size_t i = events.size(); i-- > 0;)
            if (events[i] == name) return params[i];
        return std::nullopt;
    }
    std::vector<std::string> events;
    std::vector<Record> params;
};

// The game's root started on a stage over offline services and the common
// art, with fingers on the stage: a game is entered from its menu by
// tapping "Practice" or "Tournament", as the player does. With a window the
// stage is a headless application's, whose frames render and can be saved
// as PNGs into build/tests/out/; without one the frames only run.
class MiniGameRound : public ::testing::Test {
  protected:
    static constexpr double STEP = 1.0 / 60;
    static constexpr int PRACTICE = 0;
    static constexpr int TOURNAMENT = 1;

    // `common` replaces the common folders below (ZuGame::commonFolders for
    // every screen the game has).
    explicit MiniGameRound(bool window = false, std::vector<std::string> common = {})
        : window_(window), common_(std::move(common)) {
        if (common_.empty()) common_.assign(std::begin(COMMON), std::end(COMMON));
    }

    void SetUp() override {
        // A parameterised test's name holds a slash.
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '_');
        storage_ = std::filesystem::temp_directory_path() /
                   ("zu_minigame_" + std::to_string(::getpid()) + "_" + name);
        std::filesystem::remove_all(storage_);
        std::filesystem::create_directories(storage_);
        Storage::setDirectory(storage_.string());
        Backends backends = Backends::offline(Settings());
        backends.analytics = analytics;
        Backends::install(backends);
        reset();
        if (window_) {
            AppOptions options;
            options.headless = true;
            options.windowWidth = 600;
            options.windowHeight = 800;
            app_.emplace(options);
            ASSERT_TRUE(app_->init());
            Runtime::install(*app_);
            stage_ = app_->stage();
            // The families the shell registers; the root renders its fonts
            // from them when it starts.
            std::string dir = std::string(ZU_BUILD_DIR) + "/assets/fonts/";
            FontGenerator::registerFamily(GameSprite::FONT_FAMILY_NORMAL,
                                          dir + "OpenSans-Light.ttf");
            FontGenerator::registerFamily(GameSprite::FONT_FAMILY_BOLD, dir + "OpenSans-Bold.ttf");
        } else {
            fonts_.emplace();
            stage_ = harness_.stage.stage;
        }
        fingers_.emplace(stage_);
        auto common = AssetStore::create();
        for (const auto& folder : common_) common->enqueue(folder);
        bool loaded = false;
        common->loadQueue([&](double ratio) { loaded = ratio >= 1; });
        for (int i = 0; i < 600 && !loaded; ++i) frame();
        root = MyGameSprite::create();
        stage_->addChild(root);
        root->start(common);
        ASSERT_TRUE(waitForScene("gameSelect"));
    }
    void TearDown() override {
        if (root) root->dispose();
        root.reset();
        frame();
        if (app_) {
            Runtime::uninstall();
            // No later test in the process renders the families' fonts over its own.
            FontGenerator::registerFamily(GameSprite::FONT_FAMILY_NORMAL, "");
            FontGenerator::registerFamily(GameSprite::FONT_FAMILY_BOLD, "");
        }
        Tweener::killAll();
        Timers::clearAll();
        reset();
        Backends::install(Backends::offline(Settings()));
        std::filesystem::remove_all(storage_);
    }
    static void reset() {
        ZuFirebaseAnalytics::destroyInstance();
        ZuFirebaseAuth::destroyInstance();
        ZuGameServices::destroyInstance();
        ZuPushNotifications::destroyInstance();
        Quests::resetInstance();
        MyPlayer::destroyInstance();
        GameDatabase::resetInstance();
    }

    // Without draw, a window's frame runs but is not drawn.
    void frame(bool draw = true) {
        fingers_->advance(STEP);
        if (app_) {
            // The harness's wall clock is the one in force; it moves with the
            // frames here too, for the timers of the buttons.
            harness_.clock->advance(STEP * 1000);
            app_->step(STEP, draw);
        } else {
            harness_.frame(STEP);
        }
    }
    void run(double seconds) {
        for (long i = std::lround(seconds / STEP); i > 0; --i) frame();
    }
    // Frames until the condition holds, for at most the seconds given.
    bool until(const std::function<bool()>& done, double seconds = 10) {
        for (long i = std::lround(seconds / STEP); i > 0 && !done(); --i) frame();
        return done();
    }
    bool waitForScene(const std::string& key) {
        return until(
            [&] { return root->scene() && root->scene()->stage() && root->sceneKey() == key; });
    }

    // Opens the game's menu and taps the button of the mode.
    template <class Scene>
    std::shared_ptr<Scene> enterFromMenu(const std::string& menu, const std::string& game,
                                         int mode) {
        GameEvent load(GameEvent::LOAD_SCENE, rec({{"name", menu}, {"assetVariants", 0}}));
        root->dispatchEvent(load);
        EXPECT_TRUE(waitForScene(menu));
        auto menuScene = std::dynamic_pointer_cast<GameMenuSceneObject>(root->scene());
        if (!menuScene) return nullptr;
        run(1.5);  // the buttons slide in
        tap(mode == TOURNAMENT ? *menuScene->_buttonTournament : *menuScene->_buttonPractise);
        EXPECT_TRUE(waitForScene(game));
        EXPECT_EQ(MyPlayer::getInstance()->selectedWorld(), mode);
        return std::dynamic_pointer_cast<Scene>(root->scene());
    }

    // A finger down and up again at a point of the stage.
    void tapAt(double x, double y) {
        fingers_->press(x, y);
        frame();
        fingers_->release(x, y);
    }
    void tap(DisplayObject& object) {
        Rectangle b = object.getBounds(nullptr);
        tapAt(b.x + b.width / 2, b.y + b.height / 2);
        run(0.2);
    }

    template <class T>
    static std::shared_ptr<T> shownIn(const PopupManagerObjectPtr& queue) {
        for (int i = 0; i < queue->numChildren(); ++i)
            if (auto item = queue->getChildAt(i)->sharedAs<T>(); item && item->visible())
                return item;
        return nullptr;
    }
    std::shared_ptr<ResultOverlay> result() const {
        auto scene = root->scene();
        return scene ? shownIn<ResultOverlay>(scene->overlayManager) : nullptr;
    }
    std::shared_ptr<UIPopup_AddTime> offer() const {
        auto scene = root->scene();
        return scene ? shownIn<UIPopup_AddTime>(scene->popupManager) : nullptr;
    }
    // Declines more time, as the player does, and waits for the result.
    bool declineAndWaitForResult() {
        if (!until([&] { return offer() != nullptr; })) return false;
        run(1.5);  // the panel drops in
        tap(*offer()->denyButton());
        return until([&] { return result() != nullptr; });
    }

    bool save(const std::string& name) {
        if (!app_) return false;
        auto out = std::filesystem::path(ZU_BUILD_DIR) / "tests" / "out";
        std::filesystem::create_directories(out);
        return app_->saveScreenshot((out / name).string());
    }
    double coins() const { return MyPlayer::getInstance()->coins(); }
    TouchDriver& fingers() { return *fingers_; }
    const std::shared_ptr<Stage>& stage() const { return stage_; }
    const std::filesystem::path& storage() const { return storage_; }

    std::shared_ptr<CountingAnalytics> analytics = std::make_shared<CountingAnalytics>();
    std::shared_ptr<MyGameSprite> root;

  private:
    static constexpr const char* COMMON[] = {"assets/menu/bg",
                                             "assets/menu/etc1",
                                             "assets/common/effects",
                                             "assets/common/audio",
                                             "assets/common/ui/core/etc1",
                                             "assets/common/ui/core_icons/etc1",
                                             "assets/games/domino/ui/game/etc1",
                                             "assets/games/domino/game/etc1"};

    bool window_;
    std::vector<std::string> common_;
    std::filesystem::path storage_;
    SceneHarness harness_;
    std::optional<Application> app_;
    std::optional<SceneFonts> fonts_;
    std::shared_ptr<Stage> stage_;
    std::optional<TouchDriver> fingers_;
};

}  // namespace zu::test

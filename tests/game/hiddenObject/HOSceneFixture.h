#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "base/core/Storage.h"
#include "base/message/GameEvent.h"
#include "game/app/MyGameSprite.h"
#include "game/app/ZuGame.h"
#include "game/hiddenObject/HOSceneObject.h"
#include "game/hub/GameSelectSceneObject.h"
#include "game/hub/HOMenuSceneObject.h"
#include "model/core/Inventory.h"
#include "model/core/ItemsDatabase.h"
#include "model/core/MyPlayer.h"
#include "model/core/Quests.h"
#include "model/core/Tutorial.h"
#include "model/database/GameDatabase.h"
#include "platform/display/Stage.h"
#include "platform/runtime/FontGenerator.h"
#include "platform/runtime/Runtime.h"
#include "platform/sdl/Application.h"
#include "services/sdk/Backends.h"
#include "services/sdk/OfflineBackends.h"
#include "services/sdk/Settings.h"
#include "services/wrappers/Cheating.h"
#include "services/wrappers/ZuFirebaseAuth.h"
#include "services/wrappers/ZuGameServices.h"
#include "services/wrappers/ZuPushNotifications.h"
#include "support/base/LogCapture.h"
#include "support/view/SceneFonts.h"
#include "support/view/SceneHarness.h"

namespace zu::test {

// The game's root over the built asset tree with every common folder, on a
// stage with fingers, offline services and a private storage folder; the
// hidden-object search is entered from its menu as the player enters it,
// with its three rooms. The stage draws nothing unless the fixture is given
// a headless window to draw into (for screenshots).
class HOSceneFixture : public ::testing::Test {
  protected:
    static constexpr int ROOMS = 3;
    static constexpr const char* MENU = "HOMenu";
    static constexpr const char* GAME = "HOGame";

    void SetUp() override {
        storage_ = std::filesystem::temp_directory_path() /
                   ("zu_ho_" + std::to_string(::getpid()) + "_" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(storage_);
        std::filesystem::create_directories(storage_);
        Storage::setDirectory(storage_.string());
        Backends::install(Backends::offline(Settings()));
        reset();
        Cheating::reset();
        Cheating::forgetStart();
    }
    void TearDown() override {
        if (root) root->dispose();
        root.reset();
        if (app_) Runtime::uninstall();
        MyGameSprite::registerSceneClasses();
        reset();
        std::filesystem::remove_all(storage_);
    }
    static void reset() {
        ZuFirebaseAuth::destroyInstance();
        ZuGameServices::destroyInstance();
        ZuPushNotifications::destroyInstance();
        Quests::resetInstance();
        Inventory::resetInstance();
        Tutorial::resetInstance();
        ItemsDatabase::resetInstance();
        MyPlayer::destroyInstance();
        GameDatabase::resetInstance();
    }

    // Before start(): the root goes on the stage of a headless window, which
    // draws every frame, with the start-up fonts rendered.
    void useWindow() {
        AppOptions options;
        options.headless = true;
        options.windowWidth = 600;
        options.windowHeight = 800;
        app_ = std::make_unique<Application>(options);
        ASSERT_TRUE(app_->init());
        Runtime::install(*app_);
        appFingers_ = std::make_unique<TouchDriver>(app_->stage());
        const std::string fonts = std::string(ZU_BUILD_DIR) + "/assets/fonts/";
        FontGenerator::Options font;
        font.size = GameSprite::FONT_SIZE;
        EXPECT_TRUE(FontGenerator::generate(fonts + "OpenSans-Light.ttf", GameSprite::FONT_NORMAL,
                                            GameSprite::FONT_GLYPHS, font));
        EXPECT_TRUE(FontGenerator::generate(fonts + "OpenSans-Bold.ttf", GameSprite::FONT_BOLD,
                                            GameSprite::FONT_GLYPHS, font));
    }
    bool screenshot(const std::string& fileName) {
        std::filesystem::path out = std::filesystem::path(ZU_BUILD_DIR) / "tests" / "out";
        std::filesystem::create_directories(out);
        return app_ && app_->saveScreenshot((out / fileName).string());
    }

    void frame(double seconds = SceneHarness::STEP) {
        if (!app_) return harness.frame(seconds);
        harness.clock->advance(seconds * 1000);
        appFingers_->advance(seconds);
        app_->step(seconds);
    }
    void run(double seconds) {
        for (long i = std::lround(seconds / SceneHarness::STEP); i > 0; --i) frame();
    }

    // The root on the stage, showing the search's menu: entered from the
    // hub with a tap on the search's button.
    void start() {
        auto common = AssetStore::create();
        for (const std::string& folder : ZuGame::commonFolders("etc1")) common->enqueue(folder);
        bool loaded = false;
        common->loadQueue([&](double ratio) { loaded = ratio >= 1; });
        for (int i = 0; i < 6000 && !loaded; ++i) frame();
        ASSERT_TRUE(loaded);
        root = MyGameSprite::create();
        stage()->addChild(root);
        root->start(common);
        waitForScene("gameSelect");
        auto hub = std::dynamic_pointer_cast<GameSelectSceneObject>(root->scene());
        ASSERT_TRUE(hub);
        run(SceneObject::APPEAR_SECONDS);
        tapOn(*hub->_buttonHO);
        waitForScene(MENU);
        run(SceneObject::APPEAR_SECONDS);
    }
    // From the menu into the search with a tap on "Practice" or
    // "Tournament", until the room has faded in.
    void play(bool tournament) {
        auto menu = std::dynamic_pointer_cast<HOMenuSceneObject>(root->scene());
        ASSERT_TRUE(menu);
        tapOn(tournament ? *menu->_buttonTournament : *menu->_buttonPractise);
        waitForScene(GAME);
        EXPECT_EQ(MyPlayer::getInstance()->selectedWorld(), tournament ? 1 : 0);
        scene = std::dynamic_pointer_cast<HOSceneObject>(root->scene());
        ASSERT_TRUE(scene) << "the search's own screen";
        run(SceneObject::FADE_IN_SECONDS + 0.1);
    }
    void waitForScene(const std::string& key) {
        auto shown = [&] {
            return root->scene() && root->scene()->stage() &&
                   (key.empty() || root->sceneKey() == key);
        };
        for (int i = 0; i < 1200 && !shown(); ++i) frame();
        ASSERT_TRUE(shown()) << key;
    }

    const std::shared_ptr<Stage>& stage() { return app_ ? app_->stage() : harness.stage.stage; }
    TouchDriver& fingers() { return app_ ? *appFingers_ : harness.stage.fingers; }

    // A stage point where a finger lands on the object itself (or inside
    // it) and not on anything above it; none when it is all covered.
    std::optional<Point> pointOn(DisplayObject& object) {
        const Rectangle b = object.getBounds(stage().get());
        for (int row = 1; row < 8; ++row)
            for (int col = 1; col < 8; ++col) {
                Point p{b.x + b.width * col / 8, b.y + b.height * row / 8};
                if (hits(p, object)) return p;
            }
        return std::nullopt;
    }
    bool hits(Point p, const DisplayObject& object) {
        for (DisplayObject* hit = stage()->hitTest(p); hit; hit = hit->parent())
            if (hit == &object) return true;
        return false;
    }
    // A point of the given stage area where a finger lands on the room's
    // picture itself, through anything that takes no touches.
    std::optional<Point> pictureIn(const Rectangle& area) {
        for (int row = 1; row < 16; ++row)
            for (int col = 1; col < 16; ++col) {
                Point p{area.x + area.width * col / 16, area.y + area.height * row / 16};
                DisplayObject* hit = stage()->hitTest(p);
                if (hit &&
                    (hit == scene->bg.get() || hit->parent() == scene->bg->baseContainer().get()))
                    return p;
            }
        return std::nullopt;
    }
    // A point of the bare picture, below the top bar.
    Point backgroundPoint() {
        auto p = pictureIn({0, 300, 1200, 1000});
        EXPECT_TRUE(p) << "no bare background";
        return p.value_or(Point{0, 0});
    }

    void tapOn(DisplayObject& object) {
        auto p = pointOn(object);
        ASSERT_TRUE(p) << "nothing covers it";
        tapAt(*p);
    }
    // A press and a release at one point, a frame apart, as a finger taps.
    void tapAt(Point p) {
        fingers().press(p.x, p.y);
        frame();
        fingers().release(p.x, p.y);
        frame();
    }
    HOItemObjectPtr roomView(const std::string& itemId) const {
        for (const auto& view : scene->itemObjects)
            if (view->item()->itemId == itemId) return view;
        return nullptr;
    }
    // Taps the first listed item still to find where it shows in the room;
    // false when none is left or it cannot be reached.
    bool findNext() {
        if (scene->findItemObjects.empty()) return false;
        auto view = roomView(scene->findItemObjects.front()->item()->itemId);
        if (!view) return false;
        auto p = pointOn(*view);
        if (!p) return false;
        tapAt(*p);
        return true;
    }

    static double score() { return MyPlayer::getInstance()->coins(); }
    static int collected() {
        int n = 0;
        for (int val = 0; val < 64; ++val) n += Inventory::getInstance()->getItemCount(val);
        return n;
    }

    std::filesystem::path storage_;
    LogCapture log;
    SceneFonts fonts;
    SceneHarness harness;
    std::shared_ptr<MyGameSprite> root;
    std::shared_ptr<HOSceneObject> scene;

  private:
    std::unique_ptr<Application> app_;
    std::unique_ptr<TouchDriver> appFingers_;
};

}  // namespace zu::test

/*
 * Plays a round in a headless application window and saves a picture of each screen under the
 * build directory. The application's own stage is driven in steps of a sixtieth of a second, so
 * the waits in the tests are game time and decide which moment is caught. Setting up replaces
 * process-wide state such as the runtime, the asset root and the backends, and tearing down puts
 * back or clears it for the tests that follow.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "game/round/RoundFixture.h"
#include "platform/sdl/Application.h"
#include "support/view/PictureCheck.h"
#include "support/view/StartFonts.h"

using namespace zu;
using namespace zu::test;

namespace {

// The characters asked of the generated fonts. "SCORE: 1,235" alone draws on capitals, digits, the
// colon, the comma and the space that ends this string.
constexpr const char* GLYPHS =
    "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz.,!?:-+'/()&; ";

// The round's screens in a headless window, for looking at: the countdown,
// the top bar with its timer, the extension offer and the result.
class RoundScreenshotTest : public ::testing::Test {
  protected:
    void SetUp() override {
        options.headless = true;
        options.windowWidth = 600;
        options.windowHeight = 800;
        app = std::make_unique<Application>(options);
        ASSERT_TRUE(app->init());
        Runtime::install(*app);
        ASSERT_TRUE(generateStartFonts(GLYPHS));
        // Read before it is changed, so that TearDown() can restore it.
        previousRoot = AssetStore::defaultRoot();
        AssetStore::setDefaultRoot(ZU_BUILD_DIR);
        SceneRuntime runtime;
        runtime.createStore = [] { return SceneAssetStore::create(AssetStore::create()); };
        Scene::setRuntime(runtime);
        previousParticles = SceneObject::appParticles();
        SceneObject::setAppParticles(nullptr);
        Backends backends = Backends::offline(Settings());
        backends.ads = ads;
        Backends::install(backends);
        ZuFirebaseAnalytics::destroyInstance();
    }
    void TearDown() override {
        // The scene goes first, while the runtime it was created under is still installed.
        if (scene) {
            scene->removeFromParent();
            scene->dispose();
            scene.reset();
        }
        Runtime::uninstall();
        Tweener::killAll();
        Timers::clearAll();
        Scene::setRuntime({});
        Scene::setClassAssets(nullptr);
        AssetStore::setDefaultRoot(previousRoot);
        ZuFirebaseAnalytics::destroyInstance();
        Backends::install(Backends::offline(Settings()));
        SceneObject::setAppParticles(previousParticles);
    }

    // Gives loading up to 600 steps, which is ten seconds of game time, and puts the scene on the
    // stage only once it has loaded.
    void enter(int mode) {
        MyPlayer::getInstance()->setSelectedWorld(mode);
        auto root = app->stage();
        bool loaded = false;
        scene = GameObject::create<TestGameScene>(
            root, roundFolders(), SceneObject::modelClass<GameScene>(), [&] { loaded = true; },
            towerData());
        scene->loadAssets();
        for (int i = 0; i < 600 && !loaded; ++i) run(1.0 / 60);
        ASSERT_TRUE(loaded);
        root->addChild(scene);
    }
    void run(double seconds) {
        // Rounds to whole steps: 1.7 seconds are 102 of them.
        for (long i = std::lround(seconds * 60); i > 0; --i) app->step(1.0 / 60);
    }
    void shoot(const std::string& name) {
        std::filesystem::path out = std::filesystem::path(ZU_BUILD_DIR) / "tests" / "out";
        std::filesystem::create_directories(out);
        // Expectations and not assertions, so one bad picture does not keep the later screens from
        // being saved.
        EXPECT_TRUE(app->saveScreenshot((out / name).string()));
        EXPECT_TRUE(looksRight(*app->stage())) << name;
    }

    EngineModels models{"round_shots"};
    AppOptions options;
    std::unique_ptr<Application> app;
    std::string previousRoot;
    std::shared_ptr<ScriptedAds> ads = std::make_shared<ScriptedAds>();
    std::shared_ptr<TestGameScene> scene;
    ParticleEffectsPtr previousParticles;
};

}  // namespace

TEST_F(RoundScreenshotTest, CountdownTopBarOfferAndResult) {
    enter(1);
    run(1.7);  // the scene has faded in; the countdown shows "2"
    shoot("round_countdown.png");
    run(2.0);
    ASSERT_TRUE(scene->playing);
    scene->UI_TopBar->timer->model()->setTime(5);
    // Two to three seconds off five keep the timer inside its last five, where it shines.
    run(2.3);
    shoot("round_topbar.png");

    scene->die();
    run(1.5);
    ASSERT_TRUE(std::dynamic_pointer_cast<UIPopup_AddTime>(scene->popupManager->activePopup()));
    shoot("round_offer.png");

    auto offer = std::dynamic_pointer_cast<UIPopup_AddTime>(scene->popupManager->activePopup());
    // Sends the button's event directly, as this fixture has no finger to tap with.
    offer->denyButton()->dispatchEvent(
        *std::make_shared<GameEvent>(GameEvent::BUTTON_TOUCH, rec()));
    // Set before the steps that bring up the result, which has this score to show.
    MyPlayer::getInstance()->setCoins(12345);
    run(4.5);
    ASSERT_TRUE(std::dynamic_pointer_cast<ResultOverlay>(scene->overlayManager->activePopup()));
    shoot("round_result.png");
}

TEST_F(RoundScreenshotTest, PracticeTopBarAndResult) {
    enter(0);
    // Practice has no countdown, so the same wait as above already shows the round in play.
    run(1.7);
    shoot("round_practice_topbar.png");
    scene->win();
    run(4.5);
    shoot("round_practice_result.png");
}

/*
 * Runs a whole headless application, loads a small scene, opens a two-button dialog over it and
 * saves a screenshot. Process-wide settings are put in place first: the runtime, the fonts, the
 * asset root and the scene runtime. The scene joins the stage only after its assets have loaded,
 * because it looks up its background at that moment. The end of the test takes the settings down
 * again.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/display/Image.h"
#include "platform/display/Stage.h"
#include "platform/sdl/Application.h"
#include "support/view/SceneHarness.h"
#include "support/view/StartFonts.h"
#include "view/popups/UIPopup_Dialog.h"
#include "view/widgets/UILabel.h"

using namespace zu;

namespace {

// A small screen for looking at the dialogs: the hub's picture as content,
// a few moving pieces on the gameplay clock, and a two-button dialog with a
// label over it. It is reachable from the tests only.
class DemoSceneObject : public SceneObject {
  public:
    using SceneObject::SceneObject;

  protected:
    void onObjectAddedToStage(Event& event) override {
        // The base handler comes first, as it sets up what a scene has only on the stage, such as
        // its gameplay clock.
        SceneObject::onObjectAddedToStage(event);
        // Without the texture the scene simply has no background; the dialog does not depend on
        // it.
        if (auto bg = assets()->getTexture("menu_bg")) baseLayer->addChild(Image::create(bg));
        addChild(overlayManager);
        addChild(popupManager);
    }
};

constexpr const char* GLYPHS =
    "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz.,!?:-+'/() ";

}  // namespace

TEST(DemoScene, ADialogWithButtonsAndALabelOverAPausedScene) {
    AppOptions options;
    options.headless = true;
    options.windowWidth = 600;
    options.windowHeight = 800;
    Application app(options);
    ASSERT_TRUE(app.init());
    Runtime::install(app);

    ASSERT_TRUE(test::generateStartFonts(GLYPHS));

    std::string previousRoot = AssetStore::defaultRoot();
    AssetStore::setDefaultRoot(ZU_BUILD_DIR);
    SceneRuntime runtime;
    runtime.createStore = [] { return SceneAssetStore::create(AssetStore::create()); };
    Scene::setRuntime(runtime);

    auto root = app.stage();
    bool loaded = false;
    auto scene = GameObject::create<DemoSceneObject>(
        root, std::vector<std::string>{test::SceneHarness::UI_CORE, "assets/menu/bg"},
        SceneObject::modelClass<GameSelectScene>(), [&] { loaded = true; }, SceneData{});
    scene->loadAssets();
    // Loading goes on over several frames, so the application is stepped until the callback fires,
    // for at most 600 steps or 10 s.
    for (int i = 0; i < 600 && !loaded; ++i) app.step(1.0 / 60);
    ASSERT_TRUE(loaded);
    root->addChild(scene);

    int ticks = 0;
    // No frame runs between this call and the queueing of the dialog. The count can stay 0 only if
    // the pause begins before the first 0.1 s have passed on this clock.
    scene->animate->clock()->delayCall([&] { ++ticks; }, 0.1, 0);
    auto content =
        GameObject::create<UILabel>(700, 220, "Leave this round?\nYour score so far is kept.", 50,
                                    UIPopup::TEXT_COLOR, "Segoe");
    auto dialog = GameObject::create<UIPopup_Dialog>(scene, content, "Pause", "Leave", "Stay",
                                                     UIPopup::Color{0.3, 0.6, 0.95}, [] {});
    bool shown = false;
    scene->popupManager->queuePopup(dialog, {}, [&] { shown = true; });
    for (int i = 0; i < 150 && !shown; ++i) app.step(1.0 / 60);
    for (int i = 0; i < 10; ++i) app.step(1.0 / 60);
    EXPECT_TRUE(shown);
    EXPECT_TRUE(scene->paused);
    EXPECT_EQ(ticks, 0);  // the gameplay clock stands still under the dialog

    std::filesystem::path out = std::filesystem::path(ZU_BUILD_DIR) / "tests" / "out";
    std::filesystem::create_directories(out);
    EXPECT_TRUE(app.saveScreenshot((out / "demo_dialog.png").string()));

    // The scene is disposed while the runtime is still installed. The tweens, scene settings,
    // asset root and database are shared by the whole process, so they are reset for the tests
    // that follow.
    scene->dispose();
    scene.reset();
    Runtime::uninstall();
    Tweener::killAll();
    Scene::setRuntime({});
    Scene::setClassAssets(nullptr);
    AssetStore::setDefaultRoot(previousRoot);
    GameDatabase::resetInstance();
}

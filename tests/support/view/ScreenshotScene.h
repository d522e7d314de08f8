#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/time/Clock.h"
#include "base/time/Timers.h"
#include "base/time/Tweener.h"
#include "model/core/Scene.h"
#include "model/database/GameDatabase.h"
#include "platform/display/Image.h"
#include "platform/display/Stage.h"
#include "platform/runtime/Runtime.h"
#include "platform/sdl/Application.h"
#include "support/view/StartFonts.h"
#include "view/scene/SceneAssetStore.h"
#include "view/scene/SceneObject.h"

namespace zu::test {

// A scene to look at: the hub's picture as its content, the queues above it
// (overlays under dialogs), in a headless application with the start-up
// fonts rendered, over the built asset tree. save() writes the stage as a
// PNG into build/tests/out/.
class ScreenshotScene {
  public:
    class View : public SceneObject {
      public:
        using SceneObject::SceneObject;

      protected:
        void onObjectAddedToStage(Event& event) override {
            SceneObject::onObjectAddedToStage(event);
            if (auto bg = assets()->getTexture("menu_bg")) baseLayer->addChild(Image::create(bg));
            addChild(overlayManager);
            addChild(popupManager);
        }
    };

    // beforeStage runs once the assets are in, before the scene reaches the
    // stage (where it takes the app's particle registry).
    explicit ScreenshotScene(std::vector<std::string> folders,
                             std::function<void(View&)> beforeStage = {})
        : app_(options()) {
        EXPECT_TRUE(app_.init());
        Runtime::install(app_);
        EXPECT_TRUE(generateStartFonts(GLYPHS));

        previousRoot_ = AssetStore::defaultRoot();
        AssetStore::setDefaultRoot(ZU_BUILD_DIR);
        SceneRuntime runtime;
        runtime.createStore = [] { return SceneAssetStore::create(AssetStore::create()); };
        Scene::setRuntime(runtime);

        bool loaded = false;
        scene = GameObject::create<View>(
            app_.stage(), std::move(folders), SceneObject::modelClass<GameSelectScene>(),
            [&loaded] { loaded = true; }, SceneData{});
        scene->loadAssets();
        for (int i = 0; i < 600 && !loaded; ++i) step();
        EXPECT_TRUE(loaded);
        if (beforeStage) beforeStage(*scene);
        app_.stage()->addChild(scene);
        run(1.6);  // the scene's own fade-in
    }
    ~ScreenshotScene() {
        scene->dispose();
        scene.reset();
        Runtime::uninstall();
        Tweener::killAll();
        Timers::clearAll();
        Scene::setRuntime({});
        Scene::setClassAssets(nullptr);
        AssetStore::setDefaultRoot(previousRoot_);
        GameDatabase::resetInstance();
    }
    ScreenshotScene(const ScreenshotScene&) = delete;
    ScreenshotScene& operator=(const ScreenshotScene&) = delete;

    void run(double seconds) {
        for (long i = std::lround(seconds / STEP); i > 0; --i) step();
    }
    bool save(const std::string& fileName) {
        std::filesystem::path out = std::filesystem::path(ZU_BUILD_DIR) / "tests" / "out";
        std::filesystem::create_directories(out);
        return app_.saveScreenshot((out / fileName).string());
    }

    Stage& stage() { return *app_.stage(); }

    std::shared_ptr<View> scene;

  private:
    static constexpr double STEP = 1.0 / 60;
    // Real-time timers (an overlay's display time) follow the frames, not the
    // machine's clock, so a busy machine cannot end them early.
    void step() {
        clock_->advance(STEP * 1000);
        app_.step(STEP);
    }
    static constexpr const char* GLYPHS =
        "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz.,!?:-+'/() ";
    static AppOptions options() {
        AppOptions o;
        o.headless = true;
        o.windowWidth = 600;
        o.windowHeight = 800;
        return o;
    }

    std::shared_ptr<FakeWallClock> clock_ = std::make_shared<FakeWallClock>();
    ScopedWallClock scopedClock_{clock_};
    Application app_;
    std::string previousRoot_;
};

}  // namespace zu::test

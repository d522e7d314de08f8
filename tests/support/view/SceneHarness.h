#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/time/Clock.h"
#include "base/time/Timers.h"
#include "base/time/Tweener.h"
#include "model/core/Scene.h"
#include "model/database/GameDatabase.h"
#include "platform/runtime/AssetStore.h"
#include "platform/runtime/Runtime.h"
#include "support/view/StageHarness.h"
#include "view/scene/SceneAssetStore.h"
#include "view/scene/SceneObject.h"

namespace zu::test {

// A scene view on a stage of design size, with the built asset tree as the
// application directory, a fake wall clock and frames that run everything a
// real frame runs: main-thread tasks, due timers, the tween library, the
// stage's enter-frame event (the scene's clocks).
struct SceneHarness {
    // The dialogs' art.
    static constexpr const char* UI_CORE = "assets/common/ui/core/etc1";
    static constexpr double STEP = 1.0 / 60;

    std::shared_ptr<FakeWallClock> clock = std::make_shared<FakeWallClock>();
    ScopedWallClock scopedClock{clock};
    StageHarness stage;
    std::string previousRoot = AssetStore::defaultRoot();

    SceneHarness() {
        AssetStore::setDefaultRoot(ZU_BUILD_DIR);
        SceneRuntime runtime;
        runtime.createStore = [] { return SceneAssetStore::create(AssetStore::create()); };
        Scene::setRuntime(runtime);
    }
    ~SceneHarness() {
        Tweener::killAll();
        Timers::clearAll();
        Scene::setRuntime({});
        Scene::setClassAssets(nullptr);
        AssetStore::setDefaultRoot(previousRoot);
        GameDatabase::resetInstance();
    }
    SceneHarness(const SceneHarness&) = delete;
    SceneHarness& operator=(const SceneHarness&) = delete;

    // A scene of view class V whose assets are the given folders, loaded and
    // on the stage, as the root adds it when its assets are in.
    template <class V = SceneObject>
    std::shared_ptr<V> enter(std::vector<std::string> folders = {UI_CORE}) {
        auto root = stage.stage;
        auto added = std::make_shared<std::function<void()>>();
        auto view = GameObject::create<V>(
            root, folders, SceneObject::modelClass<GameSelectScene>(),
            [added] {
                if (*added) (*added)();
            },
            SceneData{});
        std::weak_ptr<V> weak = view;
        std::weak_ptr<Stage> weakRoot = root;
        *added = [weak, weakRoot] {
            auto v = weak.lock();
            auto r = weakRoot.lock();
            if (v && r) r->addChild(v);
        };
        view->loadAssets();
        for (int i = 0; i < 600 && !view->stage(); ++i) frame();
        return view;
    }

    // One frame of step seconds, the wall clock moving with it.
    void frame(double seconds = STEP) {
        clock->advance(seconds * 1000);
        Runtime::frame(seconds);
        stage.frame(seconds);
    }
    void run(double seconds) {
        for (long i = std::lround(seconds / STEP); i > 0; --i) frame();
    }
    // One finger on the object's centre, pressing and lifting in turn at
    // the given milliseconds from now, the frames running in between: the
    // rhythm of a player's fast taps.
    void presses(const DisplayObject& object, const std::vector<double>& pressThenLiftMs) {
        Rectangle b = const_cast<DisplayObject&>(object).getBounds(nullptr);
        const double x = b.x + b.width / 2, y = b.y + b.height / 2;
        double now = 0;
        for (size_t i = 0; i < pressThenLiftMs.size(); ++i) {
            for (; now + STEP * 1000 <= pressThenLiftMs[i]; now += STEP * 1000) frame();
            if (pressThenLiftMs[i] > now) frame((pressThenLiftMs[i] - now) / 1000);
            now = std::max(now, pressThenLiftMs[i]);
            if (i % 2 == 0)
                stage.fingers.press(x, y);
            else
                stage.fingers.release(x, y);
        }
    }
};

}  // namespace zu::test

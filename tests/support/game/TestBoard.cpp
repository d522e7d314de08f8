/*
 * Puts a domino board into a real scene on a stage without the whole app, and moves it on frame by
 * frame. create() loads the shared assets, sets the particle registry and scene runtime, then
 * builds the scene and its pools, and adds the board last. step() advances runtime and stage,
 * run() repeats it, and releaseScene() empties and drops the scene's animation, particle and
 * filter objects.
 */
#include "support/game/TestBoard.h"

#include <stdexcept>

#include "base/time/TaskQueue.h"
#include "base/time/Tweener.h"
#include "model/core/Scene.h"
#include "platform/render/GlowFilter.h"
#include "platform/render/ShineFilter.h"
#include "platform/runtime/Runtime.h"
#include "view/scene/SceneAssetStore.h"

namespace zu::test {

namespace {

// The board atlas and the effects, loaded once a run, as the app's common
// assets are.
AssetStorePtr commonAssets(const std::string& buildDir) {
    // Kept for the rest of the run, so buildDir counts only until a load succeeds; after a throw
    // this is still null and the next call loads again.
    static AssetStorePtr loaded;
    if (loaded) return loaded;
    AssetStore::Options options;
    options.filesPerFrame = 16;
    auto store = AssetStore::create(options);
    store->setRoot(buildDir);
    store->enqueue("assets/games/domino/game/etc1");
    store->enqueue("assets/common/effects");
    bool done = false;
    store->loadQueue([&](double ratio) { done = ratio == 1.0; });
    // Loading advances through tasks, so the queue is pumped by hand, with a limit that turns a
    // stalled load into the error below and not a hang.
    for (int i = 0; i < 1000 && !done; ++i) TaskQueue::main().runPending();
    if (!store->getTextureAtlas("game"))
        throw std::runtime_error("TestBoard: no board atlas under " + buildDir);
    loaded = store;
    return loaded;
}

}  // namespace

std::shared_ptr<TestBoard> TestBoard::create(const std::shared_ptr<Stage>& stage,
                                             const std::string& buildDir) {
    auto common = commonAssets(buildDir);
    // The app-wide registry the root makes at start-up, with its pools.
    auto registry = ParticleEffects::create(common, nullptr);
    registry->poolParticles("star_explosion", "star_particle_config", "star_particle", 10);
    registry->poolParticles("fairydust", "fire_particle_config", "particle_sparkle", 3);
    registry->poolParticles("bomb_explosion", "bomb_explosion_config", "dust_particle", 3);
    SceneObject::setAppParticles(registry);

    SceneRuntime runtime;
    runtime.createStore = [] { return SceneAssetStore::create(AssetStore::create()); };
    Scene::setRuntime(runtime);
    auto scene = GameObject::create<SceneObject>(stage, std::vector<std::string>{},
                                                 SceneObject::modelClass<GameSelectScene>(),
                                                 nullptr, SceneData{});
    scene->loadAssets();
    for (int i = 0; i < 100 && !scene->assets(); ++i) TaskQueue::main().runPending();
    if (!scene->assets()) throw std::runtime_error("TestBoard: the scene loaded no store");
    // Shares the loaded board atlas, so it is not read from disk again for each board.
    scene->assets()->addTextureAtlas("game", common->getTextureAtlas("game"));
    stage->addChild(scene);

    // What the domino scene sets up on reaching the stage.
    scene->particles->setClock(scene->particlesAnimate->clock());
    std::vector<FragmentFilterPtr> glows = {
        std::make_shared<GlowFilter>(0xFFFFFF, 2, 0.4, 1),
        std::make_shared<GlowFilter>(0xFFFFFF, 2, 0.4, 1),
        std::make_shared<GlowFilter>(0xBA6600, 1, 6),
        std::make_shared<GlowFilter>(0xBA6600, 1, 6),
    };
    scene->filters->poolFilterChain("itemGlow", glows, 10);
    scene->filters->poolFilterChain("shine", {std::make_shared<ShineFilter>(0.7, 1, 1)}, 10);

    auto board = std::make_shared<TestBoard>();
    board->setName("testBoard");
    board->setScene(scene);
    scene->baseLayer->addChild(board);
    return board;
}

void TestBoard::step(double seconds) {
    Runtime::frame(seconds);
    // Through the scene: once it is gone, the board's parent is gone too.
    auto s = scene();
    // Without a scene, or with one that is off the stage, only the runtime advances.
    if (Stage* on = s ? s->stage() : nullptr) on->advanceTime(seconds);
}

void TestBoard::run(double seconds) {
    // Rounds to the nearest frame at 60 a second: 0.33 s is 19.8 frames, and 20.3 is cut to 20.
    const int frames = static_cast<int>(seconds * 60 + 0.5);
    for (int i = 0; i < frames; ++i) step();
}

void TestBoard::setPaused(bool p) {
    if (auto s = scene()) s->paused = p;
}

void TestBoard::releaseScene() {
    // This pointer keeps the scene alive while its parts go.
    auto held = scene();
    if (!held) return;
    auto& s = *held;
    // All four are emptied before the first is dropped, and the null checks let a second call do
    // nothing.
    if (s.animate) s.animate->purge();
    if (s.particlesAnimate) s.particlesAnimate->purge();
    if (s.particles) s.particles->clearAll();
    if (s.filters) s.filters->clearAll();
    s.animate.reset();
    s.particlesAnimate.reset();
    s.particles.reset();
    s.filters.reset();
}

}  // namespace zu::test

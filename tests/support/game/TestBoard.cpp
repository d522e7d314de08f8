#include "support/game/TestBoard.h"

#include <stdexcept>

#include "base/time/TaskQueue.h"
#include "base/time/Tweener.h"
#include "platform/display/Stage.h"
#include "platform/render/GlowFilter.h"
#include "platform/render/ShineFilter.h"

namespace zu::test {

namespace {

AssetStorePtr loadBoardAssets(const std::string& buildDir) {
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
    for (int i = 0; i < 1000 && !done; ++i) TaskQueue::main().runPending();
    if (!store->getTextureAtlas("game"))
        throw std::runtime_error("TestBoard: no board atlas under " + buildDir);
    loaded = store;
    return loaded;
}

}  // namespace

std::shared_ptr<TestBoard> TestBoard::create(const std::string& buildDir) {
    auto board = std::make_shared<TestBoard>();
    board->setName("testScene");
    board->assets_ = loadBoardAssets(buildDir);
    board->animate_ = Animate::create();
    board->particlesAnimate_ = Animate::create();
    board->filters_ = std::make_shared<FilterPool>();
    // The domino scene's pools.
    std::vector<FragmentFilterPtr> glows = {
        std::make_shared<GlowFilter>(0xFFFFFF, 2, 0.4, 1),
        std::make_shared<GlowFilter>(0xFFFFFF, 2, 0.4, 1),
        std::make_shared<GlowFilter>(0xBA6600, 1, 6),
        std::make_shared<GlowFilter>(0xBA6600, 1, 6),
    };
    board->filters_->poolFilterChain("itemGlow", glows, 10);
    board->filters_->poolFilterChain("shine", {std::make_shared<ShineFilter>(0.7, 1, 1)}, 10);
    board->particles_ = ParticleEffects::create(board->assets_, board->particlesAnimate_->clock());
    board->particles_->poolParticles("star_explosion", "star_particle_config", "star_particle", 10);
    board->particles_->poolParticles("fairydust", "fire_particle_config", "particle_sparkle", 3);
    board->particles_->poolParticles("bomb_explosion", "bomb_explosion_config", "dust_particle", 3);
    return board;
}

std::shared_ptr<DisplayObjectContainer> TestBoard::sceneView() const {
    return std::const_pointer_cast<TestBoard>(
        std::dynamic_pointer_cast<const TestBoard>(shared_from_this()));
}

void TestBoard::step(double seconds) {
    if (animate_ && !paused_) animate_->advanceTime(seconds);
    if (particlesAnimate_) particlesAnimate_->advanceTime(seconds);
    Tweener::advanceTime(seconds);
    if (auto* s = stage()) s->advanceTime(seconds);
}

void TestBoard::run(double seconds) {
    const int frames = static_cast<int>(seconds * 60 + 0.5);
    for (int i = 0; i < frames; ++i) step();
}

void TestBoard::releaseScene() {
    if (animate_) animate_->purge();
    if (particlesAnimate_) particlesAnimate_->purge();
    if (particles_) particles_->clearAll();
    if (filters_) filters_->clearAll();
    animate_.reset();
    particlesAnimate_.reset();
    particles_.reset();
    filters_.reset();
}

}  // namespace zu::test

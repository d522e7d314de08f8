/*
 * Checks particle effects that borrow systems from named pools, attach them to a target and give
 * them back. A timed effect is returned three seconds after it stops emitting, by a removal
 * scheduled on the scene's clock; an endless one stays until clearAll or removal by id. Time moves
 * only when a test steps that clock. The effects object does not keep the clock alive, so a new
 * scene has to hand over its own.
 */
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "support/base/LogCapture.h"
#include "view/anim/Animate.h"
#include "view/anim/ParticleEffects.h"
#include "view/core/GameObject.h"

using namespace zu;

namespace {

// The speed of 40 is what the settings test expects to find when an effect is started with speed
// 0.
const char* CONFIG = R"(<particleEmitterConfig>
  <maxParticles value="20"/><particleLifeSpan value="0.5"/><speed value="40"/>
  <duration value="-1"/>
</particleEmitterConfig>)";

class ParticleEffectsTest : public ::testing::Test {
  protected:
    // Configuration and texture must be in the store under these names before the pool is made,
    // because poolParticles looks them up at once and throws if the configuration is missing.
    void SetUp() override {
        auto xml = std::make_shared<pugi::xml_document>();
        xml->load_string(CONFIG);
        assets->addXml("star_particle_config", xml);
        assets->addTexture("star_particle", Texture::fromColor(8, 8, 0xFFFFFFFF));
        particles->poolParticles("star_explosion", "star_particle_config", "star_particle", 2);
    }

    void run(double seconds) {
        for (int i = 0, n = static_cast<int>(std::lround(seconds * 100)); i < n; ++i)
            clock->advanceTime(0.01);
    }
    ObjectPool<ParticleSystem>& pool() { return *particles->pool("star_explosion"); }

    // Members are initialised in the order they are declared, so `assets` and `clock` must stay
    // above `particles`, which is built from both.
    AssetStorePtr assets = AssetStore::create();
    AnimatePtr clock = Animate::create();
    ParticleEffectsPtr particles = ParticleEffects::create(assets, clock->clock());
    GameObjectPtr target = GameObject::create<GameObject>("target");
};

TEST_F(ParticleEffectsTest, ATimedEffectGoesBackToItsPoolThreeSecondsAfterEmitting) {
    auto system = particles->particleEffect("star_explosion", target, 30, 40, 0, 0.5);
    EXPECT_EQ(system->parent(), target.get());
    EXPECT_EQ(system->x(), 30);
    EXPECT_TRUE(system->isEmitting());
    EXPECT_EQ(pool().numOut(), 1u);
    // Removal is due at 0.5 + 3 = 3.5 s: one step before that the system is still out, and one
    // step after it has been returned.
    run(3.49);
    EXPECT_EQ(pool().numOut(), 1u);
    run(0.02);
    EXPECT_EQ(pool().numOut(), 0u);
    EXPECT_EQ(system->parent(), nullptr);
    EXPECT_FALSE(clock->clock()->contains(system.get()));
    EXPECT_EQ(particles->numRunning(), 0);
    // Nothing is returned while the clock stands.
    particles->particleEffect("star_explosion", target, 0, 0);
    EXPECT_EQ(pool().numOut(), 1u);
}

TEST_F(ParticleEffectsTest, SettingsReplaceTheConfigurationOnlyWhereGiven) {
    // A speed of 0 means "not given", so the configured 40 stays, while 90 below replaces it.
    auto plain = particles->particleEffect("star_explosion", target, 0, 0, 0, 0.5, 2);
    EXPECT_EQ(plain->speed(), 40);
    EXPECT_EQ(plain->scaleX(), 2);
    auto tinted = particles->particleEffect("star_explosion", target, 0, 0, 90, 0.5, 1,
                                            ParticleColor{1, 0, 0, 1}, ParticleColor{0, 0, 1, 0});
    EXPECT_EQ(tinted->speed(), 90);
    EXPECT_EQ(tinted->startColor().g, 0);
    EXPECT_EQ(tinted->endColor().b, 1);
}

TEST_F(ParticleEffectsTest, EndlessEffectsStayUntilClearAllAndPoolsGrowAsNeeded) {
    std::vector<ParticleSystemPtr> systems;
    // The last argument, a duration of 0, makes the effect endless.
    for (int i = 0; i < 3; ++i)
        systems.push_back(particles->particleEffect("star_explosion", target, 0, 0, 0, 0));
    EXPECT_EQ(pool().numOut(), 3u);  // one more than made ahead
    run(60);
    EXPECT_TRUE(systems[0]->isEmitting());
    particles->clearAll();
    EXPECT_EQ(pool().numOut(), 0u);
    // The system added by growth stays with the pool, so three are idle although two were made
    // ahead.
    EXPECT_EQ(pool().numIdle(), 3u);
    EXPECT_EQ(target->numChildren(), 0);
    for (auto& s : systems) EXPECT_FALSE(s->isEmitting());
}

TEST_F(ParticleEffectsTest, ClearAllCancelsPendingRemovals) {
    particles->particleEffect("star_explosion", target, 0, 0);
    particles->clearAll();
    // This effect is endless, so only a removal left over from the first one could take it away.
    auto again = particles->particleEffect("star_explosion", target, 0, 0, 0, 0);
    run(5);  // the first effect's removal would have fallen due
    EXPECT_EQ(again->parent(), target.get());
    EXPECT_EQ(pool().numOut(), 1u);
}

TEST_F(ParticleEffectsTest, IdsKeepGrowingAndAMissingIdThrows) {
    particles->particleEffect("star_explosion", target, 0, 0, 0, 0);
    particles->clearAll();
    particles->particleEffect("star_explosion", target, 0, 0, 0, 0);
    // The two effects had ids 0 and 1, and id() gives the next one to be used. Since clearAll does
    // not reset the counter, an old id cannot match a newer effect.
    EXPECT_EQ(particles->id(), 2);
    particles->removeParticlesById(1);
    try {
        particles->removeParticlesById(1);
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(),
                     "Couldn't fully erase particle with id: 1, not found in effects vector");
    }
    // Making a pool from an unknown configuration throws, whereas asking for an effect from an
    // unknown pool only logs and returns null.
    EXPECT_THROW(particles->poolParticles("fairies", "fairies_particle_config", "star_particle"),
                 std::invalid_argument);
}

TEST_F(ParticleEffectsTest, AnEffectOfAMissingPoolIsSkippedAndLoggedOnceAsAnError) {
    test::LogCapture log;
    const int before = particles->id();
    EXPECT_EQ(particles->particleEffect("no_such_pool", target, 0, 0, 0, 0.5), nullptr);
    EXPECT_EQ(particles->particleEffect("no_such_pool", target, 0, 0), nullptr);
    // Two calls leave a single entry, so an effect requested again and again does not flood the
    // log.
    EXPECT_EQ(log.count("ERROR: No particle pool named: no_such_pool"), 1);
    EXPECT_EQ(target->numChildren(), 0);
    EXPECT_EQ(particles->numRunning(), 0);
    // A skipped effect uses up no id.
    EXPECT_EQ(particles->id(), before);
    // The pools that are there still lend.
    EXPECT_TRUE(particles->particleEffect("star_explosion", target, 0, 0));
}

TEST_F(ParticleEffectsTest, ALentSystemSurvivesItsParentsDisposal) {
    auto system = particles->particleEffect("star_explosion", target, 0, 0, 0, 0.5);
    // Disposing the target detaches the lent system without disposing it. The scheduled removal
    // still runs later and has to cope with a system that no longer has a parent.
    target->dispose();
    EXPECT_FALSE(system->isDisposed());
    EXPECT_EQ(system->parent(), nullptr);
    run(3.51);
    EXPECT_EQ(pool().numOut(), 0u);
    // Lent again, it works as new.
    auto next = GameObject::create<GameObject>("next");
    // Getting the very same system back shows that it was reused and not replaced by a new one.
    EXPECT_EQ(particles->particleEffect("star_explosion", next, 0, 0), system);
    EXPECT_EQ(system->parent(), next.get());
}

TEST_F(ParticleEffectsTest, TheClockOfAGoneSceneIsNotKept) {
    auto system = particles->particleEffect("star_explosion", target, 0, 0, 0, 0.5);
    // A weak pointer watches the clock without prolonging its life. It expires only if neither the
    // effects object nor the running effect holds a strong reference.
    std::weak_ptr<Juggler> old = clock->clock();
    clock.reset();  // the scene and its clocks are gone
    EXPECT_TRUE(old.expired());
    EXPECT_EQ(particles->clock(), nullptr);
    // Without a clock an effect stands still and waits for clearAll.
    test::LogCapture log;
    auto still = particles->particleEffect("star_explosion", target, 0, 0, 0, 0.5);
    EXPECT_TRUE(log.contains("no clock"));
    // Both systems are out at this point: the first lost its scheduled removal along with the
    // clock, and the second never had one. clearAll has to return them without a clock.
    particles->clearAll();
    EXPECT_EQ(pool().numOut(), 0u);
    // The next scene's clock runs the next effects.
    auto next = Animate::create();
    particles->setClock(next->clock());
    particles->particleEffect("star_explosion", target, 0, 0, 0, 0.5);
    // The run() helper steps the fixture's `clock`, which is null by now, so the new clock is
    // stepped directly: 351 steps make 3.51 s, just past the 3.5 s when the removal is due.
    for (int i = 0; i < 351; ++i) next->advanceTime(0.01);
    EXPECT_EQ(pool().numOut(), 0u);
}

}  // namespace

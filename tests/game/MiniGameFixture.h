#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/core/MyPlayer.h"
#include "platform/runtime/AssetStore.h"
#include "platform/runtime/SoundManager.h"
#include "support/view/SceneFonts.h"
#include "support/view/SceneHarness.h"
#include "view/anim/ParticleEffects.h"

namespace zu::test {

// The children of a container that are views of class T, bottom first
// (a widget's own inner containers are left out).
template <class T>
std::vector<std::shared_ptr<T>> childrenOf(DisplayObjectContainer& container) {
    std::vector<std::shared_ptr<T>> found;
    for (int i = 0; i < container.numChildren(); ++i)
        if (auto child = container.getChildAt(i)->sharedAs<T>()) found.push_back(child);
    return found;
}

// What the mini-games' screens need around them in a test: a stage with
// real frames, the block font under the game's font names, the star
// particles of the common effects, and a fresh player.
class MiniGameTest : public ::testing::Test {
  protected:
    static constexpr const char* EFFECTS = "assets/common/effects";

    void SetUp() override {
        MyPlayer::destroyInstance();
        auto common = AssetStore::create();
        common->enqueue(EFFECTS);
        bool loaded = false;
        common->loadQueue([&](double ratio) { loaded = ratio >= 1; });
        for (int i = 0; i < 600 && !loaded; ++i) harness.frame();
        particles = ParticleEffects::create(common, nullptr);
        particles->poolParticles("star_explosion", "star_particle_config", "star_particle", 10);
        SceneObject::setAppParticles(particles);
    }
    void TearDown() override {
        SceneObject::setAppParticles(nullptr);
        MyPlayer::destroyInstance();
    }

    static int plays(const std::string& sound) { return SoundManager::instance().playCount(sound); }
    double coins() const { return MyPlayer::getInstance()->coins(); }

    SceneFonts fonts;
    SceneHarness harness;
    ParticleEffectsPtr particles;
};

}  // namespace zu::test

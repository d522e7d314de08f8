/*
 * Times one frame of animation work on a Juggler, without a window or a running game. One
 * benchmark advances particle emitters and tweens together, the other tweens alone, so comparing
 * the two hints at what the particles add. Each builds its own clock and objects before the timed
 * loop, and an iteration is a single fixed step of that clock.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "base/time/Juggler.h"
#include "platform/display/Quad.h"
#include "platform/runtime/DisplayTweens.h"
#include "platform/runtime/ParticleSystem.h"

using namespace zu;

namespace {

constexpr double FRAME = 1.0 / 60;

// Five emitters of 400 particles each, as the effect pools run them at a
// busy moment, with a lifespan long enough to keep every slot alive.
std::vector<ParticleSystemPtr> makeEmitters(Juggler& clock, int count, int perEmitter) {
    ParticleConfig c;
    c.maxParticles = perEmitter;
    c.lifespan = 2;
    c.lifespanVariance = 0.2;
    c.speed = 120;
    c.speedVariance = 40;
    c.angleVariance = 180;
    c.gravityY = 50;
    c.radialAcceleration = 10;
    c.tangentialAcceleration = 5;
    c.startSize = 24;
    c.endSize = 4;
    c.startColor = {1, 0.9, 0.4, 1};
    c.endColor = {1, 0.2, 0, 0};
    c.rotationEnd = 360;
    auto texture = Texture::fromColor(16, 16, 0xFFFFFFFF);
    std::vector<ParticleSystemPtr> systems;
    for (int i = 0; i < count; ++i) {
        // The last argument runs from 1 to count, so each emitter gets its own value and every run
        // repeats the same ones.
        auto ps = ParticleSystem::create(c, texture, static_cast<uint32_t>(i + 1));
        ps->start();
        clock.add(ps);
        systems.push_back(ps);
    }
    return systems;
}

void BM_ParticlesAndTweensPerFrame(benchmark::State& state) {
    Juggler clock;
    auto systems = makeEmitters(clock, 5, 400);
    std::vector<QuadPtr> sprites;
    for (int i = 0; i < 500; ++i) {
        auto q = Quad::create(10, 10);
        sprites.push_back(q);
        // Durations cycle through seven values, 1.0 to 1.6 s (i = 6 gives 1.6, i = 7 is back at
        // 1.0), so the tweens do not all end a pass on the same frame.
        auto t = tween(q, 1.0 + (i % 7) * 0.1, Position{300.0 + i, 200.0}, Alpha{0.2}, Scale{1.5});
        t->setTransition(Transitions::EASE_IN_OUT).setRepeatCount(0).setReverse(true);
        clock.add(t);
    }
    // 180 frames are 3 s, longer than the longest particle life of 2 + 0.2 s, so timing starts
    // after the first particles have expired.
    for (int i = 0; i < 180; ++i) clock.advanceTime(FRAME);  // fill every emitter
    // Counted once before timing, so the reported figure is a snapshot, not an average.
    int live = 0;
    for (auto& ps : systems) live += ps->numParticles();
    for (auto _ : state) {
        clock.advanceTime(FRAME);
        benchmark::DoNotOptimize(systems.front()->vertices().data());
    }
    state.counters["particles"] = live;
    state.counters["tweens"] = 500;
}
BENCHMARK(BM_ParticlesAndTweensPerFrame)->Unit(benchmark::kMicrosecond);

void BM_TweensOnlyPerFrame(benchmark::State& state) {
    Juggler clock;
    std::vector<QuadPtr> sprites;
    for (int i = 0; i < 500; ++i) {
        auto q = Quad::create(10, 10);
        sprites.push_back(q);
        // Here all 500 share one duration and end each pass together.
        auto t = tween(q, 1.0, X{100.0}, Alpha{0.0});
        t->setRepeatCount(0).setReverse(true);
        clock.add(t);
    }
    for (auto _ : state) clock.advanceTime(FRAME);
}
BENCHMARK(BM_TweensOnlyPerFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

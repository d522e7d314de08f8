/*
 * Parses emitter settings from XML, builds particle systems from them and steps them on a Juggler
 * in fixed frames, so that counts can be predicted from rate and lifetime. A system must be added
 * to the clock and started before it emits. The tests then read particle counts, mesh vertices and
 * completion events, and finish with input that is not a number or lies out of range.
 */
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "base/time/Juggler.h"
#include "platform/runtime/ParticleSystem.h"

using namespace zu;

namespace {

// Ten particles at most, each living one second, give a rate of ten a second. Zero speed and
// gravity keep them on the emitter, and the equal sizes keep each quad 8 points wide.
const char* CONFIG = R"(<particleEmitterConfig>
  <emitterType value="0"/>
  <maxParticles value="10"/>
  <particleLifeSpan value="1"/>
  <speed value="0"/>
  <angle value="90"/>
  <gravity x="0" y="0"/>
  <startColor red="1" green="0.5" blue="0" alpha="1"/>
  <finishColor red="1" green="0.5" blue="0" alpha="0"/>
  <startParticleSize value="8"/>
  <finishParticleSize value="8"/>
  <duration value="-1"/>
  <blendFuncSource value="770"/>
  <blendFuncDestination value="1"/>
</particleEmitterConfig>)";

ParticleConfig config() {
    // The document dies when this function returns, so the configuration has to carry its values
    // itself.
    pugi::xml_document doc;
    doc.load_string(CONFIG);
    return ParticleConfig::fromXml(doc);
}

// Steps a clock in frames of 1/60 s.
void run(Juggler& clock, double seconds) {
    // Adding 0.5 rounds to the nearest frame: a product that falls just under 36 for 0.6 s would
    // otherwise be cut to 35.
    for (int i = 0, n = static_cast<int>(seconds * 60 + 0.5); i < n; ++i)
        clock.advanceTime(1.0 / 60);
}

}  // namespace

TEST(RuntimeParticles, ReadsTheEmitterFormat) {
    auto c = config();
    EXPECT_EQ(c.maxParticles, 10);
    EXPECT_EQ(c.lifespan, 1);
    EXPECT_EQ(c.angle, 90);
    EXPECT_EQ(c.startColor.g, 0.5);
    EXPECT_EQ(c.endColor.a, 0);
    EXPECT_EQ(c.startSize, 8);
    EXPECT_EQ(c.blendMode(), BlendMode::Add);

    struct Blend {
        int src, dst;
        BlendMode mode;
    } blends[] = {{770, 771, BlendMode::Normal},
                  {1, 771, BlendMode::Normal},
                  {1, 1, BlendMode::Add},
                  {774, 0, BlendMode::Multiply},
                  {1, 769, BlendMode::Screen}};
    // The mode follows from the pair, not from one factor: destination 771 gives Normal with
    // source 770 and with source 1, while source 1 gives three different modes.
    for (auto& b : blends) {
        ParticleConfig p;
        p.blendSource = b.src;
        p.blendDestination = b.dst;
        EXPECT_EQ(p.blendMode(), b.mode) << b.src << "/" << b.dst;
    }
}

TEST(RuntimeParticles, ATimedBurstEmitsThenDiesOutAndReportsCompletionOnce) {
    Juggler clock;
    auto ps = ParticleSystem::create(config(), Texture::fromColor(4, 4, 0xFFFFFFFF));
    int completes = 0;
    ps->addEventListener(Event::COMPLETE, [&](Event&) { ++completes; });
    clock.add(ps);
    // The argument limits this run to half a second, although the configuration's own duration is
    // -1.
    ps->start(0.5);
    run(clock, 0.5);
    // Ten a second for half a second.
    EXPECT_NEAR(ps->numParticles(), 5, 1);
    EXPECT_FALSE(ps->isEmitting());
    run(clock, 0.5);
    // One second in, emission has been over for half a second, but the later particles have not
    // yet lived their full second. Completion therefore has to wait for them.
    EXPECT_GT(ps->numParticles(), 0);
    EXPECT_EQ(completes, 0);
    // Now at 1.6 s; the last particle was born by about 0.5 s and is gone by about 1.5 s.
    run(clock, 0.6);
    EXPECT_EQ(ps->numParticles(), 0);
    EXPECT_EQ(completes, 1);
    run(clock, 1);
    // The system is still on the clock with nothing to draw, and must not report again on later
    // frames.
    EXPECT_EQ(completes, 1);
}

TEST(RuntimeParticles, EndlessEmissionStaysWithinCapacityUntilStopped) {
    Juggler clock;
    auto ps = ParticleSystem::create(config(), Texture::fromColor(4, 4, 0xFFFFFFFF));
    clock.add(ps);
    ps->start();
    run(clock, 5);
    EXPECT_TRUE(ps->isEmitting());
    EXPECT_LE(ps->numParticles(), ps->capacity());
    // Ten a second living one second each settle at the capacity of ten. One fewer is allowed for
    // a frame where a particle has died and its successor is not yet out.
    EXPECT_GE(ps->numParticles(), ps->capacity() - 1);
    ps->stop(true);
    EXPECT_EQ(ps->numParticles(), 0);
    // Stopping with true empties the mesh at once, without waiting for another frame.
    EXPECT_EQ(ps->numVertices(), 0);
    run(clock, 1);
    EXPECT_EQ(ps->numParticles(), 0);
}

TEST(RuntimeParticles, EveryParticleIsAQuadOfOneMeshAtTheEmitterInItsColour) {
    Juggler clock;
    auto ps = ParticleSystem::create(config(), Texture::fromColor(4, 4, 0xFFFFFFFF));
    clock.add(ps);
    ps->setEmitterPosition(100, 50);
    ps->setStartColor({0, 1, 0, 1});
    // Start and end are set alike so that the colour does not depend on a particle's age when it
    // is read below.
    ps->setEndColor({0, 1, 0, 1});
    ps->start();
    run(clock, 0.5);
    int n = ps->numParticles();
    ASSERT_GT(n, 0);
    EXPECT_EQ(ps->numVertices(), 4 * n);
    EXPECT_EQ(ps->numTriangles(), 2 * n);
    // Speed 0 and no gravity: each quad is centred on the emitter, 8 points wide.
    Point tl = ps->vertexPosition(0), br = ps->vertexPosition(3);
    // Vertices 0 and 3 are opposite corners of the first quad, so their mean is its centre: 96 and
    // 104 give 100.
    EXPECT_NEAR((tl.x + br.x) / 2, 100, 1e-3);
    EXPECT_NEAR((tl.y + br.y) / 2, 50, 1e-3);
    EXPECT_NEAR(br.x - tl.x, 8, 1e-3);
    EXPECT_EQ(ps->vertexColor(0), 0x00FF00u);
    EXPECT_EQ(ps->blendMode(), BlendMode::Add);
}

// A colour of "nan" is drawn as no colour at all.
TEST(RuntimeParticles, ANotANumberColourDrawsTransparent) {
    pugi::xml_document doc;
    // The finish colour has valid red, green and blue, so the test also covers a mix of usable and
    // unusable channels.
    ASSERT_TRUE(doc.load_string(
        R"(<particleEmitterConfig><maxParticles value="4"/><speed value="0"/>
           <startColor red="nan" green="nan" blue="nan" alpha="nan"/>
           <finishColor red="1" green="1" blue="1" alpha="nan"/></particleEmitterConfig>)"));
    Juggler clock;
    auto ps =
        ParticleSystem::create(ParticleConfig::fromXml(doc), Texture::fromColor(4, 4, 0xFFFFFFFF));
    clock.add(ps);
    ps->start();
    run(clock, 0.5);
    ASSERT_GT(ps->numParticles(), 0);
    for (int i = 0; i < ps->numVertices(); ++i) {
        EXPECT_EQ(ps->vertexColor(i), 0u) << i;
        EXPECT_EQ(ps->vertexAlpha(i), 0) << i;
    }
}

// Numbers of a damaged or hand-edited file: each is read into range, and the
// system made from it runs.
TEST(RuntimeParticles, WholeNumbersOutOfRangeAreBroughtIntoIt) {
    // The member pointer lets one table check different fields. 4294967296 is 2^32, whose low 32
    // bits are all zero, so a plain cut to int would give 0 instead of the maximum. The particle
    // count has a floor of 1, while the blend factors are held to the limits of int.
    struct Case {
        const char* element;
        const char* value;
        int ParticleConfig::*field;
        int expected;
    } cases[] = {
        {"maxParticles", "1e81", &ParticleConfig::maxParticles, ParticleConfig::MAX_PARTICLES},
        {"maxParticles", "4294967296", &ParticleConfig::maxParticles,
         ParticleConfig::MAX_PARTICLES},
        {"maxParticles", "-7", &ParticleConfig::maxParticles, 1},
        {"maxParticles", "nan", &ParticleConfig::maxParticles, 1},
        {"blendFuncSource", "1e81", &ParticleConfig::blendSource, INT32_MAX},
        {"blendFuncDestination", "-1e81", &ParticleConfig::blendDestination, INT32_MIN},
    };
    for (const Case& c : cases) {
        std::string xml = std::string("<particleEmitterConfig><") + c.element + " value=\"" +
                          c.value + "\"/></particleEmitterConfig>";
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_string(xml.c_str()));
        ParticleConfig config = ParticleConfig::fromXml(doc);
        EXPECT_EQ(config.*c.field, c.expected) << c.element << " " << c.value;
        Juggler clock;
        auto ps = ParticleSystem::create(config, Texture::fromColor(4, 4, 0xFFFFFFFF));
        clock.add(ps);
        // Parsing into range is not enough; a short burst also shows that a system with these
        // values can be built and stepped.
        ps->start(0.1);
        run(clock, 0.2);
        EXPECT_LE(ps->numParticles(), ps->capacity());
    }
}

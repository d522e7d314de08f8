#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "base/time/Juggler.h"
#include "platform/display/Mesh.h"
#include "platform/render/Texture.h"

namespace pugi {
class xml_document;
class xml_node;
}  // namespace pugi

namespace zu {

struct ParticleColor {
    double r = 1, g = 1, b = 1, a = 1;
};

// An emitter as the particle-designer XML format describes it
// (<particleEmitterConfig>): angles in degrees, sizes in points, times in
// seconds, colours from 0 to 1.
struct ParticleConfig {
    // Far above any effect's; a file asking for more gets this many.
    static constexpr int MAX_PARTICLES = 10000;
    enum class EmitterType { Gravity = 0, Radial = 1 };
    EmitterType emitterType = EmitterType::Gravity;
    int maxParticles = 100;
    double lifespan = 1, lifespanVariance = 0;
    double sourceX = 0, sourceY = 0, sourceVarianceX = 0, sourceVarianceY = 0;
    double speed = 100, speedVariance = 0;
    double angle = 0, angleVariance = 0;  // degrees
    double gravityX = 0, gravityY = 0;
    double radialAcceleration = 0, radialAccelerationVariance = 0;
    double tangentialAcceleration = 0, tangentialAccelerationVariance = 0;
    double maxRadius = 0, maxRadiusVariance = 0, minRadius = 0, minRadiusVariance = 0;
    double rotatePerSecond = 0, rotatePerSecondVariance = 0;
    ParticleColor startColor, startColorVariance{0, 0, 0, 0};
    ParticleColor endColor, endColorVariance{0, 0, 0, 0};
    double startSize = 20, startSizeVariance = 0, endSize = 20, endSizeVariance = 0;
    double rotationStart = 0, rotationStartVariance = 0, rotationEnd = 0, rotationEndVariance = 0;
    double duration = -1;                         // seconds of emission by default; -1 endless
    int blendSource = 1, blendDestination = 771;  // GL blend factors
    BlendMode blendMode() const;

    // Unknown or missing elements keep their defaults.
    static ParticleConfig fromXml(const pugi::xml_node& root);
    static ParticleConfig fromXml(const pugi::xml_document& doc);
};

// A particle emitter drawn as one mesh: every live particle is a textured,
// tinted quad in a single vertex buffer, one draw call whatever the count.
// It moves when a clock (a Juggler) advances it; particles live in the
// system's own space, around the emitter position.
class ParticleSystem : public Mesh, public Animatable {
  public:
    static constexpr double FOREVER = std::numeric_limits<double>::infinity();

    // seed 0 takes the next of a fixed sequence of seeds.
    ParticleSystem(ParticleConfig config, TexturePtr texture, uint32_t seed = 0);
    static std::shared_ptr<ParticleSystem> create(ParticleConfig config, TexturePtr texture,
                                                  uint32_t seed = 0);
    std::string className() const override { return "ParticleSystem"; }

    // Emits for that many seconds; FOREVER (or 0) emits until stopped.
    void start(double duration = FOREVER);
    // Ends emission; living particles run out their lives unless cleared.
    void stop(bool clearParticles = false);
    void clear();
    bool isEmitting() const { return emissionTime_ > 0; }
    int numParticles() const { return numParticles_; }
    int capacity() const { return config_.maxParticles; }

    double emitterX() const { return emitterX_; }
    double emitterY() const { return emitterY_; }
    void setEmitterX(double v) { emitterX_ = v; }
    void setEmitterY(double v) { emitterY_ = v; }
    void setEmitterPosition(double x, double y) { emitterX_ = x, emitterY_ = y; }
    const ParticleColor& startColor() const { return config_.startColor; }
    const ParticleColor& endColor() const { return config_.endColor; }
    void setStartColor(const ParticleColor& c) { config_.startColor = c; }
    void setEndColor(const ParticleColor& c) { config_.endColor = c; }
    double speed() const { return config_.speed; }
    void setSpeed(double v) { config_.speed = v; }
    const ParticleConfig& config() const { return config_; }

    // Dispatches Event::COMPLETE once emission has ended and the last
    // particle is gone.
    void advanceTime(double seconds) override;
    const void* targetKey() const override { return static_cast<const DisplayObject*>(this); }

  private:
    struct Particle {
        double x, y, startX, startY, velX, velY;
        double radialAccel, tangentialAccel;
        double emitRadius, emitRadiusDelta, emitRotation, emitRotationDelta;
        double rotation, rotationDelta, scale, scaleDelta;
        ParticleColor color, colorDelta;
        double currentTime, totalTime;
    };
    double random();  // -1 to 1
    void initParticle(Particle& p);
    void advanceParticle(Particle& p, double seconds);
    void updateMesh();

    ParticleConfig config_;
    double emitterX_, emitterY_;
    double emissionTime_ = 0, frameTime_ = 0, emissionRate_;
    std::vector<Particle> particles_;
    int numParticles_ = 0;
    uint32_t rng_;
    bool completeSent_ = true;
};

using ParticleSystemPtr = std::shared_ptr<ParticleSystem>;

}  // namespace zu

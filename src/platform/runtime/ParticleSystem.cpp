/*
 * Simulates and draws a particle effect from a configuration read from XML. Live particles occupy
 * the first numParticles_ slots of a fixed array, and updateMesh turns that range into one quad
 * each. A clock drives it through advanceTime, which ages the living, removes the expired, emits
 * new ones and rebuilds the mesh. A new system is idle, so start must come before anything is
 * emitted. Values with a variance are drawn from a seeded generator, so the same configuration,
 * seed and sequence of calls repeats the pattern.
 */
#include "platform/runtime/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <pugixml.hpp>

#include "base/utils/IntConv.h"

namespace zu {

namespace {

constexpr double DEG = std::numbers::pi / 180.0;
constexpr double MIN_SIZE = 0.1;
// GL blend factors as the format writes them.
constexpr int GL_ONE = 1;
constexpr int GL_ONE_MINUS_SRC_COLOR = 0x301;
constexpr int GL_DST_COLOR = 0x306;

double num(const pugi::xml_node& root, const char* name, double fallback) {
    auto n = root.child(name);
    return n ? n.attribute("value").as_double(fallback) : fallback;
}

// A whole number of the file in lo..hi: a real number outside int's range
// cannot be cast, and a count beyond any effect's would be made up front.
int whole(const pugi::xml_node& root, const char* name, int fallback, int lo, int hi) {
    return clampToInt32(num(root, name, fallback), lo, hi);
}

void pair(const pugi::xml_node& root, const char* name, double& x, double& y) {
    if (auto n = root.child(name)) {
        x = n.attribute("x").as_double(x);
        y = n.attribute("y").as_double(y);
    }
}

void color(const pugi::xml_node& root, const char* name, ParticleColor& c) {
    if (auto n = root.child(name)) {
        c.r = n.attribute("red").as_double(c.r);
        c.g = n.attribute("green").as_double(c.g);
        c.b = n.attribute("blue").as_double(c.b);
        c.a = n.attribute("alpha").as_double(c.a);
    }
}

// Systems made without a seed each get their own, so pooled copies of one
// configuration do not all draw the same pattern.
uint32_t nextSeed() {
    static uint32_t counter = 0x9E3779B9u;
    counter = counter * 1664525u + 1013904223u;
    // Zero is replaced because the shifts and XORs in random() would keep a zero state at zero.
    return counter ? counter : 1;
}

uint8_t byteOf(double v) {
    // A "nan" in the file passes the clamp and could not be cast.
    if (std::isnan(v)) return 0;
    // Variances can push colours outside 0..1, hence the clamp; adding 0.5 rounds, so 0.5 gives
    // 127.5 + 0.5 = 128.
    return static_cast<uint8_t>(std::clamp(v, 0.0, 1.0) * 255.0 + 0.5);
}

}  // namespace

// The order decides when several factors match: a destination-colour source wins over either
// destination test. The default pair 1, 771 matches none and gives Normal.
BlendMode ParticleConfig::blendMode() const {
    if (blendSource == GL_DST_COLOR) return BlendMode::Multiply;
    if (blendDestination == GL_ONE_MINUS_SRC_COLOR) return BlendMode::Screen;
    if (blendDestination == GL_ONE) return BlendMode::Add;
    return BlendMode::Normal;
}

ParticleConfig ParticleConfig::fromXml(const pugi::xml_document& doc) {
    return fromXml(doc.child("particleEmitterConfig"));
}

ParticleConfig ParticleConfig::fromXml(const pugi::xml_node& root) {
    ParticleConfig c;
    c.emitterType = num(root, "emitterType", 0) == 1 ? EmitterType::Radial : EmitterType::Gravity;
    c.maxParticles = whole(root, "maxParticles", c.maxParticles, 1, MAX_PARTICLES);
    // The floor keeps the emission rate, maxParticles / lifespan, finite. With the constant as the
    // first argument, std::max also turns a NaN into 0.01.
    c.lifespan = std::max(0.01, num(root, "particleLifeSpan", c.lifespan));
    c.lifespanVariance = num(root, "particleLifespanVariance", 0);
    pair(root, "sourcePosition", c.sourceX, c.sourceY);
    pair(root, "sourcePositionVariance", c.sourceVarianceX, c.sourceVarianceY);
    c.speed = num(root, "speed", c.speed);
    c.speedVariance = num(root, "speedVariance", 0);
    c.angle = num(root, "angle", 0);
    c.angleVariance = num(root, "angleVariance", 0);
    pair(root, "gravity", c.gravityX, c.gravityY);
    c.radialAcceleration = num(root, "radialAcceleration", 0);
    c.radialAccelerationVariance = num(root, "radialAccelVariance", 0);
    c.tangentialAcceleration = num(root, "tangentialAcceleration", 0);
    c.tangentialAccelerationVariance = num(root, "tangentialAccelVariance", 0);
    c.maxRadius = num(root, "maxRadius", 0);
    c.maxRadiusVariance = num(root, "maxRadiusVariance", 0);
    c.minRadius = num(root, "minRadius", 0);
    c.minRadiusVariance = num(root, "minRadiusVariance", 0);
    c.rotatePerSecond = num(root, "rotatePerSecond", 0);
    c.rotatePerSecondVariance = num(root, "rotatePerSecondVariance", 0);
    color(root, "startColor", c.startColor);
    color(root, "startColorVariance", c.startColorVariance);
    color(root, "finishColor", c.endColor);
    color(root, "finishColorVariance", c.endColorVariance);
    c.startSize = num(root, "startParticleSize", c.startSize);
    c.startSizeVariance = num(root, "startParticleSizeVariance", 0);
    c.endSize = num(root, "finishParticleSize", c.endSize);
    c.endSizeVariance =
        num(root, "FinishParticleSizeVariance", num(root, "finishParticleSizeVariance", 0));
    c.rotationStart = num(root, "rotationStart", 0);
    c.rotationStartVariance = num(root, "rotationStartVariance", 0);
    c.rotationEnd = num(root, "rotationEnd", 0);
    c.rotationEndVariance = num(root, "rotationEndVariance", 0);
    c.duration = num(root, "duration", -1);
    c.blendSource = whole(root, "blendFuncSource", c.blendSource, INT32_MIN, INT32_MAX);
    c.blendDestination =
        whole(root, "blendFuncDestination", c.blendDestination, INT32_MIN, INT32_MAX);
    return c;
}

// The other members read config_, not the moved-from parameter, so config_ must stay declared
// before them. The rate fills the capacity over one mean lifespan: 100 particles living 2 s give
// 50 a second.
ParticleSystem::ParticleSystem(ParticleConfig config, TexturePtr texture, uint32_t seed)
    : config_(std::move(config)),
      emitterX_(config_.sourceX),
      emitterY_(config_.sourceY),
      emissionRate_(config_.maxParticles / config_.lifespan),
      rng_(seed ? seed : nextSeed()) {
    particles_.resize(static_cast<size_t>(config_.maxParticles));
    setTexture(std::move(texture));
    setBlendMode(config_.blendMode());
    touchable_ = false;
}

std::shared_ptr<ParticleSystem> ParticleSystem::create(ParticleConfig config, TexturePtr texture,
                                                       uint32_t seed) {
    return std::make_shared<ParticleSystem>(std::move(config), std::move(texture), seed);
}

// A xorshift step: the state stays non-zero, and the quotient reaches 2 at the largest 32-bit
// value, which puts the result in -1..1.
double ParticleSystem::random() {
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    return rng_ / 2147483647.5 - 1.0;
}

// Zero or less, such as the configuration's default duration of -1, means endless. Clearing
// completeSent_ arms one COMPLETE for this run.
void ParticleSystem::start(double duration) {
    emissionTime_ = duration > 0 ? duration : FOREVER;
    completeSent_ = false;
}

void ParticleSystem::stop(bool clearParticles) {
    emissionTime_ = 0;
    // Drops the time carried between births, so a later start is due to emit on its first step.
    frameTime_ = 0;
    if (clearParticles) clear();
}

// Emission is left as it is, so a running emitter fills up again.
void ParticleSystem::clear() {
    numParticles_ = 0;
    updateMesh();
}

void ParticleSystem::initParticle(Particle& p) {
    const auto& c = config_;
    double life = c.lifespan + c.lifespanVariance * random();
    p.currentTime = 0;
    p.totalTime = std::max(0.0, life);
    // A variance as large as the lifespan can leave no life at all. Returning here avoids dividing
    // by zero below but keeps the slot's old values, so the caller must drop the particle.
    if (p.totalTime <= 0) return;
    p.x = p.startX = emitterX_ + c.sourceVarianceX * random();
    p.y = p.startY = emitterY_ + c.sourceVarianceY * random();
    double angle = (c.angle + c.angleVariance * random()) * DEG;
    double speed = c.speed + c.speedVariance * random();
    p.velX = speed * std::cos(angle);
    p.velY = speed * std::sin(angle);
    p.radialAccel = c.radialAcceleration + c.radialAccelerationVariance * random();
    p.tangentialAccel = c.tangentialAcceleration + c.tangentialAccelerationVariance * random();
    double startRadius = c.maxRadius + c.maxRadiusVariance * random();
    double endRadius = c.minRadius + c.minRadiusVariance * random();
    p.emitRadius = startRadius;
    p.emitRadiusDelta = (endRadius - startRadius) / p.totalTime;
    p.emitRotation = angle;
    p.emitRotationDelta = (c.rotatePerSecond + c.rotatePerSecondVariance * random()) * DEG;

    double texWidth = texture_ ? std::max(1.0, texture_->width()) : 1.0;
    double startSize = std::max(MIN_SIZE, c.startSize + c.startSizeVariance * random());
    double endSize = std::max(MIN_SIZE, c.endSize + c.endSizeVariance * random());
    // Sizes become a scale of the texture's width: size 20 on a texture 40 wide gives 0.5. The
    // height uses the same scale and keeps its proportion.
    p.scale = startSize / texWidth;
    p.scaleDelta = (endSize - startSize) / p.totalTime / texWidth;

    auto vary = [this](const ParticleColor& base, const ParticleColor& var) {
        return ParticleColor{base.r + var.r * random(), base.g + var.g * random(),
                             base.b + var.b * random(), base.a + var.a * random()};
    };
    ParticleColor start = vary(c.startColor, c.startColorVariance);
    ParticleColor end = vary(c.endColor, c.endColorVariance);
    p.color = start;
    p.colorDelta = {(end.r - start.r) / p.totalTime, (end.g - start.g) / p.totalTime,
                    (end.b - start.b) / p.totalTime, (end.a - start.a) / p.totalTime};
    double rotStart = (c.rotationStart + c.rotationStartVariance * random()) * DEG;
    double rotEnd = (c.rotationEnd + c.rotationEndVariance * random()) * DEG;
    p.rotation = rotStart;
    p.rotationDelta = (rotEnd - rotStart) / p.totalTime;
}

void ParticleSystem::advanceParticle(Particle& p, double seconds) {
    // Limits the step to the life left, so values stop at their end instead of running past it.
    double dt = std::min(seconds, p.totalTime - p.currentTime);
    p.currentTime += dt;
    if (config_.emitterType == ParticleConfig::EmitterType::Radial) {
        p.emitRotation += p.emitRotationDelta * dt;
        p.emitRadius += p.emitRadiusDelta * dt;
        // Computed from the emitter's current position, so moving the emitter carries living
        // particles along; in the other mode they keep their own path.
        p.x = emitterX_ - std::cos(p.emitRotation) * p.emitRadius;
        p.y = emitterY_ - std::sin(p.emitRotation) * p.emitRadius;
    } else {
        double dx = p.x - p.startX, dy = p.y - p.startY;
        // The floor avoids dividing by zero at the birth point. An offset of (3, 4) has distance 5
        // and direction (0.6, 0.8); the tangent is that turned a quarter, (-0.8, 0.6).
        double dist = std::max(0.01, std::sqrt(dx * dx + dy * dy));
        double rx = dx / dist, ry = dy / dist;
        double tx = -ry * p.tangentialAccel, ty = rx * p.tangentialAccel;
        rx *= p.radialAccel;
        ry *= p.radialAccel;
        p.velX += dt * (config_.gravityX + rx + tx);
        p.velY += dt * (config_.gravityY + ry + ty);
        p.x += p.velX * dt;
        p.y += p.velY * dt;
    }
    p.scale += p.scaleDelta * dt;
    p.rotation += p.rotationDelta * dt;
    p.color.r += p.colorDelta.r * dt;
    p.color.g += p.colorDelta.g * dt;
    p.color.b += p.colorDelta.b * dt;
    p.color.a += p.colorDelta.a * dt;
}

void ParticleSystem::advanceTime(double seconds) {
    if (seconds <= 0) return;
    for (int i = 0; i < numParticles_;) {
        Particle& p = particles_[static_cast<size_t>(i)];
        if (p.currentTime < p.totalTime) {
            advanceParticle(p, seconds);
            ++i;
        } else {
            // The last live particle takes the freed slot, and i stays put so that it is advanced
            // too. Expiry is tested before advancing, so a particle is drawn once at its end
            // values and leaves on the next call.
            std::swap(p, particles_[static_cast<size_t>(--numParticles_)]);
        }
    }
    if (emissionTime_ > 0) {
        // frameTime_ is time not yet covered by births. At 100 a second, a step of 0.025 s from
        // zero gives particles aged 0.025, 0.015 and 0.005, leaving -0.005, which delays the next
        // birth by that much.
        double between = 1.0 / emissionRate_;
        frameTime_ += seconds;
        while (frameTime_ > 0) {
            if (numParticles_ < config_.maxParticles) {
                Particle& p = particles_[static_cast<size_t>(numParticles_++)];
                initParticle(p);
                // A particle born partway through the step has already aged.
                if (p.totalTime > 0)
                    advanceParticle(p, frameTime_);
                else
                    --numParticles_;
            }
            // Runs even when the system is full, so missed births are dropped instead of piling up
            // into a burst.
            frameTime_ -= between;
        }
        if (emissionTime_ != FOREVER) {
            emissionTime_ -= seconds;
            // Frame steps such as 1/60 s do not add up exactly to a duration.
            if (emissionTime_ < 1e-9) emissionTime_ = 0;
        }
    }
    updateMesh();
    if (!completeSent_ && emissionTime_ <= 0 && numParticles_ == 0) {
        // Set before dispatching: a listener may call start(), whose reset of the flag must not be
        // overwritten.
        completeSent_ = true;
        dispatchEventWith(Event::COMPLETE);
    }
}

void ParticleSystem::updateMesh() {
    size_t n = static_cast<size_t>(numParticles_);
    vertices_.resize(n * 4);
    // Indices depend only on the count, so they are rewritten only when it changes. Particle 1
    // uses vertices 4 to 7, as triangles 4, 5, 6 and 5, 7, 6.
    if (indices_.size() != n * 6) {
        indices_.resize(n * 6);
        for (size_t i = 0; i < n; ++i) {
            int v = static_cast<int>(i * 4);
            int* idx = &indices_[i * 6];
            idx[0] = v, idx[1] = v + 1, idx[2] = v + 2, idx[3] = v + 1, idx[4] = v + 3,
            idx[5] = v + 2;
        }
    }
    double texW = texture_ ? texture_->width() : 1, texH = texture_ ? texture_->height() : 1;
    for (size_t i = 0; i < n; ++i) {
        const Particle& p = particles_[i];
        double hw = texW * p.scale / 2, hh = texH * p.scale / 2;
        double cs = std::cos(p.rotation), sn = std::sin(p.rotation);
        // Corners top-left, top-right, bottom-left, bottom-right.
        const double cx[4] = {-hw, hw, -hw, hw}, cy[4] = {-hh, -hh, hh, hh};
        const float u[4] = {0, 1, 0, 1}, v[4] = {0, 0, 1, 1};
        uint8_t r = byteOf(p.color.r), g = byteOf(p.color.g), b = byteOf(p.color.b),
                a = byteOf(p.color.a);
        MeshVertex* out = &vertices_[i * 4];
        for (int k = 0; k < 4; ++k) {
            // Rotates the corner about the particle's centre, then moves it there. At 90 degrees
            // the corner (-hw, -hh) becomes the offset (hh, -hw).
            out[k].x = static_cast<float>(p.x + cx[k] * cs - cy[k] * sn);
            out[k].y = static_cast<float>(p.y + cx[k] * sn + cy[k] * cs);
            out[k].u = u[k];
            out[k].v = v[k];
            out[k].r = r, out[k].g = g, out[k].b = b, out[k].a = a;
        }
    }
    changed();
}

}  // namespace zu

/*
 * Lends pooled particle systems, runs them on the current clock and takes them back.
 * particleEffect borrows a system, starts it and records it in effects_; a timed effect also gets
 * a delayed call, which ends in removeTimed. Both removeTimed and clearAll finish through release,
 * the one place that returns a system to its pool.
 */
#include "view/anim/ParticleEffects.h"

#include <pugixml.hpp>
#include <stdexcept>

#include "base/core/Debug.h"

namespace zu {

ParticleEffects::ParticleEffects(AssetStorePtr assets, const JugglerPtr& clock)
    : assets_(std::move(assets)), clock_(clock) {}

ParticleEffects::~ParticleEffects() = default;

void ParticleEffects::poolParticles(const std::string& name, const std::string& configName,
                                    const std::string& textureName, int count) {
    XmlPtr xml = assets_->getXml(configName);
    TexturePtr texture = assets_->getTexture(textureName);
    // A pool named in the code with art the assets lack is a programming error.
    if (!xml || !texture)
        throw std::invalid_argument("Particle pool " + name + " lacks its assets: " + configName +
                                    ", " + textureName);
    // Parsed once; the factory holds the result and the texture by value, so making more systems
    // needs no further lookup.
    ParticleConfig config = ParticleConfig::fromXml(*xml);
    pools_.add(
        name, [config, texture] { return ParticleSystem::create(config, texture); }, count);
}

ObjectPool<ParticleSystem>* ParticleEffects::pool(const std::string& name) const {
    return pools_.find(name);
}

ParticleSystemPtr ParticleEffects::particleEffect(
    const std::string& name, const std::shared_ptr<DisplayObjectContainer>& target, double x,
    double y, double speed, double duration, double scale, std::optional<ParticleColor> startColor,
    std::optional<ParticleColor> endColor) {
    Pool* from = pool(name);
    if (!from) {
        // A pool whose art failed to load: the effect is left out, and said
        // once, not at every burst.
        if (reportedMissing_.insert(name).second)
            Debug::log("ERROR: No particle pool named: " + name + "; its effects are skipped");
        return nullptr;
    }
    ParticleSystemPtr system = from->borrow();
    system->setPosition(x, y);
    if (startColor) system->setStartColor(*startColor);
    if (endColor) system->setEndColor(*endColor);
    if (speed > 0) system->setSpeed(speed);
    // A duration of 0 or less selects endless emission, and such an effect gets no removal call
    // below.
    system->start(duration > 0 ? duration : ParticleSystem::FOREVER);
    system->setScale(scale);

    if (target) target->addChild(system);
    // Locked once and held, so the clock cannot vanish between adding the system and scheduling
    // its removal.
    JugglerPtr clock = clock_.lock();
    if (clock)
        clock->add(system);
    else
        Debug::log("Particle effect " + name + " has no clock to run on");
    int id = nextId_;
    // Stores the clock in use now, because setClock may switch to another before this effect ends.
    effects_.push_back({system, from, id, clock});
    Debug::log("Particle effect started: " + name + " id " + std::to_string(id) + " duration " +
               std::to_string(duration) + " speed " + std::to_string(speed));
    ++nextId_;

    // The default duration of 0.5 schedules removal after 0.5 + 3 = 3.5 s of clock time, leaving
    // emitted particles time to fade.
    if (duration > 0 && clock) {
        // Held weakly, so a waiting call does not keep the registry alive. shared_from_this
        // requires the registry to be owned by a shared_ptr, as create() ensures.
        std::weak_ptr<ParticleEffects> self =
            std::static_pointer_cast<ParticleEffects>(shared_from_this());
        // The call takes itself off the clock, so it needs its own handle.
        auto handle = std::make_shared<std::weak_ptr<DelayedCall>>();
        auto call = clock->delayCall(
            [self, id, handle] {
                if (auto registry = self.lock()) registry->removeTimed(id, handle->lock());
            },
            duration + REMOVAL_DELAY);
        *handle = call;
        pending_.push_back(call);
    }
    return system;
}

void ParticleEffects::removeTimed(int id, const std::shared_ptr<DelayedCall>& call) {
    if (call) call->cancel();
    // Drops this call's entry and sweeps out those whose calls no longer exist.
    std::erase_if(pending_, [&](const std::weak_ptr<DelayedCall>& w) {
        auto c = w.lock();
        return !c || c == call;
    });
    // Found before anything is undone: a record that is gone throws here.
    auto it = std::find_if(effects_.rbegin(), effects_.rend(),
                           [id](const Effect& e) { return e.id == id; });
    // Copied because the next step erases the record, while release still needs its contents.
    Effect effect = it != effects_.rend() ? *it : Effect{};
    removeParticlesById(id);
    Debug::log("Particle effect removed: id " + std::to_string(id));
    release(effect);
}

void ParticleEffects::release(const Effect& effect) {
    if (!effect.system) return;
    // The system is stopped and taken off the tree and its clock before giveBack, so the pool does
    // not receive one still in use.
    effect.system->stop(true);
    effect.system->removeFromParent();
    if (JugglerPtr clock = effect.clock.lock()) clock->remove(effect.system.get());
    if (effect.pool) effect.pool->giveBack(effect.system);
}

// Erases the record only; the system itself is not stopped or returned here.
void ParticleEffects::removeParticlesById(int id) {
    for (auto it = effects_.rbegin(); it != effects_.rend(); ++it) {
        if (it->id == id) {
            effects_.erase(std::next(it).base());
            return;
        }
    }
    throw std::runtime_error("Couldn't fully erase particle with id: " + std::to_string(id) +
                             ", not found in effects vector");
}

// Removals are cancelled before the records go, because a call firing afterwards would find no
// record and throw.
void ParticleEffects::clearAll() {
    // A cancelled call is dropped by whichever clock holds it.
    for (auto& w : pending_)
        if (auto call = w.lock()) call->cancel();
    pending_.clear();
    // Moved aside so that effects_ is already empty while the systems are released.
    auto effects = std::move(effects_);
    effects_.clear();
    for (auto& e : effects) release(e);
}

}  // namespace zu

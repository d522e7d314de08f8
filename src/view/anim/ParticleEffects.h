#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "base/core/Object.h"
#include "base/time/Juggler.h"
#include "platform/runtime/AssetStore.h"
#include "platform/runtime/ParticleSystem.h"
#include "view/anim/NamedPools.h"

namespace zu {

// Lends particle systems from named pools, made ahead over the common
// assets, so a burst during play costs no construction. One registry serves
// the whole app; each scene hands it its particle clock when it reaches the
// stage.
//
// A lent system is only lent to the display tree: disposing the container
// it was added to takes it out and leaves it to the pool. The clock is held
// weakly, so a scene that is gone never keeps its clock alive here; without
// a living clock an effect does not move and stays until clearAll.
class ParticleEffects : public Object {
  public:
    static constexpr double REMOVAL_DELAY = 3;

    ParticleEffects(AssetStorePtr assets, const JugglerPtr& clock);
    static std::shared_ptr<ParticleEffects> create(AssetStorePtr assets, const JugglerPtr& clock) {
        return std::make_shared<ParticleEffects>(std::move(assets), clock);
    }
    ~ParticleEffects() override;
    std::string className() const override { return "ParticleEffects"; }

    // Makes a pool of count systems from the XML configuration and the
    // texture of the asset store; more are made when it runs dry. Throws
    // std::invalid_argument when the store lacks either.
    void poolParticles(const std::string& name, const std::string& configName,
                       const std::string& textureName, int count = 3);

    // Starts an effect of the named pool in target at (x, y) and returns its
    // system. speed above 0 and the colours, when given, replace the
    // configuration's. A duration above 0 emits that long, and the system
    // goes back to its pool REMOVAL_DELAY s after emission ends, on the
    // clock; 0 emits until clearAll or until the caller stops it. A name
    // that has no pool starts nothing and gives null (logged once per name).
    ParticleSystemPtr particleEffect(const std::string& name,
                                     const std::shared_ptr<DisplayObjectContainer>& target,
                                     double x, double y, double speed = 0, double duration = 0.5,
                                     double scale = 1,
                                     std::optional<ParticleColor> startColor = std::nullopt,
                                     std::optional<ParticleColor> endColor = std::nullopt);

    // Forgets the running effect of that id, newest first; throws
    // std::runtime_error when there is none.
    void removeParticlesById(int id);

    // The next effect id; ids never start over.
    int id() const { return nextId_; }
    void setClock(const JugglerPtr& clock) { clock_ = clock; }
    JugglerPtr clock() const { return clock_.lock(); }

    // Cancels every pending removal and gives every running system back to
    // its pool. The pools stay.
    void clearAll();

    // For tests and logs.
    int numRunning() const { return static_cast<int>(effects_.size()); }
    ObjectPool<ParticleSystem>* pool(const std::string& name) const;

  private:
    using Pool = ObjectPool<ParticleSystem>;
    struct Effect {
        ParticleSystemPtr system;
        Pool* pool = nullptr;
        int id = -1;
        std::weak_ptr<Juggler> clock;  // the one it was started on
    };
    // Stops the system, takes it off the tree and its clock and gives it back.
    void release(const Effect& effect);
    void removeTimed(int id, const std::shared_ptr<DelayedCall>& call);

    AssetStorePtr assets_;
    std::weak_ptr<Juggler> clock_;
    NamedPools<ParticleSystem> pools_;
    std::vector<Effect> effects_;
    std::vector<std::weak_ptr<DelayedCall>> pending_;
    int nextId_ = 0;
    std::set<std::string> reportedMissing_;
};

using ParticleEffectsPtr = std::shared_ptr<ParticleEffects>;

}  // namespace zu

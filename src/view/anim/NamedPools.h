#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/core/Debug.h"
#include "platform/runtime/ObjectPool.h"

namespace zu {

// Pools of lent objects by name (particle systems, filter chains), in the
// order made; a name is found by a linear search, first match. Every object
// is marked pooled, so the display tree it is lent to never disposes it, and
// its pool disposes it through its own dispose().
template <class T>
class NamedPools {
  public:
    using Pool = ObjectPool<T>;

    void add(const std::string& name, std::function<std::shared_ptr<T>()> make, int count) {
        auto factory = [make = std::move(make)] {
            auto object = make();
            object->setPooled(true);
            return object;
        };
        auto disposer = [](T& object) { object.dispose(); };
        pools_.emplace_back(name,
                            std::make_unique<Pool>(factory, static_cast<size_t>(count), disposer));
        Debug::log("Pooled " + std::to_string(count) + " of " + name);
    }

    Pool* find(const std::string& name) const {
        for (const auto& [poolName, pool] : pools_)
            if (poolName == name) return pool.get();
        return nullptr;
    }

    // Disposes the idle objects of every pool and forgets the pools.
    void disposeAll() {
        auto pools = std::move(pools_);
        pools_.clear();
        for (auto& entry : pools) entry.second->dispose();
    }

  private:
    std::vector<std::pair<std::string, std::unique_ptr<Pool>>> pools_;
};

}  // namespace zu

#pragma once

#include <memory>
#include <utility>

namespace zu {

// Where the one instance of a wrapper lives; reset by destroyInstance.
template <class T>
std::shared_ptr<T>& instanceSlot() {
    static std::shared_ptr<T> instance;
    return instance;
}

// Makes the one instance on first use. Its second construction phase,
// start(), runs once the slot holds it, so a callback that start() fires at
// once and that asks for the instance again finds this one.
template <class T, class... Args>
std::shared_ptr<T> singleInstance(Args&&... args) {
    auto& slot = instanceSlot<T>();
    if (!slot) {
        slot = std::make_shared<T>(std::forward<Args>(args)...);
        if constexpr (requires { slot->start(); }) slot->start();
    }
    return slot;
}

}  // namespace zu

#pragma once

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

namespace zu {

// Makes objects from the qualified class names that data names them by (the
// scene table's view and model classes): each class registers a factory
// under its name once, and whoever holds only the name builds through it.
template <class Product, class... Args>
class ClassRegistry {
  public:
    using Factory = std::function<std::shared_ptr<Product>(Args...)>;

    // A second registration under one name replaces the first.
    void add(const std::string& name, Factory factory) { factories_[name] = std::move(factory); }

    bool has(const std::string& name) const { return factories_.count(name) > 0; }

    // Throws std::out_of_range for a name that no class registered.
    std::shared_ptr<Product> create(const std::string& name, Args... args) const {
        auto it = factories_.find(name);
        if (it == factories_.end())
            throw std::out_of_range("No class registered as '" + name + "'");
        return it->second(std::forward<Args>(args)...);
    }

  private:
    std::map<std::string, Factory> factories_;
};

}  // namespace zu

#pragma once

#include <memory>
#include <string>

namespace zu {

// Root of every shared, reference-counted object of the game: models, views,
// display objects, hubs. It gives one shared_from_this for the whole hierarchy
// and a class name for log lines.
class Object : public std::enable_shared_from_this<Object> {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    // The qualified class name used in log lines and object details.
    virtual std::string className() const { return "Object"; }

    template <class T>
    std::shared_ptr<T> sharedAs() {
        return std::dynamic_pointer_cast<T>(shared_from_this());
    }
    template <class T>
    std::weak_ptr<T> weakAs() {
        return std::dynamic_pointer_cast<T>(weak_from_this().lock());
    }
};

using ObjectPtr = std::shared_ptr<Object>;

// Makes a shared object. Classes with a second construction phase give
// themselves a static create() that calls this and then runs their hooks.
template <class T, class... Args>
std::shared_ptr<T> make(Args&&... args) {
    return std::make_shared<T>(std::forward<Args>(args)...);
}

}  // namespace zu

#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

namespace zu {

// Objects made ahead and lent out, for things costly to build during play
// (particle systems, filter chains). The most recently returned idle object
// is lent first; an empty pool makes a new one (there is no upper bound).
// The pool tracks what it lent by identity: giving back an object that is
// not out (never lent, lent by another pool, or already returned) is ignored,
// so a double return can never hand one object to two borrowers.
template <class T>
class ObjectPool {
  public:
    using Ptr = std::shared_ptr<T>;
    using Factory = std::function<Ptr()>;
    using Disposer = std::function<void(T&)>;

    // Makes `count` objects ahead with the factory. The disposer is the
    // operation idle objects go through when the pool is disposed.
    ObjectPool(Factory factory, size_t count = 0, Disposer disposer = {})
        : factory_(std::move(factory)), disposer_(std::move(disposer)) {
        for (size_t i = 0; i < count; ++i) idle_.push_back(factory_());
    }
    ~ObjectPool() { dispose(); }
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;

    Ptr borrow() {
        Ptr object;
        if (idle_.empty()) {
            object = factory_();
        } else {
            object = std::move(idle_.back());
            idle_.pop_back();
        }
        if (object) out_.push_back(object.get());
        return object;
    }

    // False (and nothing changes) when the object is not out of this pool.
    bool giveBack(const Ptr& object) {
        auto it = std::find(out_.begin(), out_.end(), object.get());
        if (!object || it == out_.end()) return false;
        out_.erase(it);
        idle_.push_back(object);
        return true;
    }

    // Disposes the idle objects and forgets them; lent ones stay with their
    // borrowers. Safe to call twice.
    void dispose() {
        auto idle = std::move(idle_);
        idle_.clear();
        if (disposer_)
            for (auto& o : idle) disposer_(*o);
        out_.clear();
    }

    size_t numIdle() const { return idle_.size(); }
    size_t numOut() const { return out_.size(); }
    bool isOut(const T* object) const {
        return std::find(out_.begin(), out_.end(), object) != out_.end();
    }

  private:
    Factory factory_;
    Disposer disposer_;
    std::vector<Ptr> idle_;
    std::vector<const T*> out_;
};

}  // namespace zu

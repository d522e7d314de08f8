#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/message/GameModel.h"
#include "platform/render/FilterChain.h"
#include "view/anim/NamedPools.h"

namespace zu {

// A scene's pools of filter chains (greying, glow, shine), lent to views as
// highlights come and go. It is a model that sends and hears no messages;
// every scene makes its own and clears it when it ends, so no scene's
// filters outlive it.
//
// A lent chain belongs to its pool, never to the object it filters:
// disposing that object only detaches it, and the chain is disposed once,
// by the pool (clearAll).
class FilterPool : public GameModel {
  public:
    using Pool = ObjectPool<FilterChain>;
    // What a borrower keeps: it sets `filter` on its object and gives the
    // chain back with its id.
    struct Borrowed {
        FilterChainPtr filter;
        Pool* pool = nullptr;
        int id = -1;
    };

    FilterPool() = default;
    std::string className() const override { return "FilterPool"; }

    // Makes a pool of count chains, each over the same filter objects.
    void poolFilterChain(const std::string& name, const std::vector<FragmentFilterPtr>& filters,
                         int count = 10);
    // Lends a chain of the named pool (a new one when all are out). Throws
    // std::invalid_argument for a name that has no pool.
    Borrowed borrowFilterChain(const std::string& name);
    // Takes a lent chain back: its cache is cleared, it leaves the object
    // it filters and goes back to the pool it came from. The record of that
    // id must hold that very chain; otherwise (a second return, a return
    // after clearAll, another borrower's id) it throws std::runtime_error
    // before anything is touched.
    void returnFilterChain(const FilterChainPtr& chain, const std::string& name, int id);
    // Forgets the record of that id, newest first; throws std::runtime_error
    // when there is none.
    void removeBorrowedFilterById(int id);
    // Disposes every chain still lent and every pool; forgets all of them.
    void clearAll();

    Pool* pool(const std::string& name) const;
    int numBorrowed() const { return static_cast<int>(borrowed_.size()); }

  private:
    [[noreturn]] static void notFound(int id);
    NamedPools<FilterChain> pools_;
    std::vector<Borrowed> borrowed_;
    int nextId_ = 0;
};

using FilterPoolPtr = std::shared_ptr<FilterPool>;

}  // namespace zu

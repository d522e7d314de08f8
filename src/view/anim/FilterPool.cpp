/*
 * Lends filter chains from named pools and keeps a record of each loan in borrowed_. A return must
 * match its record by id and by chain before the chain is cleaned and handed back. clearAll deals
 * with lent and idle chains separately, since the pools dispose only the idle ones.
 */
#include "view/anim/FilterPool.h"

#include <algorithm>
#include <stdexcept>

#include "base/core/Debug.h"

namespace zu {

void FilterPool::poolFilterChain(const std::string& name,
                                 const std::vector<FragmentFilterPtr>& filters, int count) {
    // The factory keeps its own copy of the list, because the pool may need it long after this
    // call.
    pools_.add(
        name, [filters] { return std::make_shared<FilterChain>(filters); }, count);
}

FilterPool::Pool* FilterPool::pool(const std::string& name) const {
    return pools_.find(name);
}

FilterPool::Borrowed FilterPool::borrowFilterChain(const std::string& name) {
    Pool* from = pool(name);
    if (!from) throw std::invalid_argument("No filter pool named: " + name);
    Borrowed record{from->borrow(), from, nextId_++};
    borrowed_.push_back(record);
    Debug::log("Filter chain borrowed: " + name + " id " + std::to_string(record.id));
    return record;
}

void FilterPool::notFound(int id) {
    throw std::runtime_error("Couldn't fully erase filter with id: " + std::to_string(id) +
                             ", not found in borrowedFilters vector");
}

void FilterPool::returnFilterChain(const FilterChainPtr& chain, const std::string& name, int id) {
    auto it = std::find_if(borrowed_.rbegin(), borrowed_.rend(),
                           [id](const Borrowed& b) { return b.id == id; });
    // A chain given back twice may already be lent again: nothing of it is
    // touched unless this record still holds it.
    if (it == borrowed_.rend() || !chain || it->filter != chain) notFound(id);
    // The record decides which pool gets the chain; the name passed in serves only the log.
    Pool* from = it->pool;
    chain->clearCache();
    chain->detach();
    from->giveBack(chain);
    removeBorrowedFilterById(id);
    Debug::log("Filter chain returned: " + name + " id " + std::to_string(id));
}

void FilterPool::removeBorrowedFilterById(int id) {
    for (auto it = borrowed_.rbegin(); it != borrowed_.rend(); ++it) {
        if (it->id == id) {
            // A reverse iterator's base() is one element further on, so it is advanced first: for
            // the last of three records this erases index 2.
            borrowed_.erase(std::next(it).base());
            return;
        }
    }
    notFound(id);
}

void FilterPool::clearAll() {
    // Moved aside first, so borrowed_ is already empty while chains are disposed. nextId_ keeps
    // counting, so an old id cannot match a later loan.
    auto borrowed = std::move(borrowed_);
    borrowed_.clear();
    for (auto& b : borrowed) {
        b.filter->clearCache();
        b.filter->detach();
        b.filter->dispose();
    }
    pools_.disposeAll();
}

}  // namespace zu

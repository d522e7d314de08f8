#pragma once

#include <vector>

#include "platform/render/FragmentFilter.h"

namespace zu {

// Several filters in one: the object is rendered once and each filter works
// on what the one before it left, in order. Its filters may be shared with
// other chains (a pool builds all its chains from the same filter objects);
// a change to any of them renders the chain again, while their own caches
// stay unused.
class FilterChain : public FragmentFilter {
  public:
    explicit FilterChain(std::vector<FragmentFilterPtr> filters = {});
    std::string className() const override { return "FilterChain"; }

    int numFilters() const { return static_cast<int>(filters_.size()); }
    // Null outside 0 .. numFilters() - 1.
    FragmentFilterPtr getFilterAt(int index) const;

    // Room for every filter's spill, one around the other, plus the chain's own.
    double padding() const override;
    // Disposes the chain's filters with it.
    void dispose() override;

  protected:
    void process(SDL_Surface* s) override;
    uint64_t settingsRevision() const override;

  private:
    std::vector<FragmentFilterPtr> filters_;
};

using FilterChainPtr = std::shared_ptr<FilterChain>;

}  // namespace zu

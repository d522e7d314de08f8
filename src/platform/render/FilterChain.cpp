/*
 * Runs a list of filters as one: padding and settings revision are summed over the list, and
 * process hands the same surface to each in turn, so the list's order can change the result.
 */
#include "platform/render/FilterChain.h"

namespace zu {

FilterChain::FilterChain(std::vector<FragmentFilterPtr> filters) {
    // Null entries are dropped here, so the other methods call through filters_ unchecked.
    for (auto& f : filters)
        if (f) filters_.push_back(std::move(f));
}

FragmentFilterPtr FilterChain::getFilterAt(int index) const {
    if (index < 0 || index >= numFilters()) return nullptr;
    return filters_[static_cast<size_t>(index)];
}

double FilterChain::padding() const {
    double p = FragmentFilter::padding();
    for (const auto& f : filters_) p += f->padding();
    return p;
}

void FilterChain::dispose() {
    for (const auto& f : filters_) f->dispose();
    FragmentFilter::dispose();
}

void FilterChain::process(SDL_Surface* s) {
    for (const auto& f : filters_) f->process(s);
}

uint64_t FilterChain::settingsRevision() const {
    // Every revision only grows, so the sum changes whenever one does.
    uint64_t r = FragmentFilter::settingsRevision();
    for (const auto& f : filters_) r += f->settingsRevision();
    return r;
}

}  // namespace zu

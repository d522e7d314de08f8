#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "base/utils/IntConv.h"
#include "base/utils/Random.h"

namespace zu {

// Seeded shuffles: a backward Fisher-Yates walk whose every draw uses the same
// seed times the current length, so a list comes out in the same order for
// the same seed on every run.
class ArrayUtils {
  public:
    // Shuffles a list of integers (indexes) in place and returns it.
    static std::vector<int32_t>& shuffle(std::vector<int32_t>& list, double seed = 1);

    // Shuffles a list of any elements in place and returns it.
    template <class T>
    static std::vector<T>& shuffleVector(std::vector<T>& list, double seed) {
        const int32_t s = toInt32(seed);
        for (int32_t n = static_cast<int32_t>(list.size()); n > 0;) {
            int32_t j = Random::index(static_cast<double>(s) * n, n);
            --n;
            std::swap(list[n], list[j]);
        }
        return list;
    }
};

}  // namespace zu

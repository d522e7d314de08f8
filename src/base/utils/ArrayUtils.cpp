#include "base/utils/ArrayUtils.h"

namespace zu {

std::vector<int32_t>& ArrayUtils::shuffle(std::vector<int32_t>& list, double seed) {
    // The elements are integers already, so carrying them through the 32-bit
    // conversion on the way changes nothing: the walk is the same.
    return shuffleVector(list, seed);
}

}  // namespace zu

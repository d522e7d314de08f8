#include "base/utils/IntConv.h"

#include <cmath>

namespace zu {

uint32_t toUint32(double d) {
    if (!std::isfinite(d)) return 0;
    // fmod is exact for binary64, so this is right far beyond 2^63.
    double m = std::fmod(std::trunc(d), 4294967296.0);
    if (m < 0) m += 4294967296.0;
    return static_cast<uint32_t>(m);
}

int32_t toInt32(double d) {
    return static_cast<int32_t>(toUint32(d));
}

int32_t clampToInt32(double d, int32_t lo, int32_t hi) {
    if (std::isnan(d)) return lo;
    const double t = std::trunc(d);
    if (t <= lo) return lo;
    if (t >= hi) return hi;
    return static_cast<int32_t>(t);
}

}  // namespace zu

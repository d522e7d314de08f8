#include "base/utils/Random.h"

#include "base/utils/IntConv.h"

namespace zu {

namespace {
// The shifts 21, 35, 4 of the 64-bit xorshift applied to 32-bit words: the
// shift by 35 wraps to 3. Left shifts are done on the unsigned pattern, which
// is what a signed left shift that wraps gives.
uint32_t xorShiftPass(uint32_t x) {
    x ^= x << 21;
    x ^= x >> 3;
    x ^= x << 4;
    return x;
}
}  // namespace

double Random::xorShift64(double seed) {
    return static_cast<int32_t>(xorShiftPass(toUint32(seed)));
}

double Random::random(double seed) {
    double x = xorShift64(seed);
    return x > 0 ? x * MAX_RATIO : x * MIN_MAX_RATIO;
}

uint32_t Random::rotateLeft(double x, double n) {
    uint32_t v = toUint32(x);
    uint32_t s = toUint32(n) & 31u;
    uint32_t back = (32u - s) & 31u;
    return (v << s) | (v >> back);
}

double Random::seedFromPair(double a, double b, double c) {
    double first = xorShift64(c * a);
    double second = rotateLeft(xorShift64(c * b), 32);
    return first + second + PAIR_ADDEND;
}

int32_t Random::index(double seed, int32_t n) {
    int32_t j = toInt32(random(seed) * n);
    return (n > 0 && j >= n) ? n - 1 : j;
}

}  // namespace zu

#pragma once

#include <cstdint>

namespace zu {

// The seeded generator behind every generated board and every seeded pick.
// It is a pure function of its seed: the same seed always gives the same
// number, so a board can be rebuilt from the player's seed alone. Seeds come
// in as reals (seed expressions are products of the player's seed and small
// integers, formed as binary64) and are converted to signed 32 bits here, with
// the wrapping conversion of IntConv, and nowhere else.
class Random {
  public:
    static constexpr double MAX_RATIO = 1.0 / 2147483647.0;
    static constexpr double MIN_MAX_RATIO = -MAX_RATIO;
    // Added to every pair seed, so that no pair seed is small.
    static constexpr double PAIR_ADDEND = 3405691582.0;

    // A real from 0 to 1: the magnitude of the seed's xorshift image times
    // MAX_RATIO. Three seeds give exactly 1 or slightly above, so an index
    // drawn from it must go through index().
    static double random(double seed);
    // The 32-bit xorshift image of the seed (a one-to-one map, 0 to 0), as a
    // signed value.
    static double xorShift64(double seed);
    // A seed from a pair of indexes and a base seed; not reduced to 32 bits.
    static double seedFromPair(double a, double b, double c);
    // Rotation of an unsigned 32-bit value; the count is taken modulo 32.
    static uint32_t rotateLeft(double x, double n);

    // The index int(random(seed) * n) into a list of n elements, held to the
    // last index for the seeds whose random() reaches 1.
    static int32_t index(double seed, int32_t n);
};

}  // namespace zu

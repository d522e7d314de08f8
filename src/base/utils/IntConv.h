#pragma once

#include <cstdint>

namespace zu {

// The runtime's real-to-integer conversions: truncate toward zero, then wrap
// modulo 2^32 (never saturate). NaN and the infinities give 0. Every seed
// expression goes through these, so generated boards depend on them.
int32_t toInt32(double d);
uint32_t toUint32(double d);

// The checked conversion, for numbers read from files that must lie in a
// range: truncated toward zero, then brought into lo..hi; NaN gives lo.
int32_t clampToInt32(double d, int32_t lo, int32_t hi);

}  // namespace zu

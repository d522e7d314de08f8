#pragma once

#include <cstdint>

namespace zu {

// The runtime's real-to-integer conversions: truncate toward zero, then wrap
// modulo 2^32 (never saturate). NaN and the infinities give 0. Every seed
// expression goes through these, so generated boards depend on them.
int32_t toInt32(double d);
uint32_t toUint32(double d);

}  // namespace zu

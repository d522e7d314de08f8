#pragma once

#include <string>

namespace zu {

// Number formatting and rounding for counters and prices.
class NumberUtils {
  public:
    // The value as an unsigned 32-bit integer with "," between groups of
    // three digits: 1234567 gives "1,234,567".
    static std::string addComma(double value);
    // The nearest multiple of step; halves go up (toward plus infinity).
    static double roundTo(double value, double step);
    static double roundTo5(double value) { return roundTo(value, 5); }
    static double roundTo50(double value) { return roundTo(value, 50); }
    static double roundTo100(double value) { return roundTo(value, 100); }
    static double roundTo1000(double value) { return roundTo(value, 1000); }
};

}  // namespace zu

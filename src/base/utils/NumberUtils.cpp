/*
 * Groups the digits of a wrapped unsigned integer and rounds to a step by the quotient's fraction.
 */
#include "base/utils/NumberUtils.h"

#include <cmath>

#include "base/utils/IntConv.h"

namespace zu {

std::string NumberUtils::addComma(double value) {
    std::string digits = std::to_string(toUint32(value));
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

double NumberUtils::roundTo(double value, double step) {
    // floor(x + 0.5) would round 0.49999999999999994 up; compare the fraction
    // instead.
    double x = value / step;
    double r = std::floor(x);
    // For -7.5 and step 5, x is -1.5 and r is -2; the fraction 0.5 lifts r to -1, giving -5.
    if (x - r >= 0.5) r += 1;
    return r * step;
}

}  // namespace zu

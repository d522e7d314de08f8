/*
 * Counts three channels up in turn and converts the counters to a tint; once blue has reached
 * RAMP_END, further steps repeat the last tint.
 */
#include "model/tower/TowerTintRamp.h"

namespace zu {

TowerTintRamp& TowerTintRamp::shared() {
    static TowerTintRamp ramp;
    return ramp;
}

TowerTintRamp::Tint TowerTintRamp::step() {
    if (r_ < RAMP_END) {
        ++r_;
    } else if (g_ < RAMP_END) {
        ++g_;
    } else if (b_ < RAMP_END) {
        ++b_;
    }
    return tintOf(r_, g_, b_);
}

TowerTintRamp::Tint TowerTintRamp::tintOf(int r, int g, int b) {
    return {(133 + 2.0 * r) / 255, (58 + 2.0 * g) / 255, (62 + 2.0 * b) / 255};
}

}  // namespace zu

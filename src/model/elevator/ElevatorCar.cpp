#include "model/elevator/ElevatorCar.h"

namespace zu {

bool ElevatorCar::setEnergy(double value) {
    if (value > maxEnergy_) return false;
    energy_ = value < 0 ? 0 : value;
    return true;
}

double ElevatorCar::releaseEnergy() {
    // A cap of 0 holds no energy: 0 / 0 would be no number, and the launch
    // speed and the car's height with it.
    double ratio = maxEnergy_ > 0 ? energy_ / maxEnergy_ : 0;
    if (ratio > FULL_ABOVE && ratio <= 1) ratio = 1;
    maxEnergy_ = energy_;
    energy_ = 0;
    return ratio;
}

double ElevatorCar::gaugeMaskTop() const {
    return GAUGE_HEIGHT - GAUGE_HEIGHT / FULL_ENERGY * energy_;
}

double ElevatorCar::capMarkerY() const {
    return GAUGE_HEIGHT - maxEnergy_ / FULL_ENERGY * GAUGE_HEIGHT - MARKER_HEIGHT;
}

}  // namespace zu

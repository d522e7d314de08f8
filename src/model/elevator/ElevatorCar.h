#pragma once

namespace zu {

// The elevator car's charge: an energy that grows up to a cap, and a
// release that gives how close the charge came to the cap and lowers the
// cap to what was released, so every launch must come closer. The gauge
// over the car shows the energy; a marker shows the cap.
class ElevatorCar {
  public:
    static constexpr double FULL_ENERGY = 100;
    static constexpr double GAUGE_WIDTH = 258;
    static constexpr double GAUGE_HEIGHT = 380;
    static constexpr double MARKER_HEIGHT = 40;
    // A release above this share of the cap counts as a full one.
    static constexpr double FULL_ABOVE = 0.98;

    double energy() const { return energy_; }
    double maxEnergy() const { return maxEnergy_; }

    // False, and nothing changes, for a value above the cap; a value below
    // 0 is stored as 0.
    bool setEnergy(double value);
    // The energy over the cap, 1 for anything above FULL_ABOVE up to the
    // cap; the cap becomes the energy, and the energy 0. With a cap of 0
    // there is nothing to release, and the share is 0.
    double releaseEnergy();

    // Where the gauge's mask begins, from the gauge's top: the gauge shows
    // energy / 100 of its height, from the bottom.
    double gaugeMaskTop() const;
    // The cap marker's y, its bottom edge on the cap's level.
    double capMarkerY() const;

  private:
    double energy_ = 0;
    double maxEnergy_ = FULL_ENERGY;
};

}  // namespace zu

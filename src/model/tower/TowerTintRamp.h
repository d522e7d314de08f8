#pragma once

namespace zu {

// The colours of the tower's blocks: every block view made (the tower's
// blocks, their falling pieces and their light-up copies alike) steps the
// ramp once and takes the tint of the step. Red rises first, then green,
// then blue, each by 1 up to 128; the white art is multiplied by the tint,
// whose channels may pass 1.
class TowerTintRamp {
  public:
    static constexpr int RAMP_END = 128;

    struct Tint {
        double red;
        double green;
        double blue;
    };

    // The one ramp all block views share; the tower resets it before it
    // makes its base block.
    static TowerTintRamp& shared();

    void reset() { r_ = g_ = b_ = 0; }
    // Steps the ramp and gives the new step's tint.
    Tint step();
    // The tint of the ramp's counters.
    static Tint tintOf(int r, int g, int b);

    int r() const { return r_; }
    int g() const { return g_; }
    int b() const { return b_; }

  private:
    int r_ = 0;
    int g_ = 0;
    int b_ = 0;
};

}  // namespace zu

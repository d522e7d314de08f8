#pragma once

#include "view/widgets/UIImage.h"

namespace zu {

// One magnet of a pair: a band of the magnet's art, its full height unless
// an inset cuts it down.
class ElevatorMagnetObject : public UIImage {
  public:
    static constexpr const char* ATLAS = "game_elevator";

    explicit ElevatorMagnetObject(AssetStorePtr assets);

    // Shows the band from the inset to the height less the inset; -1 takes
    // half of what the magnet has lost of its original height.
    void updateHeight(double inset = -1);

  protected:
    void init() override;
};

}  // namespace zu

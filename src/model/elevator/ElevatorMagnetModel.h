#pragma once

#include <string>

#include "base/message/GameModel.h"

namespace zu {

// The model of one magnet view: no data, no messages, and the magnet's
// height with the band its view shows of it.
class ElevatorMagnetModel : public GameModel {
  public:
    static constexpr int MAGNET_HEIGHT = 384;
    static constexpr int ORIGINAL_MAGNET_HEIGHT = 384;
    static constexpr int MAGNET_WIDTH = 69;

    struct Band {
        double top;
        double bottom;
    };
    // The band from the inset to the height less the inset; the inset -1
    // takes half of what the magnet has lost of its original height.
    static Band band(double inset = -1) {
        if (inset == -1) inset = (ORIGINAL_MAGNET_HEIGHT - MAGNET_HEIGHT) / 2.0;
        return {inset, ORIGINAL_MAGNET_HEIGHT - inset};
    }

    void dispose() override {}
    std::string className() const override { return "ElevatorMagnetModel"; }
};

}  // namespace zu

#pragma once

#include "model/elevator/ElevatorCar.h"
#include "platform/display/Quad.h"
#include "view/widgets/UIImage.h"

namespace zu {

// The car, with its energy gauge over it: a gradient that shows the charge
// from the bottom up, and the marker of the car's cap.
class ElevatorElevatorObject : public UIImage {
  public:
    static constexpr const char* ATLAS = "game_elevator";
    static constexpr uint32_t GAUGE_TOP = 0xFA00A2;
    static constexpr uint32_t GAUGE_BOTTOM = 0x5B0000;
    static constexpr uint32_t MARKER_COLOR = 0xBC0BDC;

    explicit ElevatorElevatorObject(AssetStorePtr assets);

    // Shows the car's charge and cap.
    void showCharge(const ElevatorCar& car);

    const QuadPtr& gauge() const { return _gauge; }
    const QuadPtr& capMarker() const { return _capMarker; }

  protected:
    void init() override;

  private:
    QuadPtr _gauge;
    QuadPtr _capMarker;
};

}  // namespace zu

/*
 * Lays a gradient quad and a cap marker over the car's image and sets both from an ElevatorCar.
 * The car's numbers come in through showCharge(); nothing here computes them.
 */
#include "game/elevator/ElevatorElevatorObject.h"

#include "model/elevator/ElevatorElevatorModel.h"

namespace zu {

ElevatorElevatorObject::ElevatorElevatorObject(AssetStorePtr assets)
    : UIImage(std::move(assets), ATLAS, "elevator") {}

void ElevatorElevatorObject::init() {
    UIImage::init();
    setModel(std::make_shared<ElevatorElevatorModel>());
    _gauge = Quad::create(ElevatorCar::GAUGE_WIDTH, ElevatorCar::GAUGE_HEIGHT, GAUGE_TOP);
    // Corners 0 and 1 are the top ones.
    _gauge->setVertexColor(2, GAUGE_BOTTOM);
    _gauge->setVertexColor(3, GAUGE_BOTTOM);
    _gauge->setTouchable(false);
    addChild(_gauge);
    _capMarker = Quad::create(ElevatorCar::GAUGE_WIDTH, ElevatorCar::MARKER_HEIGHT, MARKER_COLOR);
    _capMarker->setTouchable(false);
    addChild(_capMarker);
    // A default car gives the gauge and marker a valid state before the first frame.
    showCharge(ElevatorCar());
}

void ElevatorElevatorObject::showCharge(const ElevatorCar& car) {
    // Clipping keeps the gradient in place instead of squeezing it: a mask top at a quarter of the
    // height leaves the lower three quarters visible.
    const double top = car.gaugeMaskTop();
    const Rectangle shown{0, top, ElevatorCar::GAUGE_WIDTH, ElevatorCar::GAUGE_HEIGHT - top};
    _gauge->setClipRect(&shown);
    _capMarker->setY(car.capMarkerY());
}

}  // namespace zu

/*
 * Shows a magnet's image, clipped to the band the model works out from an inset.
 */
#include "game/elevator/ElevatorMagnetObject.h"

#include "model/elevator/ElevatorMagnetModel.h"

namespace zu {

ElevatorMagnetObject::ElevatorMagnetObject(AssetStorePtr assets)
    : UIImage(std::move(assets), ATLAS, "magnet") {}

void ElevatorMagnetObject::init() {
    UIImage::init();
    setModel(std::make_shared<ElevatorMagnetModel>());
}

void ElevatorMagnetObject::updateHeight(double inset) {
    const auto band = ElevatorMagnetModel::band(inset);
    // A rectangle takes a height, not a bottom: a band from 20 to 364 is 344 high.
    const Rectangle clip{0, band.top, ElevatorMagnetModel::MAGNET_WIDTH, band.bottom - band.top};
    setClipRect(&clip);
}

}  // namespace zu

/*
 * Shows one shaft segment's image and gives it its model; the scene places and recycles it.
 */
#include "game/elevator/ElevatorTubeObject.h"

#include "model/elevator/ElevatorTubeModel.h"

namespace zu {

ElevatorTubeObject::ElevatorTubeObject(AssetStorePtr assets)
    : UIImage(std::move(assets), ATLAS, "shaft") {}

void ElevatorTubeObject::init() {
    UIImage::init();
    setModel(std::make_shared<ElevatorTubeModel>());
}

}  // namespace zu

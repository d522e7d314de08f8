#pragma once

#include "view/widgets/UIImage.h"

namespace zu {

// One segment of the endless shaft.
class ElevatorTubeObject : public UIImage {
  public:
    static constexpr const char* ATLAS = "game_elevator";

    explicit ElevatorTubeObject(AssetStorePtr assets);

  protected:
    void init() override;
};

}  // namespace zu

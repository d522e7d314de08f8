#pragma once

#include <string>

#include "base/message/GameModel.h"

namespace zu {

// The model of one shaft segment view: no data, no messages.
class ElevatorTubeModel : public GameModel {
  public:
    void dispose() override {}
    std::string className() const override { return "ElevatorTubeModel"; }
};

}  // namespace zu

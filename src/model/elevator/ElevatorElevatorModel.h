#pragma once

#include <string>

#include "base/message/GameModel.h"

namespace zu {

// The model of the car's view: no data, no messages; the car's charge is
// ElevatorCar's.
class ElevatorElevatorModel : public GameModel {
  public:
    void dispose() override {}
    std::string className() const override { return "ElevatorElevatorModel"; }
};

}  // namespace zu

#pragma once

#include <string>

#include "view/widgets/UIObject.h"

namespace zu {

// The container of one pair of magnets, one on each side of the shaft.
class ElevatorMagnetsObject : public UIObject {
  public:
    explicit ElevatorMagnetsObject(std::string name) : UIObject(std::move(name)) {}
};

}  // namespace zu

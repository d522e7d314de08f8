#pragma once

#include <memory>
#include <string>

#include "model/domino/DominoItem.h"

namespace zu {

// A hint bonus: its view gives the player one hint when it is collected.
class DominoItem_Hint : public DominoItem {
  public:
    DominoItem_Hint(int worldIndex, std::string atlas);

    std::shared_ptr<GameItem> clone(const std::string& name = "") const override;

    std::string className() const override { return "DominoItem_Hint"; }
};

}  // namespace zu

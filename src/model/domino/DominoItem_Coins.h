#pragma once

#include <memory>
#include <string>

#include "model/domino/DominoItem.h"

namespace zu {

// A coins bonus: its view pays the player 50 coins when it is collected.
class DominoItem_Coins : public DominoItem {
  public:
    DominoItem_Coins(int worldIndex, std::string atlas);

    std::shared_ptr<GameItem> clone(const std::string& name = "") const override;

    std::string className() const override { return "DominoItem_Coins"; }
};

}  // namespace zu

#pragma once

#include <memory>
#include <string>

#include "model/domino/DominoItem.h"

namespace zu {

// A life bonus: its view gives the player a life when it is collected.
class DominoItem_Life : public DominoItem {
  public:
    DominoItem_Life(int worldIndex, std::string atlas);

    std::shared_ptr<GameItem> clone(const std::string& name = "") const override;

    // Opens the hole the bonus lies on.
    void unlock();

    std::string className() const override { return "DominoItem_Life"; }
};

}  // namespace zu

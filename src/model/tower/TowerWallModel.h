#pragma once

#include <string>

#include "base/message/GameModel.h"

namespace zu {

// The model of one tower block view. It has no state and sends nothing: the
// block's cuts are the view's, and the tower's arithmetic is TowerStack's.
class TowerWallModel : public GameModel {
  public:
    void dispose() override {}
    std::string className() const override { return "TowerWallModel"; }
};

}  // namespace zu

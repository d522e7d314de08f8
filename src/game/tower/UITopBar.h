#pragma once

#include "game/round/UITopBar_Score.h"

namespace zu::tower {

// The stack tower's bar: the in-game bar with the round score beside the
// pause button.
class UITopBar : public UITopBar_Score {
  public:
    using UITopBar_Score::UITopBar_Score;
};

}  // namespace zu::tower

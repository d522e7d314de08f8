#pragma once

#include "game/round/UITopBar_Score.h"

namespace zu::lumberjack {

// The lumberjack's bar: the in-game bar with the round score beside the
// pause button, as the tower's.
class UITopBar : public UITopBar_Score {
  public:
    using UITopBar_Score::UITopBar_Score;
};

}  // namespace zu::lumberjack

#pragma once

#include "game/tower/UITopBar.h"

namespace zu::lumberjack {

// The lumberjack's bar is the tower's: the in-game bar with the round score
// beside the pause button.
class UITopBar : public tower::UITopBar {
  public:
    using tower::UITopBar::UITopBar;
};

}  // namespace zu::lumberjack

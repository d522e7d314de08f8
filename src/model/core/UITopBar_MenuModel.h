#pragma once

#include "base/message/GameModel.h"

namespace zu {

// The menu top bars' model: every change of "player" reaches the bar as it
// is, under the change's own id.
class UITopBar_MenuModel : public GameModel {
  public:
    UITopBar_MenuModel();
    void dispose() override;
};

}  // namespace zu

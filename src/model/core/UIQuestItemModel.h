#pragma once

#include "base/message/GameModel.h"

namespace zu {

// The model of a quest item icon: of the changes that reach it, only
// "setData" goes on, as {name, value}. It connects to no table itself.
class UIQuestItemModel : public GameModel {
  public:
    void onDataMessage(GameEvent& event) override;
};

}  // namespace zu

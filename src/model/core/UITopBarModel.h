#pragma once

#include <cstdint>

#include "base/message/GameModel.h"
#include "model/database/GameData.h"

namespace zu {

// The in-game top bar's model: connected to "player" for the score, but it
// passes no change on; the bar reads what it shows when it needs it.
class UITopBarModel : public GameModel {
  public:
    UITopBarModel();

    int32_t coins() const;

    void onDataMessage(GameEvent&) override {}
    void dispose() override;

  protected:
    GameDataPtr player_;
};

}  // namespace zu

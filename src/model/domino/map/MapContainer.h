#pragma once

#include <memory>

#include "base/message/GameModel.h"
#include "model/database/GameData.h"

namespace zu {

// The model behind the scrolling map: its scroll position, and the move of
// the player's furthest position on to the next element once it is won.
class MapContainer : public GameModel {
  public:
    MapContainer();

    void tryMovingToNextElement();

    void onDataMessage(GameEvent& event) override;
    void dispose() override;

    std::string className() const override { return "MapContainer"; }

    double y = 0;

  private:
    GameDataPtr table_;
};

}  // namespace zu

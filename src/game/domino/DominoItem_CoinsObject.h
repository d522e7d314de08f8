#pragma once

#include <memory>

#include "game/domino/DominoItemObject.h"

namespace zu {

// A coins bonus: 50 coins to the round's score when it is collected.
class DominoItem_CoinsObject : public DominoItemObject {
  public:
    static constexpr double COINS = 50;
    // The third argument is there for the callers that pass one; it means nothing.
    DominoItem_CoinsObject(DominoBoardRef scene, std::shared_ptr<DominoItem> item, int = 0)
        : DominoItemObject(std::move(scene), std::move(item)) {}

    void collectEffect(Callback onFinished, bool playerInitiated) override;
};

}  // namespace zu

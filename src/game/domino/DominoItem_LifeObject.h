#pragma once

#include <memory>

#include "game/domino/DominoItemObject.h"

namespace zu {

// A life bonus: one more life when it is collected, past the most lives if need be.
class DominoItem_LifeObject : public DominoItemObject {
  public:
    // The third argument is there for the callers that pass one; it means nothing.
    DominoItem_LifeObject(DominoBoardRef scene, std::shared_ptr<DominoItem> item, int = 0)
        : DominoItemObject(std::move(scene), std::move(item)) {}

    void collectEffect(Callback onFinished, bool playerInitiated) override;
};

}  // namespace zu

#pragma once

#include <memory>

#include "game/domino/DominoItemObject.h"

namespace zu {

// A hint bonus: one more hint when it is collected.
class DominoItem_HintObject : public DominoItemObject {
  public:
    // The third argument is there for the callers that pass one; it means nothing.
    DominoItem_HintObject(DominoBoardRef scene, std::shared_ptr<DominoItem> item, int = 0)
        : DominoItemObject(std::move(scene), std::move(item)) {}

    void collectEffect(Callback onFinished, bool playerInitiated) override;
};

}  // namespace zu

#pragma once

#include <memory>

#include "game/domino/DominoItemObject.h"

namespace zu {

class DominoHoleObject;
class DominoItem_Key;

// A key: collected by the player it flies to the locked slot it opens and
// opens it on landing; it never goes to the inventory.
class DominoItem_KeyObject : public DominoItemObject {
  public:
    DominoItem_KeyObject(DominoBoardRef scene, std::shared_ptr<DominoItem> item, int = 0);

    // The slot view the key flies to; set just before it is collected.
    void setTargetHole(const std::shared_ptr<DominoHoleObject>& holeView) { hole = holeView; }

    void collectEffect(Callback onFinished, bool playerInitiated) override;
    // A key stays opaque whether it is locked or not.
    void updateLocked() override;
    void onModelMessage(GameEvent& event) override;

    std::shared_ptr<DominoItem_Key> myModel() const;

    std::weak_ptr<DominoHoleObject> hole;
};

}  // namespace zu

/*
 * Sends a collected key to its target slot and unlocks through the model when the motion ends. The
 * flight and the plain fade finish through the same closure, which reports back first and unlocks
 * second. The target view has to be set before collecting starts.
 */
#include "game/domino/DominoItem_KeyObject.h"

#include "game/domino/DominoHoleObject.h"
#include "game/domino/DominoPieceObject.h"
#include "model/domino/DominoItem_Key.h"
#include "platform/runtime/SoundManager.h"

namespace zu {

DominoItem_KeyObject::DominoItem_KeyObject(DominoBoardRef scene, std::shared_ptr<DominoItem> item,
                                           int)
    : DominoItemObject(std::move(scene), std::move(item)) {
    _addToInventory = false;
}

std::shared_ptr<DominoItem_Key> DominoItem_KeyObject::myModel() const {
    return std::dynamic_pointer_cast<DominoItem_Key>(item_);
}

void DominoItem_KeyObject::updateLocked() {
    if (!item_->locked()) setVisible(true);
    setAlpha(1);
}

void DominoItem_KeyObject::onModelMessage(GameEvent& event) {
    DominoItemObject::onModelMessage(event);
    if (event.result()->get("id").toString() == "updateLocked") updateLocked();
}

void DominoItem_KeyObject::collectEffect(Callback onFinished, bool playerInitiated) {
    std::weak_ptr<DominoItem_KeyObject> weak = sharedAs<DominoItem_KeyObject>();
    auto open = [weak, onFinished = std::move(onFinished)](bool landed) {
        auto view = weak.lock();
        if (!view) return;
        if (landed) SoundManager::instance().play("unlock");
        if (onFinished) onFinished();
        if (auto key = view->myModel()) key->unlock();
    };
    auto target = hole.lock();
    auto parent = parentShared();
    // With no slot or parent to measure a flight by, the key fades where it is, but the unlock
    // still follows, only without its sound.
    if (!playerInitiated || !target || !parent) {
        fadeAway([open] { open(false); });
        return;
    }
    // Onto the first cell of the target slot.
    Point p = parent->globalToLocal(target->localToGlobal({0, 0}));
    // The final alpha is 1, so unlike other jumping items the key is still in view when it lands.
    sparkleJump(
        p.x + DominoPieceObject::borderW / 2, p.y + DominoPieceObject::borderH / 2, 1,
        [open] { open(true); }, Transitions::EASE_OUT);
}

}  // namespace zu

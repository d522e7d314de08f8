/*
 * Wraps an id and params into a MODEL_MESSAGE event and dispatches it before returning.
 */
#include "base/message/GameModelEventHub.h"

#include <stdexcept>

#include "base/message/GameEvent.h"

namespace zu {

void GameModelEventHub::sendEvent(const std::string& id, RecordPtr params) {
    // Checked before the event exists, so a refused message reaches no listener.
    if (id == RESERVED_ID)
        throw std::logic_error(
            "setData message reserved for GameData, choose a different id for sending messages "
            "to model " +
            std::to_string(modelId_));
    GameEvent e(GameEvent::MODEL_MESSAGE,
                rec({{"id", id}, {"params", params ? params : rec()}, {"type", kind_}}));
    dispatchEvent(e);
}

}  // namespace zu

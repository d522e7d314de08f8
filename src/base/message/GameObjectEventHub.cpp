/*
 * Wraps a message for a view into an OBJECT_MESSAGE event and delivers it synchronously, with an
 * empty record for null params.
 */
#include "base/message/GameObjectEventHub.h"

#include "base/message/GameEvent.h"

namespace zu {

void GameObjectEventHub::sendEvent(const std::string& id, RecordPtr params) {
    GameEvent e(GameEvent::OBJECT_MESSAGE, rec({{"id", id}, {"params", params ? params : rec()}}));
    dispatchEvent(e);
}

}  // namespace zu

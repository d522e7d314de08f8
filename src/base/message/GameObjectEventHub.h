#pragma once

#include <memory>
#include <string>

#include "base/core/Value.h"
#include "base/message/EventDispatcher.h"

namespace zu {

// The message hub of one view. Models send on it; the owning view listens
// for OBJECT_MESSAGE and handles each message in onModelMessage.
class GameObjectEventHub : public EventDispatcher {
  public:
    explicit GameObjectEventHub(int ownerId = -1) : ownerId_(ownerId) {}

    std::string className() const override { return "GameObjectEventHub"; }

    // The owning view's id.
    int id() const { return ownerId_; }
    int ownerId() const { return ownerId_; }

    // Dispatches OBJECT_MESSAGE with the result {id, params}.
    void sendEvent(const std::string& id, RecordPtr params = nullptr);

  private:
    int ownerId_;
};

using GameObjectEventHubPtr = std::shared_ptr<GameObjectEventHub>;

}  // namespace zu

#pragma once

#include <memory>
#include <string>

#include "base/core/Value.h"
#include "base/message/EventDispatcher.h"

namespace zu {

// One of a model's two hubs: "model" for messages addressed to the model,
// "data" for the change records of the tables it is connected to. Both carry
// MODEL_MESSAGE events.
class GameModelEventHub : public EventDispatcher {
  public:
    static constexpr const char* KIND_MODEL = "model";
    static constexpr const char* KIND_DATA = "data";
    // Tables dispatch their change records under this id straight on data
    // hubs; nobody may post it through sendEvent.
    static constexpr const char* RESERVED_ID = "setData";

    GameModelEventHub(int modelId, std::string kind) : modelId_(modelId), kind_(std::move(kind)) {}

    std::string className() const override { return "GameModelEventHub"; }

    int id() const { return modelId_; }
    const std::string& kind() const { return kind_; }

    // Dispatches MODEL_MESSAGE with the result {id, params, type: kind}.
    // Throws std::logic_error for the reserved id "setData".
    void sendEvent(const std::string& id, RecordPtr params = nullptr);

  private:
    int modelId_;
    std::string kind_;
};

using GameModelEventHubPtr = std::shared_ptr<GameModelEventHub>;

}  // namespace zu

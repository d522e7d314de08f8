#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "base/message/GameModel.h"
#include "base/message/GameObjectEventHub.h"
#include "base/core/Value.h"

namespace zu::test {

// Stands in for one view of a model: connects a hub of its own, keeps every
// message the model sends it in order, and hands each to an optional answer.
class ModelProbe {
  public:
    using Answer = std::function<void(const std::string& id, const RecordPtr& params)>;

    explicit ModelProbe(GameModel& model, Answer answer = nullptr);
    ModelProbe(const ModelProbe&) = delete;
    ModelProbe& operator=(const ModelProbe&) = delete;

    std::vector<std::string> ids() const;
    size_t count(const std::string& id) const;
    // The params of the last message with that id; null when none came.
    RecordPtr last(const std::string& id) const;
    void clear() { messages.clear(); }

    std::vector<std::pair<std::string, RecordPtr>> messages;

  private:
    static int nextId_;
    GameObjectEventHubPtr hub_;
    Answer answer_;
};

}  // namespace zu::test

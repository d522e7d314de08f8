#pragma once

#include <functional>
#include <memory>

#include "base/core/Value.h"
#include "view/core/GameObject.h"

namespace zu {

class SceneObject;

// A small view bound to the player table, part of every scene: each change
// of the table reaches it as a "setData" message and goes to its callback
// and then to the callback hook of subclasses. Its model is its own and
// closes its table connection when disposed with it.
class PlayerObserverObject : public GameObject {
  public:
    using Callback = std::function<void(const RecordPtr& change)>;
    static constexpr const char* SET_DATA = "setData";

    PlayerObserverObject(const std::shared_ptr<SceneObject>& scene, Callback callback);

    void onModelMessage(GameEvent& event) override;

  protected:
    void init() override;
    // For subclasses; called after the callback with each change record.
    virtual void callback(const RecordPtr& /*change*/) {}

    std::weak_ptr<SceneObject> _scene;

  private:
    Callback _callback;
};

using PlayerObserverObjectPtr = std::shared_ptr<PlayerObserverObject>;

}  // namespace zu

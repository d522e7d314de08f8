/*
 * Gives each "setData" message of its own PlayerObserver model to the stored callback and then to
 * the virtual hook, and drops other messages. It adds itself to its scene in init, if the scene
 * still exists.
 */
#include "view/scene/PlayerObserverObject.h"

#include "model/core/MyPlayer.h"
#include "view/scene/SceneObject.h"

namespace zu {

PlayerObserverObject::PlayerObserverObject(const std::shared_ptr<SceneObject>& scene,
                                           Callback callback)
    : GameObject("PlayerObserver"), _scene(scene), _callback(std::move(callback)) {}

void PlayerObserverObject::init() {
    GameObject::init();
    setModel(std::make_shared<PlayerObserver>());
    if (auto scene = _scene.lock()) scene->addChild(sharedAs<DisplayObject>());
}

void PlayerObserverObject::onModelMessage(GameEvent& event) {
    const RecordPtr& message = event.result();
    if (message->get("id").asString() != SET_DATA) return;
    Value params = message->get("params");
    // Params that are not a record become a fresh record, so neither callback is given null.
    RecordPtr change = params.isRecord() ? params.asRecord() : rec();
    if (_callback) _callback(change);
    callback(change);
}

}  // namespace zu

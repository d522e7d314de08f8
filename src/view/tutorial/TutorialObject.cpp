/*
 * Connects the Tutorial model to a scene. init makes the object a child of the scene and takes the
 * shared Tutorial instance as its model; that model's messages arrive in onModelMessage, and
 * requests not yet seen go on to onTutorialMessage. In the other direction, showTutorial builds a
 * popup and queueTutorial hands it to the scene's popupManager and marks the key as seen. The
 * scene is held weakly, so it is locked at each use.
 */
#include "view/tutorial/TutorialObject.h"

#include <stdexcept>

#include "base/core/Debug.h"
#include "model/database/GameData.h"
#include "view/scene/SceneObject.h"

namespace zu {

TutorialObject::TutorialObject(const std::shared_ptr<SceneObject>& scene)
    : GameObject("TutorialObject"), _scene(scene) {}

void TutorialObject::init() {
    GameObject::init();
    // Done here and not in the constructor, because sharedAs needs a shared_ptr that already owns
    // the object.
    if (auto scene = _scene.lock()) scene->addChild(sharedAs<DisplayObject>());
    // The flags outlive every scene.
    setAutoDisposeModel(false);
    setModel(Tutorial::getInstance());
}

void TutorialObject::onModelMessage(GameEvent& event) {
    const RecordPtr& message = event.result();
    std::string id = message->get("id").toString();
    if (id == Tutorial::MSG_MODEL_MESSAGE) {
        const Value& params = message->get("params");
        // A tutorial message without a record in params is dropped quietly and does not count as
        // an unknown message.
        if (!params.isRecord()) return;
        const RecordPtr& request = params.asRecord();
        if (!tutorial()->wasTutorial(request->get("id").toString())) onTutorialMessage(request);
    } else if (id != GameData::SET_DATA) {
        throw std::runtime_error("Unknown model message!");
    }
}

void TutorialObject::onTutorialMessage(const RecordPtr& request) {
    Debug::log("Implement tutorial message handler! Got message: " + request->get("id").toString(),
               1);
}

std::shared_ptr<UIPopup_Tutorial> TutorialObject::showTutorial(const std::string& key,
                                                               const std::string& animationName,
                                                               const std::string& gameId,
                                                               const std::string& caption, bool) {
    auto popup =
        GameObject::create<UIPopup_Tutorial>(_scene.lock(), animationName, gameId, caption);
    queueTutorial(key, popup);
    return popup;
}

void TutorialObject::queueTutorial(const std::string& key, const PopupPtr& popup) {
    if (auto scene = _scene.lock()) scene->popupManager->queuePopup(popup);
    // A changed flag comes back to onModelMessage as SET_DATA, which is let through there without
    // any action.
    tutorial()->setVar(key, SEEN);
}

}  // namespace zu

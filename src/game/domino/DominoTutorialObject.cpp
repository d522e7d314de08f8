/*
 * Turns a tutorial request into a queued popup: the request's id is looked up in a fixed table,
 * and the entry found supplies the animation, the caption and the queue key. An unknown id or a
 * scene that has gone ends the path with nothing queued.
 */
#include "game/domino/DominoTutorialObject.h"

#include <array>

#include "game/domino/DominoSceneObject.h"
#include "game/round/UIMyPopup_Tutorial.h"

namespace zu {

namespace {
const std::array<DominoTutorialObject::Entry, 6> TUTORIALS = {{
    {"start", "Tutorial_1", "Drag tiles into empty slots, match adjacent dots"},
    {"bonus", "Tutorial_2", "Free the bonus by surrounding it"},
    {"locks", "Tutorial_3", "Free keys to open locked tiles"},
    {"bomb", "Tutorial_4", "Time bonuses expire if you take too long"},
    {"automoves", "Tutorial_5", "Use automove to eliminate difficult tiles"},
    {"zoom", "Tutorial_zoom", "Double tap the puzzle to zoom in / out"},
}};
}  // namespace

// The match is exact and case-sensitive. The result points into the static table, so callers may
// keep it but must not free it; null means no entry.
const DominoTutorialObject::Entry* DominoTutorialObject::find(const std::string& id) {
    for (const auto& e : TUTORIALS) {
        if (id == e.id) return &e;
    }
    return nullptr;
}

DominoTutorialObject::DominoTutorialObject(const std::shared_ptr<SceneObject>& scene)
    : TutorialObject(scene) {}

std::shared_ptr<DominoSceneObject> DominoTutorialObject::scene() const {
    return std::dynamic_pointer_cast<DominoSceneObject>(_scene.lock());
}

void DominoTutorialObject::onTutorialMessage(const RecordPtr& request) {
    // A missing request is handled like an unknown id.
    const Entry* entry = request ? find(request->get("id").toString()) : nullptr;
    // Ids this game has no tutorial for are someone else's.
    if (!entry) return;
    showTutorial(entry->id, entry->animation, GAME_ID, entry->caption);
}

std::shared_ptr<UIPopup_Tutorial> DominoTutorialObject::showTutorial(
    const std::string& key, const std::string& animationName, const std::string& gameId,
    const std::string& caption, bool) {
    // The popup needs a live scene, so callers must be ready for null.
    auto s = _scene.lock();
    if (!s) return nullptr;
    auto popup = GameObject::create<UIMyPopup_Tutorial>(s, animationName, gameId, caption);
    queueTutorial(key, popup);
    return popup;
}

}  // namespace zu

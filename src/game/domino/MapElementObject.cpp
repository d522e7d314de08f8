/*
 * Links an element's view to its group weakly, so the scene is looked up on each call and may be
 * null.
 */
#include "game/domino/MapElementObject.h"

#include "game/domino/MapGroupObject.h"
#include "view/scene/SceneObject.h"

namespace zu {

MapElementObject::MapElementObject(const std::shared_ptr<MapGroupObject>& group,
                                   MapElementPtr element)
    : UIObject("MapElementObject"), _group(group), _element(std::move(element)) {
    // Taken once, at construction; with no group or scene it stays unset.
    if (auto s = group ? group->scene() : nullptr) _assets = s->assets();
}

std::shared_ptr<SceneObject> MapElementObject::scene() const {
    auto g = group();
    return g ? g->scene() : nullptr;
}

void MapElementObject::init() {
    UIObject::init();
    setAutoDisposeModel(false);
    updateObjectDetails();
}

}  // namespace zu

/*
 * Builds the markers of one map group and passes refreshes on to them. display() makes a view for
 * each level record, and update(), called directly or by a model message, refreshes those views
 * and moves the shine. The scene, and with it the animation clock for the shine, is reached
 * through a weak link to the world, so it can be gone at any of these steps.
 */
#include "game/domino/MapGroupObject.h"

#include <stdexcept>

#include "game/domino/MapLevelObject.h"
#include "game/domino/MapWorldObject.h"
#include "model/core/MyPlayer.h"
#include "model/domino/level/MapLevel.h"
#include "view/scene/SceneObject.h"

namespace zu {

MapGroupObject::MapGroupObject(const std::shared_ptr<MapWorldObject>& world, MapGroupPtr group)
    : GameObject("MapGroupObject"), _world(world), _group(std::move(group)) {}

std::shared_ptr<SceneObject> MapGroupObject::scene() const {
    auto w = world();
    return w ? w->scene() : nullptr;
}

void MapGroupObject::init() {
    GameObject::init();
    // The group is a record of the catalogue that outlives every map.
    setAutoDisposeModel(false);
    setModel(_group);
}

void MapGroupObject::display() {
    GameObject::display();
    auto self = sharedAs<MapGroupObject>();
    // Elements that aren't levels get no view, so getElementObject() returns null for their ids.
    for (const auto& element : _group->mapElements) {
        if (element->type != MapElement::TYPE_LEVEL) continue;
        auto level = std::dynamic_pointer_cast<MapLevel>(element);
        if (!level) continue;
        auto view = GameObject::create<MapLevelObject>(self, level);
        _levelObjects.push_back(view);
        _elementObjects.push_back(view);
    }
    // Shown in reverse so that the first record ends up on top: levels A, B, C are added as C, B,
    // A.
    for (auto it = _elementObjects.rbegin(); it != _elementObjects.rend(); ++it) {
        (*it)->display();
        if (std::dynamic_pointer_cast<MapLevelObject>(*it)) (*it)->showBatch(true);
        addChild(*it);
    }
}

void MapGroupObject::update() {
    GameObject::update();
    auto s = scene();
    AnimatePtr clock = s ? s->particlesAnimate : nullptr;
    auto player = MyPlayer::getInstance();
    // Each element's effect is stopped before the furthest one is picked, so a shine left on the
    // previous one goes when the player advances.
    for (auto it = _elementObjects.rbegin(); it != _elementObjects.rend(); ++it) {
        (*it)->update();
        (*it)->effectStop(clock);
        const bool furthest = _group->id == player->maxGroupIndex() &&
                              (*it)->element()->id == player->maxElementIndex();
        if (furthest && clock) (*it)->shineEffect(clock, SHINE_DELAY, -1, true);
    }
}

std::shared_ptr<MapLevelObject> MapGroupObject::getLevelObject(int levelIndex) const {
    for (const auto& l : _levelObjects)
        if (l->myModel()->levelIndex == levelIndex) return l;
    return nullptr;
}

std::shared_ptr<MapElementObject> MapGroupObject::getElementObject(int id) const {
    for (const auto& e : _elementObjects)
        if (e->element()->id == id) return e;
    return nullptr;
}

void MapGroupObject::onModelMessage(GameEvent& event) {
    const std::string id = event.result()->get("id").toString();
    if (id == MSG_UNLOCKED || id == MSG_UPDATE) {
        update();
        return;
    }
    throw std::runtime_error("Unrecognized MapGroup model message!");
}

void MapGroupObject::destruct() {
    auto s = scene();
    // Effects run on the scene's clock, so they are stopped before the base class tears the group
    // down.
    for (const auto& e : _elementObjects) e->effectStop(s ? s->particlesAnimate : nullptr);
    GameObject::destruct();
}

}  // namespace zu

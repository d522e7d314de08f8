/*
 * Shows one world's groups and turns taps on their markers into game starts. display() gives each
 * group a touch listener, and onGroupTouch() finds the marker under the touch, shows the press,
 * and on release either offers lives or makes the level current and starts it. The listeners go
 * when the world leaves the stage.
 */
#include "game/domino/MapWorldObject.h"

#include "game/domino/DominoMapSceneObject.h"
#include "game/domino/MapContainerObject.h"
#include "game/domino/MapGroupObject.h"
#include "game/domino/MapLevelObject.h"
#include "model/core/MyPlayer.h"
#include "model/domino/DominoScenes.h"
#include "platform/display/Quad.h"
#include "platform/display/TouchEvent.h"
#include "view/layout/AlignUtils.h"
#include "view/widgets/UISounds.h"

namespace zu {

MapWorldObject::MapWorldObject(const std::shared_ptr<MapContainerObject>& map, MapWorldPtr world)
    : UIObject("MapWorldObject"), _map(map), _world(std::move(world)) {}

std::shared_ptr<SceneObject> MapWorldObject::scene() const {
    auto m = map();
    return m ? m->scene() : nullptr;
}

void MapWorldObject::init() {
    UIObject::init();
    setAutoDisposeModel(false);
    _contrastQuad = GameObject::create<GameObject>("contrastQuad");
    auto quad = Quad::create(AlignUtils::stageWidth(), CONTRAST_HEIGHT, 0x000000);
    quad->setBlendMode(BlendMode::Screen);
    _contrastQuad->addChild(quad);
}

void MapWorldObject::display() {
    UIObject::display();
    _baseContainer->addChild(_contrastQuad);
    auto self = sharedAs<MapWorldObject>();
    for (auto it = _world->groups.rbegin(); it != _world->groups.rend(); ++it) {
        auto group = GameObject::create<MapGroupObject>(self, *it);
        _groupObjects.push_back(group);
        addChild(group);
        group->display();
        // The group holds the listener and the world holds the group, so a strong capture would
        // keep the world alive for good.
        std::weak_ptr<MapWorldObject> weak = self;
        _tapListeners.push_back(group->addEventListener(Event::TOUCH, [weak](Event& e) {
            if (auto w = weak.lock(); w && !w->isDisposed()) w->onGroupTouch(e);
        }));
    }
}

std::shared_ptr<MapGroupObject> MapWorldObject::getMapGroupObject(int id) const {
    for (const auto& g : _groupObjects)
        if (g->group()->id == id) return g;
    return nullptr;
}

void MapWorldObject::onGroupTouch(Event& event) {
    auto* touches = dynamic_cast<TouchEvent*>(&event);
    if (!touches) return;
    Touch* touch = nullptr;
    for (const auto& g : _groupObjects)
        if ((touch = touches->getTouch(g.get()))) break;
    if (!touch) return;
    // The touch's target is a marker's hit quad, or a part of it.
    MapLevelObjectPtr level;
    // Climbs from the touched object to the first marker above it; a touch that meets none is
    // ignored.
    for (DisplayObject* o = touch->target(); o && !level; o = o->parent())
        if (auto* l = dynamic_cast<MapLevelObject*>(o)) level = l->sharedAs<MapLevelObject>();
    if (!level) return;
    auto s = std::dynamic_pointer_cast<DominoMapSceneObject>(scene());
    if (touch->phase() == TouchPhase::Began) {
        // The shine isn't started again here; that takes the group's update().
        level->effectStop(s ? s->particlesAnimate : nullptr);
        level->setPressed();
        return;
    }
    if (touch->phase() != TouchPhase::Ended) return;
    // Done before the scroll check, so a marker pressed at the start of a drag still returns to
    // its resting scale.
    level->setDepressed();
    auto m = map();
    if (!m || m->wasScrollingMap) return;
    UISounds::play(UISounds::CLICK_POP);
    // Lives are checked before the level, so with none left a tap only brings the offer and the
    // current level stays as it was.
    if (MyPlayer::getInstance()->lives() <= 0) {
        if (s) s->offerLives();
        return;
    }
    if (!level->myModel()->unlocked()) return;
    level->myModel()->setCurrent();
    if (!s) return;
    if (auto model = std::dynamic_pointer_cast<DominoMapScene>(s->sceneModel())) model->startGame();
}

// Listener i belongs to group i, as display() adds both together; clearing the list makes a second
// call do nothing.
void MapWorldObject::removeTapHandlers() {
    for (size_t i = 0; i < _groupObjects.size() && i < _tapListeners.size(); ++i)
        _groupObjects[i]->removeEventListener(Event::TOUCH, _tapListeners[i]);
    _tapListeners.clear();
}

void MapWorldObject::onObjectRemovedFromStage(Event& event) {
    UIObject::onObjectRemovedFromStage(event);
    removeTapHandlers();
}

}  // namespace zu

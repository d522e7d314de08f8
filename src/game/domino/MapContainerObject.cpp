/*
 * Shows the player's selected world as a tall strip that is dragged or glided vertically, with an
 * arrow over the furthest element. Building the world fixes the scale and the scaled height, and
 * the scrolling limits follow from these. Touches feed a short scroll tween, while programmed
 * moves use a separate, longer one. When the player's progress changes, a model message sends the
 * arrow off through a chain of tweens, and the newly reached element is unlocked only when that
 * chain ends.
 */
#include "game/domino/MapContainerObject.h"

#include <algorithm>
#include <cmath>

#include "base/core/Debug.h"
#include "base/time/Tweener.h"
#include "game/app/ZuGame.h"
#include "game/domino/MapElementObject.h"
#include "game/domino/MapGroupObject.h"
#include "game/domino/MapLevelObject.h"
#include "game/domino/MapWorldObject.h"
#include "model/core/MyPlayer.h"
#include "model/domino/level/Levels.h"
#include "platform/display/TouchEvent.h"
#include "platform/runtime/DisplayTweens.h"
#include "view/layout/AlignUtils.h"
#include "view/scene/SceneObject.h"
#include "view/widgets/UISounds.h"

namespace zu {

namespace {
constexpr const char* MAX_ELEMENT_KEY = "maxElementIndex";
}

MapContainerObject::MapContainerObject(const std::shared_ptr<SceneObject>& scene)
    : UIObject("mapContainerObject"), _scene(scene), _assets(scene ? scene->assets() : nullptr) {}

void MapContainerObject::init() {
    UIObject::init();
    player = MyPlayer::getInstance();
    _stageWidth = AlignUtils::stageWidth();
    _stageHeight = AlignUtils::stageHeight();
    _arrow = GameObject::create<UIImage>(_assets, "ui_core", "arrow_down");
    // The tip marks the place.
    _arrow->setPivotX(_arrow->img()->width() / 2);
    _arrow->setPivotY(_arrow->img()->height());
    // The arrow stands over a marker, so it must let touches through to what lies beneath.
    _arrow->setTouchable(false);
    setModel(std::make_shared<MapContainer>());
    std::weak_ptr<MapContainerObject> weak = sharedAs<MapContainerObject>();
    _touchListener = addEventListener(Event::TOUCH, [weak](Event& e) {
        if (auto self = weak.lock(); self && !self->isDisposed()) self->onTouch(e);
    });
    display();
}

void MapContainerObject::display() {
    UIObject::display();
    auto levels = Levels::getInstance();
    const int worldIndex = player->selectedWorld();
    // With a bad index nothing is built: the world list stays empty, element lookups return null
    // and the map height stays 0.
    if (worldIndex < 0 || worldIndex >= static_cast<int>(levels->worlds.size())) {
        Debug::log("ERROR: the map has no world " + std::to_string(worldIndex));
        return;
    }
    auto world = GameObject::create<MapWorldObject>(sharedAs<MapContainerObject>(),
                                                    levels->worlds[worldIndex]);
    world->display();
    // The first row of markers lies at the world's top edge; the arrow
    // above it must clear the bar.
    world->setY(_baseContainer->height() + topMargin());
    _baseContainer->addChild(world);
    world->setName("world_" + std::to_string(worldIndex));
    world->contrastQuad()->setAlpha(1);
    _worldObjects.push_back(world);

    _arrow->setScale(ARROW_SCALE);
    addChild(_arrow);
    // The arrow is placed in the map's own coordinates, so the scaling that follows carries it
    // along with the world and it needs no second placing.
    pointArrowTo(getMapElementObject(player->maxGroupIndex(), player->maxElementIndex()), false);

    const double worldWidth = world->baseContainer()->width();
    // With a gameW of 1000, a world 1250 wide gets scale 0.8. Content reaching down to 3000 then
    // makes a map height of 2400, in the parent's units like y().
    if (worldWidth > 0) setScale(ZuGame::gameW / worldWidth);
    // Down to the world's bottom edge, the room above it included: a drag
    // to the end brings that edge onto the stage's.
    const Rectangle content = _baseContainer->getBounds(_baseContainer.get());
    _mapHeight = std::max(0.0, content.y + content.height) * scaleY();
}

std::shared_ptr<MapElementObject> MapContainerObject::getMapElementObject(int groupId,
                                                                          int elementId) const {
    if (_worldObjects.empty()) return nullptr;
    auto group = _worldObjects.front()->getMapGroupObject(groupId);
    return group ? group->getElementObject(elementId) : nullptr;
}

std::shared_ptr<MapLevelObject> MapContainerObject::getLevelObject(int worldId, int groupId,
                                                                   int levelIndex) const {
    // Only worlds on display are searched, so a valid id of another world also gives null.
    for (const auto& w : _worldObjects) {
        if (w->world()->id != worldId) continue;
        auto group = w->getMapGroupObject(groupId);
        return group ? group->getLevelObject(levelIndex) : nullptr;
    }
    return nullptr;
}

// An arrow picture 200 high needs 200 * 0.55 + 30 = 140: its drawn height plus the reach of its
// bob.
double MapContainerObject::topMargin() const {
    return _arrow->img()->height() * ARROW_SCALE + BOB_HEIGHT;
}

void MapContainerObject::stopArrow() {
    if (auto s = scene(); s && s->animate) s->animate->clock()->removeTweens(_arrow.get());
}

void MapContainerObject::bob() {
    auto s = scene();
    if (!s || !s->animate) return;
    // The target is relative to the arrow's present y, so the arrow must already stand at its
    // place. Starting over from the middle of a bob would shift it, which is why pointArrowTo
    // stops the old tweens first.
    s->animate->props(_arrow, {{"y", _arrow->y() - BOB_HEIGHT}}, BOB_SECONDS, Animate::JUMP, {}, 0);
}

void MapContainerObject::pointArrowTo(const std::shared_ptr<MapElementObject>& element,
                                      bool animate) {
    // A furthest element that the shown world lacks leaves the arrow out.
    _arrow->setVisible(element != nullptr);
    if (!element) return;
    // The tip goes to the middle of the element's top edge: a left edge at 300 and a width of 160
    // give x 380.
    const Point origin = globalToLocal(element->localToGlobal({0, 0}));
    const double targetX = origin.x + element->width() / 2;
    const double targetY = origin.y;
    stopArrow();
    auto s = scene();
    // Without a clock to fly by, the arrow is simply put in place, just as on the first display.
    if (!animate || !s || !s->animate) {
        _arrow->setPosition(targetX, targetY);
        bob();
        return;
    }
    // The chain runs for about four seconds (2 + 0.35 + 1.1 + 0.5), during which the map or the
    // element may go. Each step therefore holds them weakly and checks again before acting.
    std::weak_ptr<MapContainerObject> weak = sharedAs<MapContainerObject>();
    std::weak_ptr<MapElementObject> weakElement = element;
    // Taken before the squash, so both squashes are measured from this scale: 0.55 gives 0.44 at
    // take-off and 0.275 on landing.
    const double scaleY = _arrow->scaleY();
    auto land = [weak, weakElement, scaleY] {
        auto self = weak.lock();
        auto sc = self ? self->scene() : nullptr;
        if (!self || self->isDisposed() || !sc) return;
        UISounds::play("unlock");
        UISounds::play(UISounds::CLICK_POP);
        sc->animate->props(self->_arrow, {{"scaleY", scaleY * LANDING_SQUASH}}, LANDING_SECONDS,
                           Animate::JUMP, [weak, weakElement] {
                               auto self = weak.lock();
                               if (!self || self->isDisposed()) return;
                               self->bob();
                               if (auto e = weakElement.lock()) {
                                   e->element()->setUnlocked(true);
                                   e->element()->activate();
                               }
                           });
    };
    auto fly = [weak, targetX, targetY, land] {
        auto self = weak.lock();
        auto sc = self ? self->scene() : nullptr;
        if (!self || self->isDisposed() || !sc) return;
        UISounds::play("swish");
        // The curves lift the arrow over its path whichever way it goes.
        const bool up = targetY <= self->_arrow->y();
        sc->animate->props(self->_arrow, {{"y", targetY}}, FLIGHT_SECONDS,
                           up ? Animate::ADD_JUMP : Animate::ADD_INVERSE_JUMP);
        // The x and y tweens last equally long, and only this one carries the landing, so it runs
        // once per flight.
        sc->animate->props(self->_arrow, {{"x", targetX}}, FLIGHT_SECONDS, Transitions::LINEAR,
                           land);
    };
    s->animate->props(_arrow, {{"scaleY", scaleY * SQUASH}}, SQUASH_SECONDS, Animate::JUMP, fly, 1,
                      0, FLIGHT_DELAY);
}

void MapContainerObject::onTouch(Event& event) {
    auto* touches = dynamic_cast<TouchEvent*>(&event);
    Touch* touch = touches ? touches->getTouch(this) : nullptr;
    if (!touch || !parent()) return;
    // Measured in the parent, because the map itself moves under the finger and its own
    // coordinates would shift with it.
    const double fingerY = touch->getLocation(parent()).y;
    switch (touch->phase()) {
        case TouchPhase::Began:
            _fingerDown = true;
            _touchStartY = fingerY;
            _containerStartY = y();
            break;
        case TouchPhase::Moved: {
            const double d = std::abs(fingerY - _touchStartY);
            // Tested before the scroll threshold returns: a travel of 7 scrolls the map yet still
            // counts as a tap, while 12 scrolls and counts as a drag.
            if (d > DRAG_AFTER) wasScrollingMap = true;
            if (d <= SCROLL_AFTER) break;
            double target;
            // Targets are counted from where the drag began, so repeated moves don't add up. With
            // a stage of 1920 and a map of 3000 the lower bound is -1080: a drag up by 300 from
            // -900 stops there, not at -1200.
            if (fingerY > _touchStartY) {
                target = std::min(_containerStartY + d, upperBound());
            } else {
                target = std::max(_containerStartY - d, lowerBound());
            }
            scrollTo(target);
            break;
        }
        case TouchPhase::Ended:
            _fingerDown = false;
            // A drag held still until its scroll came to rest still ends as
            // a drag: the markers have read the flag by now.
            if (!_scrollTween) wasScrollingMap = false;
            break;
        default:
            break;
    }
}

void MapContainerObject::scrollTo(double target) {
    if (_scrollTween) _scrollTween->kill();
    std::weak_ptr<MapContainerObject> weak = sharedAs<MapContainerObject>();
    _scrollTween = tween(sharedAs<MapContainerObject>(), SCROLL_SECONDS, Y{target});
    _scrollTween->setTransition(Tweener::DEFAULT_TRANSITION);
    // Kept only to be compared: a completion from a scroll that has since been replaced must not
    // clear the newer one.
    auto* mine = _scrollTween.get();
    _scrollTween->onComplete([weak, mine] {
        auto self = weak.lock();
        if (!self || self->isDisposed() || self->_scrollTween.get() != mine) return;
        self->_scrollTween.reset();
        // While the finger is still down the flag stays set, and lifting it clears the flag
        // instead.
        if (!self->_fingerDown) self->wasScrollingMap = false;
    });
    Tweener::add(_scrollTween);
}

// toY is in the map's unscaled coordinates. "bottomHalf" brings that place to mid-stage: with h
// 1920 and scale 0.9, a toY of 2000 becomes 1800 and the target 960 - 1800 = -840. With an empty
// method the place goes to the top edge.
void MapContainerObject::moveToY(double toY, const std::string& method, bool smooth) {
    const double h = ZuGame::gameH;
    toY *= scaleY();
    double offset = 0;
    if (method == "topHalf") offset = -h / 2;
    if (method == "bottomHalf") offset = h / 2;
    double target = std::min(offset - toY, initialY);
    // Stops the map's end from rising above the stage's bottom: with h 1920, a map of 3000 and
    // initialY 0, a target of -2500 becomes -1080.
    if (target + _mapHeight + initialY < h) target = h - _mapHeight - initialY;
    // An unfinished glide is dropped even for an immediate move, or it would pull the map away
    // again.
    if (_moveTween) _moveTween->kill();
    _moveTween.reset();
    if (!smooth) {
        setY(target);
        return;
    }
    _moveTween = tween(sharedAs<MapContainerObject>(), MOVE_SECONDS, Y{target});
    _moveTween->setTransition(Tweener::DEFAULT_TRANSITION);
    Tweener::add(_moveTween);
}

void MapContainerObject::moveToBottom(bool smooth) {
    moveToY(_mapHeight, "", smooth);
}

void MapContainerObject::moveToArrow(bool smooth) {
    moveToY(_arrow->y(), "bottomHalf", smooth);
}

void MapContainerObject::onModelMessage(GameEvent& event) {
    const RecordPtr& message = event.result();
    if (message->get("id").toString() != GameData::SET_DATA) return;
    const Value params = message->get("params");
    // Other data changes pass by. The message serves only as a signal, and the place itself is
    // read from the player.
    if (!params.isRecord() || params.asRecord()->get("name").toString() != MAX_ELEMENT_KEY) return;
    pointArrowTo(getMapElementObject(player->maxGroupIndex(), player->maxElementIndex()), true);
}

void MapContainerObject::destruct() {
    // Tweens are stopped before the base class tears the object down, so that none goes on moving
    // a map that is being destroyed.
    stopArrow();
    for (TweenPtr* t : {&_scrollTween, &_moveTween})
        if (*t) (*t)->kill();
    removeEventListener(Event::TOUCH, _touchListener);
    UIObject::destruct();
}

}  // namespace zu

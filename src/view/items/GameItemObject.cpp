/*
 * Shows a collectable item and runs its effects, handing the item to the inventory when a jump
 * ends. sparkleJump() and the fade run on the scene's clock, while UICollectEffect() moves the
 * item with Tweener and leaves _jumpX alone. _jumpX marks an unfinished jump: its completion or
 * stopParticles(), whichever comes first, clears it and adds the item if _addToInventory is set.
 * The scene is held weakly, so it is locked before each use.
 */
#include "view/items/GameItemObject.h"

#include <stdexcept>

#include "base/core/Debug.h"
#include "base/time/Tweener.h"
#include "platform/runtime/DisplayTweens.h"
#include "view/anim/Animate.h"
#include "view/scene/SceneObject.h"
#include "view/widgets/UISounds.h"

namespace zu {

namespace {
constexpr ParticleColor WHITE{1, 1, 1, 1};
constexpr const char* JUMP_SOUNDS[] = {"pop", "pickup", "sparkles2"};
constexpr const char* UI_JUMP_SOUNDS[] = {"chain1", "sparkles2"};

AssetStorePtr assetsOf(const std::shared_ptr<SceneObject>& scene) {
    return scene ? scene->assets() : nullptr;
}
}  // namespace

// The base class is built before _item takes the pointer by move, so item can still be read for
// its texture names. A null scene or item gives a null asset store or empty names.
GameItemObject::GameItemObject(const std::shared_ptr<SceneObject>& scene, GameItemPtr item)
    : UIImage(assetsOf(scene), item ? item->textureAtlasName() : "",
              item ? item->textureName() : ""),
      _scene(scene),
      _item(std::move(item)) {}

void GameItemObject::init() {
    UIImage::init();
    // setModel() throws on null, so a view without an item stays unconnected.
    if (_item) setModel(_item);
}

void GameItemObject::onModelMessage(GameEvent& event) {
    throw std::runtime_error("Unrecognized message: " + event.result()->get("id").toString());
}

void GameItemObject::addParticles() {
    auto scene = _scene.lock();
    if (!scene) return;
    if (scene->particles) {
        _sparkle =
            scene->particles->particleEffect(SPARKLE_POOL, sharedAs<GameItemObject>(), width() / 2,
                                             height() / 2, 0, 0, 1, WHITE, WHITE);
    }
    // The pivot to the centre, the picture staying where it is.
    Rectangle b = _baseContainer->getBounds(_baseContainer.get());
    // For a container that starts with zero pivot, scale 1 and no rotation: at (5, 5) with bounds
    // 0, 0, 80, 60 it gets pivot (40, 30) and position (45, 35), which leaves its corner at (5,
    // 5). The pulse then grows about the centre.
    _baseContainer->setPivotX(b.x + b.width / 2);
    _baseContainer->setPivotY(b.y + b.height / 2);
    _baseContainer->setPosition(_baseContainer->x() + b.x + b.width / 2,
                                _baseContainer->y() + b.y + b.height / 2);
    if (scene->animate) {
        // Two pulses running at once would both write the container's scale.
        if (_pulse) scene->animate->stop(_pulse);
        _pulse = scene->animate->props(_baseContainer, {{"scale", scaleX() + PULSE_GROWTH}},
                                       PULSE_SECONDS, Animate::JUMP, {}, 0, PULSE_PAUSE);
    }
}

ParticleSystemPtr GameItemObject::startTrail(const std::shared_ptr<DisplayObjectContainer>& in) {
    auto scene = _scene.lock();
    if (!scene || !scene->particles || !in) return nullptr;
    return scene->particles->particleEffect(TRAIL_POOL, in, x(), y(), 0, DRIFT_SECONDS, 1, WHITE,
                                            WHITE);
}

void GameItemObject::collectEffect(Callback onFinished, bool playerInitiated) {
    if (playerInitiated) {
        // An item at (500, 900) heads for (700, 600) and fades out on the way.
        sparkleJump(x() + JUMP_X, y() + JUMP_Y, 0, std::move(onFinished), Animate::JUMP);
        return;
    }
    auto scene = _scene.lock();
    // Without a clock no tween starts, and onFinished does not run.
    if (!scene || !scene->animate) return;
    scene->animate->props(sharedAs<GameItemObject>(), {{"alpha", 0}}, FADE_SECONDS,
                          Transitions::EASE_OUT, std::move(onFinished));
}

void GameItemObject::sparkleJump(double targetX, double targetY, double targetAlpha,
                                 Callback onFinished, const std::string& verticalTransition) {
    for (const char* sound : JUMP_SOUNDS) UISounds::play(sound);
    auto scene = _scene.lock();
    if (!scene || !scene->animate) return;
    const AnimatePtr& clock = scene->animate;
    if (auto trail = startTrail(scene)) {
        clock->props(trail, {{"emitterY", targetY}}, RISE_SECONDS, verticalTransition);
        clock->props(trail, {{"emitterX", targetX}}, DRIFT_SECONDS, Transitions::EASE_OUT);
    }
    auto self = sharedAs<GameItemObject>();
    clock->props(self, {{"y", targetY}}, RISE_SECONDS, verticalTransition);
    clock->props(self, {{"alpha", targetAlpha}}, RISE_SECONDS, Transitions::EASE_IN);
    if (_jumpX) clock->stop(_jumpX);
    // The view holds the tween in _jumpX, so a strong capture in the tween's callback would form a
    // cycle.
    std::weak_ptr<GameItemObject> weak = self;
    // The drift lasts 1.8 seconds against 1.3 for the rise and the fade, so it ends last and
    // carries the completion.
    _jumpX = clock->props(self, {{"x", targetX}}, DRIFT_SECONDS, Transitions::EASE_OUT,
                          [weak, onFinished = std::move(onFinished)] {
                              auto view = weak.lock();
                              if (!view || view->isDisposed()) return;
                              // Cleared before the calls below: if onFinished disposes the view,
                              // stopParticles() finds no jump and does not add the item again.
                              view->_jumpX.reset();
                              if (view->_addToInventory && view->_item)
                                  view->_item->addToInventory();
                              if (onFinished) onFinished();
                          });
}

void GameItemObject::UICollectEffect(Callback onFinished) {
    for (const char* sound : UI_JUMP_SOUNDS) UISounds::play(sound);
    auto self = sharedAs<GameItemObject>();
    // The trail goes into the parent, whose coordinates x() and y() use. It still needs the
    // scene's particles; without them the item jumps alone.
    if (auto trail = startTrail(parentShared())) {
        ParticleSystem* system = trail.get();  // the tweens write only while it lives
        auto rise = tween(trail, RISE_SECONDS,
                          Setter{[system] { return system->emitterY(); },
                                 [system](double v) { system->setEmitterY(v); }, y() + JUMP_Y});
        auto drift = tween(trail, DRIFT_SECONDS,
                           Setter{[system] { return system->emitterX(); },
                                  [system](double v) { system->setEmitterX(v); }, x() + JUMP_X});
        rise->setTransition(Tweener::DEFAULT_TRANSITION);
        drift->setTransition(Tweener::DEFAULT_TRANSITION);
        Tweener::add(rise);
        Tweener::add(drift);
    }
    auto rise = tween(self, RISE_SECONDS, Y{y() + JUMP_Y});
    rise->setTransition(Tweener::DEFAULT_TRANSITION);
    auto fade = tween(self, RISE_SECONDS, Alpha{0});
    fade->setTransition(Transitions::EASE_IN_CUBIC);
    auto drift = tween(self, DRIFT_SECONDS, X{x() + JUMP_X});
    drift->setTransition(Tweener::DEFAULT_TRANSITION);
    std::weak_ptr<GameItemObject> weak = self;
    drift->onComplete([weak, onFinished = std::move(onFinished)] {
        auto view = weak.lock();
        if (view && !view->isDisposed() && onFinished) onFinished();
    });
    for (const auto& t : {rise, fade, drift}) Tweener::add(t);
}

void GameItemObject::stopParticles() {
    if (_sparkle) {
        _sparkle->stop(true);
        _sparkle.reset();
    }
    auto scene = _scene.lock();
    AnimatePtr clock = scene ? scene->animate : nullptr;
    if (_pulse) {
        if (clock) clock->stop(_pulse);
        // Called even when the scene is gone and there is no clock left to stop the tween on.
        _pulse->kill();
        _pulse.reset();
    }
    // Still set means the completion has not run, so the item is added here. The reset at the end
    // keeps a second call from adding it again.
    if (_jumpX) {
        Debug::log("Item " + std::to_string(_item ? _item->val : -1) +
                   " didn't finish animating, collecting to inventory and destroying tween to "
                   "avoid losing it.");
        if (_addToInventory && _item) _item->addToInventory();
        if (clock) clock->stop(_jumpX);
        _jumpX->kill();
        _jumpX.reset();
    }
}

void GameItemObject::destruct() {
    stopParticles();
    UIImage::destruct();
    // dispose() has already removed the filter it found, so this acts only on one set since then.
    if (auto f = filter(); f && !f->pooled()) {
        f->clearCache();
        f->dispose();
        setFilter(nullptr);
    }
}

}  // namespace zu

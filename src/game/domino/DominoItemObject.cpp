/*
 * Shows one bonus item and runs the motions that end its stay on the board. Model messages drive
 * it: a connected ratio uncovers the full art and an unlock starts the pulse, while collectEffect
 * either makes the item jump with sparkles or fades it out. Pulse, jump and fade run on the
 * scene's gameplay clock; the interface variant uses Tweener instead. The stored tween handles are
 * the shared state: stopParticles reads them to tell whether a jump was cut short, so it runs
 * before the base class tears the view down.
 */
#include "game/domino/DominoItemObject.h"

#include "base/core/Debug.h"
#include "base/time/Tweener.h"
#include "game/domino/BoardTweens.h"
#include "game/domino/DominoPieceObject.h"
#include "model/domino/DominoItem.h"
#include "platform/runtime/DisplayTweens.h"
#include "platform/runtime/SoundManager.h"

namespace zu {

namespace {

constexpr const char* FAIRY_DUST = "fairydust";
const ParticleColor WHITE{1, 1, 1, 1};

void play(const char* sound) {
    SoundManager::instance().play(sound);
}

}  // namespace

// The base class is built before the members, so it reads scene and item while they are still
// whole; the moves into _scene and item_ come after.
DominoItemObject::DominoItemObject(DominoBoardRef scene, std::shared_ptr<DominoItem> item)
    : UIImage(scene.lock() ? scene.lock()->assets() : nullptr, item->textureAtlasName(),
              item->textureName() + "_empty"),
      _scene(std::move(scene)),
      item_(std::move(item)) {
    setName("DominoItemObject");
}

void DominoItemObject::init() {
    UIImage::init();
    // The layer owns its items: the view going leaves the model in play.
    setAutoDisposeModel(false);
    setModel(item_);
    auto assets = _scene.lock() ? _scene.lock()->assets() : nullptr;
    _bg = GameObject::create<UIImage>(assets, DominoPieceObject::ATLAS, "bonus_bg");
    // Centred behind the art.
    _bg->setPosition((img()->width() - _bg->img()->width()) / 2,
                     (img()->height() - _bg->img()->height()) / 2);
    // Index 0 puts the background behind what the container already holds.
    _baseContainer->addChildAt(_bg, 0);
    fullImage = GameObject::create<UIImage>(assets, DominoPieceObject::ATLAS,
                                            item_->textureName() + "_full");
    const GameColor c = DominoPieceObject::groupColor();
    fullImage->setRGBFromWhite(c.r, c.g, c.b);
    // A ratio of 0 hides the full art until the first connectedRatio message uncovers a part of
    // it.
    fullImage->showPartVertical(0);
    addChild(fullImage);
}

AnimatePtr DominoItemObject::gameplayClock() const {
    auto s = _scene.lock();
    return s ? s->animate() : nullptr;
}

void DominoItemObject::addParticles() {
    // The bounds are taken in the container's own coordinates, and the position moves by the same
    // amount as the pivot, so an unscaled picture stays where it was. With bounds of 80 by 60 at
    // the origin, the pivot becomes (40, 30) and the position grows by (40, 30). Call it once per
    // view, because the shift is added to the current position.
    Rectangle b = _baseContainer->getBounds(_baseContainer.get());
    const double cx = b.x + b.width / 2, cy = b.y + b.height / 2;
    _baseContainer->setPivotX(cx);
    _baseContainer->setPivotY(cy);
    _baseContainer->setPosition(_baseContainer->x() + cx, _baseContainer->y() + cy);
}

void DominoItemObject::updateLocked() {
    if (!item_->locked()) {
        setVisible(true);
        setAlpha(1);
    } else {
        // Locking only dims the item; its visibility is left as it was.
        setAlpha(LOCKED_ALPHA);
    }
}

void DominoItemObject::startPulse() {
    // One pulse at a time, however often the item is told it is free.
    auto clock = gameplayClock();
    BoardTweens::stop(clock, _pulseTween);
    if (!clock) return;
    // Toward the scale the slot fitted the item to, plus a tenth.
    _pulseTween = clock->props(_baseContainer, {{"scale", scaleX() + PULSE_GROWTH}}, PULSE_SECONDS,
                               Animate::JUMP, nullptr, 0, PULSE_PAUSE);
}

void DominoItemObject::onModelMessage(GameEvent& event) {
    const auto& message = event.result();
    const std::string id = message->get("id").toString();
    if (id == "connectedRatio") {
        const Value& params = message->get("params");
        // Parameters that are not a record count as ratio 0, which covers the full art again.
        double ratio = params.isRecord() ? params["ratio"].asNumber() : 0;
        fullImage->showPartVertical(ratio, true);
    } else if (id == "updateLocked") {
        updateLocked();
        if (!item_->locked()) startPulse();
    }
}

void DominoItemObject::addToInventoryOnce() {
    if (!_addToInventory || _inInventory) return;
    // The flag is set before the model is called, so a call that comes back here during
    // addToInventory adds nothing more.
    _inInventory = true;
    item_->addToInventory();
}

// The motion is split by axis: height and alpha take 1.3 seconds, the sideways slide 1.8. The
// slide ends last, so its completion stands for the end of the whole jump.
void DominoItemObject::sparkleJump(double targetX, double targetY, double alphaTarget,
                                   Callback onFinished, const std::string& yTransition) {
    play("pop");
    play("pickup");
    play("sparkles2");
    auto scene = _scene.lock();
    auto clock = scene ? scene->animate() : nullptr;
    if (!clock) return;
    // The sparkle trail is optional; without a particle system, an effects layer or a free effect
    // the item still jumps.
    if (auto particles = scene->particles()) {
        auto view = scene->effectsLayer();
        auto dust = view ? particles->particleEffect(FAIRY_DUST, view, 0, 0, 0, JUMP_SECONDS, 1,
                                                     WHITE, WHITE)
                         : nullptr;
        if (dust) {
            dust->setEmitterPosition(x(), y());
            _jumpTweens.push_back(
                clock->props(dust, {{"emitterY", targetY}}, JUMP_UP_SECONDS, yTransition));
            _jumpTweens.push_back(
                clock->props(dust, {{"emitterX", targetX}}, JUMP_SECONDS, Transitions::EASE_OUT));
        }
    }
    auto self = sharedAs<DisplayObject>();
    _jumpTweens.push_back(clock->props(self, {{"y", targetY}}, JUMP_UP_SECONDS, yTransition));
    _jumpTweens.push_back(
        clock->props(self, {{"alpha", alphaTarget}}, JUMP_UP_SECONDS, Transitions::EASE_IN));
    // The view holds this tween, so the completion refers back to the view only weakly and adds no
    // ownership cycle of its own.
    std::weak_ptr<DominoItemObject> weak = sharedAs<DominoItemObject>();
    _jumpTweenX = clock->props(self, {{"x", targetX}}, JUMP_SECONDS, Transitions::EASE_OUT,
                               [weak, onFinished = std::move(onFinished)] {
                                   auto view = weak.lock();
                                   if (!view) return;
                                   // The inventory comes before the callback, and the handles are
                                   // cleared last. If the callback leads to stopParticles, that
                                   // still sees a jump in progress, but the once-only flag keeps
                                   // the item from being added twice.
                                   view->addToInventoryOnce();
                                   if (onFinished) onFinished();
                                   view->_jumpTweenX.reset();
                                   view->_jumpTweens.clear();
                               });
}

// This path does not touch the inventory; the caller's callback is the only thing that runs at its
// end.
void DominoItemObject::fadeAway(Callback then) {
    auto clock = gameplayClock();
    if (!clock) return;
    clock->props(sharedAs<DisplayObject>(), {{"alpha", 0}}, FADE_SECONDS, Transitions::EASE_OUT,
                 std::move(then));
}

// Targets are relative to where the item lies: from (100, 400) a jump heads for (300, 100).
void DominoItemObject::collectEffect(Callback onFinished, bool playerInitiated) {
    if (playerInitiated)
        sparkleJump(x() + JUMP_X, y() + JUMP_Y, 0, std::move(onFinished), Animate::JUMP);
    else
        fadeAway(std::move(onFinished));
}

void DominoItemObject::stopParticles() {
    auto clock = gameplayClock();
    BoardTweens::stop(clock, _pulseTween);
    if (!_jumpTweenX) return;
    Debug::log("Item " + std::to_string(item_->mId()) +
               " didn't finish animating, collecting to inventory and destroying tween to avoid "
               "losing it.");
    // The slide was to hand the item over on completion, so that is done here before the slide is
    // stopped. Classes that clear _addToInventory get nothing added.
    addToInventoryOnce();
    // The slide joins the other tweens so that one loop stops them all, and the emptied handle
    // makes jumping() false.
    _jumpTweens.push_back(_jumpTweenX);
    _jumpTweenX.reset();
    // The trail stops with the item, so no tween is left moving an emitter
    // that its pool lends out again.
    for (auto& t : _jumpTweens) BoardTweens::stop(clock, t);
    _jumpTweens.clear();
}

// Unlike sparkleJump, this grants nothing to the inventory and does not depend on the gameplay
// clock.
void DominoItemObject::UICollectEffect(Callback onFinished) {
    play("chain1");
    play("sparkles2");
    auto scene = _scene.lock();
    auto self = sharedAs<DisplayObject>();
    ParticleSystemPtr dust;
    if (scene && scene->particles() && parentShared())
        dust = scene->particles()->particleEffect(FAIRY_DUST, parentShared(), x(), y(), 0,
                                                  JUMP_SECONDS, 1, WHITE);
    if (dust) {
        auto up = Tweener::to(dust, JUMP_UP_SECONDS);
        ParticleSystem* raw = dust.get();
        up->animate([raw] { return raw->emitterY(); }, [raw](double v) { raw->setEmitterY(v); },
                    dust->emitterY() + JUMP_Y);
        auto right = Tweener::to(dust, JUMP_SECONDS);
        right->animate([raw] { return raw->emitterX(); }, [raw](double v) { raw->setEmitterX(v); },
                       dust->emitterX() + JUMP_X);
    }
    auto rise = tween(self, JUMP_UP_SECONDS, Y{y() + JUMP_Y});
    rise->setTransition(Tweener::DEFAULT_TRANSITION);
    auto fade = tween(self, JUMP_UP_SECONDS, Alpha{0});
    fade->setTransition(Transitions::EASE_IN);
    auto slide = tween(self, JUMP_SECONDS, X{x() + JUMP_X});
    slide->setTransition(Tweener::DEFAULT_TRANSITION);
    std::weak_ptr<DominoItemObject> weak = sharedAs<DominoItemObject>();
    // The slide is the longest of the three tweens, so it reports the end. A view disposed in the
    // meantime drops the callback.
    slide->onComplete([weak, onFinished = std::move(onFinished)] {
        auto view = weak.lock();
        if (view && !view->isDisposed() && onFinished) onFinished();
    });
    for (const auto& t : {rise, fade, slide}) Tweener::add(t);
}

void DominoItemObject::destruct() {
    // This must precede the base class's teardown, as an item caught in mid-jump is still handed
    // to the inventory here.
    stopParticles();
    UIImage::destruct();
}

}  // namespace zu

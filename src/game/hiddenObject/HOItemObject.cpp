#include "game/hiddenObject/HOItemObject.h"

#include "base/core/Debug.h"
#include "platform/runtime/ParticleSystem.h"
#include "view/anim/Animate.h"
#include "view/scene/SceneObject.h"
#include "view/widgets/UISounds.h"

namespace zu {

namespace {

constexpr ParticleColor OPAQUE_WHITE{1, 1, 1, 1};
constexpr const char* JUMP_SOUNDS[] = {"pop", "pickup", "sparkles2"};

AssetStorePtr assetsOf(const std::shared_ptr<SceneObject>& scene) {
    return scene ? scene->assets() : nullptr;
}

}  // namespace

HOItemObject::HOItemObject(const std::shared_ptr<SceneObject>& scene, HOItemPtr item)
    : UIImage(assetsOf(scene), item ? item->textureAtlasName() : "",
              item ? item->textureName() : ""),
      _scene(scene),
      _item(std::move(item)) {}

void HOItemObject::init() {
    UIImage::init();
    if (!_item) return;
    setModel(_item);
    // The room's model owns its items; the room view and the slot view of
    // one item both show it, and neither may end it.
    setAutoDisposeModel(false);
}

void HOItemObject::collectEffect(Callback onFinished, bool playerInitiated) {
    if (playerInitiated) {
        sparkleJump(x() + JUMP_X, y() + JUMP_Y, 0, std::move(onFinished), Animate::JUMP);
        return;
    }
    if (_item) _item->collect();
    if (onFinished) onFinished();
}

void HOItemObject::sparkleJump(double targetX, double targetY, double alphaTarget,
                               Callback onFinished, const std::string& yTransition) {
    for (const char* sound : JUMP_SOUNDS) UISounds::play(sound);
    auto scene = _scene.lock();
    if (!scene || !scene->animate) return;
    const AnimatePtr& clock = scene->animate;
    // The trail lies in the room beside the item, so it scales with the
    // room and stays when the item fades. The system stands where the item
    // starts and its emitter is placed from there, so the emitter follows
    // the item by the distance the item goes.
    auto room = parentShared();
    if (scene->particles && room) {
        auto trail = scene->particles->particleEffect(TRAIL_POOL, room, x(), y(), 0, DRIFT_SECONDS,
                                                      1, OPAQUE_WHITE, OPAQUE_WHITE);
        if (trail) {
            clock->props(trail, {{"emitterY", targetY - y()}}, RISE_SECONDS, yTransition);
            clock->props(trail, {{"emitterX", targetX - x()}}, DRIFT_SECONDS,
                         Transitions::EASE_OUT);
        }
    }
    auto self = sharedAs<HOItemObject>();
    clock->props(self, {{"y", targetY}}, RISE_SECONDS, yTransition);
    clock->props(self, {{"alpha", alphaTarget}}, RISE_SECONDS, Transitions::EASE_IN);
    if (_jumpX) clock->stop(_jumpX);
    std::weak_ptr<HOItemObject> weak = self;
    _jumpX = clock->props(self, {{"x", targetX}}, DRIFT_SECONDS, Transitions::EASE_OUT,
                          [weak, onFinished = std::move(onFinished)] {
                              auto view = weak.lock();
                              if (!view || view->isDisposed()) return;
                              view->_jumpX.reset();
                              if (view->_item) view->_item->collect();
                              if (onFinished) onFinished();
                          });
}

void HOItemObject::stopParticles() {
    if (!_jumpX) return;
    Debug::log("Item " + std::to_string(_item ? _item->val : -1) +
               " didn't finish animating, collecting to inventory and destroying tween to avoid "
               "losing it.");
    if (_item) _item->collect();
    auto scene = _scene.lock();
    if (scene && scene->animate) scene->animate->stop(_jumpX);
    _jumpX->kill();
    _jumpX.reset();
}

void HOItemObject::addParticles() {
    Rectangle b = _baseContainer->getBounds(_baseContainer.get());
    const double cx = b.x + b.width / 2, cy = b.y + b.height / 2;
    _baseContainer->setPivotX(cx);
    _baseContainer->setPivotY(cy);
    _baseContainer->setPosition(_baseContainer->x() + cx, _baseContainer->y() + cy);
}

void HOItemObject::destruct() {
    stopParticles();
    UIImage::destruct();
}

}  // namespace zu

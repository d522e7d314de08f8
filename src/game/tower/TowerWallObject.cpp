/*
 * Draws a tower block as one full-width image with a clip set by its two cuts, so cutting and
 * regrowing come down to changing those numbers. Falling overhangs and flashes are extra blocks,
 * added as children of the block they come from, which are removed and disposed when their fade
 * ends. Regrowth tweens the block itself and is ended on teardown.
 */
#include "game/tower/TowerWallObject.h"

#include "base/time/Tweener.h"
#include "model/tower/TowerStack.h"
#include "model/tower/TowerTintRamp.h"
#include "platform/runtime/DisplayTweens.h"
#include "view/scene/SceneObject.h"
#include "view/widgets/UISounds.h"

namespace zu {

namespace {

AssetStorePtr assetsOf(const std::shared_ptr<SceneObject>& scene) {
    return scene ? scene->assets() : nullptr;
}

}  // namespace

TowerWallObject::TowerWallObject(const std::shared_ptr<SceneObject>& scene,
                                 std::shared_ptr<TowerWallModel> model)
    : UIImage(assetsOf(scene), ATLAS, TEXTURE), _scene(scene), _model(std::move(model)) {}

void TowerWallObject::resetColorIndex() {
    TowerTintRamp::shared().reset();
}

void TowerWallObject::init() {
    UIImage::init();
    setName("TowerWallObject");
    if (_model) setModel(_model);
    // The member only carries the model from the constructor to this point; afterwards model()
    // reads what setModel stored.
    _model.reset();
    const TowerTintRamp::Tint tint = TowerTintRamp::shared().step();
    _tint[0] = tint.red;
    _tint[1] = tint.green;
    _tint[2] = tint.blue;
    setRGBFromWhite(255 * tint.red, 255 * tint.green, 255 * tint.blue);
    applyMask();
}

void TowerWallObject::destruct() {
    // The regrowth writes through a raw pointer to this block, so it ends before the base is torn
    // down.
    if (_growTween) _growTween->kill();
    _growTween.reset();
    UIImage::destruct();
}

void TowerWallObject::setCutLeft(double v) {
    _cutLeft = v;
    applyMask();
}

void TowerWallObject::setCutRight(double v) {
    _cutRight = v;
    applyMask();
}

void TowerWallObject::applyMask() {
    // Cuts of 40 and 60 on the 600 wide block leave a strip starting at 40 and 500 wide.
    Rectangle shown{_cutLeft, 0, TowerStack::WALL_WIDTH - _cutLeft - _cutRight,
                    TowerStack::WALL_HEIGHT};
    _baseContainer->setClipRect(&shown);
}

std::shared_ptr<TowerWallObject> TowerWallObject::copy() {
    auto piece =
        GameObject::create<TowerWallObject>(_scene.lock(), std::make_shared<TowerWallModel>());
    addChild(piece);
    return piece;
}

void TowerWallObject::animateFall(const std::string& side, double newCut, double oldCut) {
    auto piece = copy();
    if (side == "left") {
        // A right cut is measured from the far edge, so an old cut of 40 and a new one of 100 give
        // the piece a right cut of 500, and it shows 40 to 100.
        piece->setCutLeft(oldCut);
        piece->setCutRight(TowerStack::WALL_WIDTH - newCut);
    } else {
        // The mirror case: an old cut of 0 and a new one of 50 show 550 to 600.
        piece->setCutRight(oldCut);
        piece->setCutLeft(TowerStack::WALL_WIDTH - newCut);
    }
    std::weak_ptr<TowerWallObject> weak = piece;
    auto fall = tween(piece, FALL_SECONDS, Y{FALL_DISTANCE}, Alpha{0});
    fall->setTransition(Tweener::DEFAULT_TRANSITION);
    fall->onComplete([weak] {
        if (auto p = weak.lock()) {
            p->removeFromParent();
            p->dispose();
        }
    });
    Tweener::add(fall);
}

void TowerWallObject::flash(bool particles) {
    auto scene = _scene.lock();
    // Without an animator nothing would fade and remove the copy, so none is made, and the
    // particles and the sound are skipped too.
    if (!scene || !scene->animate) return;
    auto light = copy();
    light->setCutLeft(_cutLeft);
    light->setCutRight(_cutRight);
    light->setBlendMode(BlendMode::Add);
    std::weak_ptr<TowerWallObject> weak = light;
    scene->animate->props(light, {{"alpha", 0}}, FLASH_SECONDS, Animate::DEFAULT_TRANSITION,
                          [weak] {
                              if (auto l = weak.lock()) {
                                  l->removeFromParent();
                                  l->dispose();
                              }
                          });
    if (!particles) return;
    // Over the middle of the block's whole frame, in the field that holds
    // the tower's container.
    DisplayObjectContainer* stack = parent();
    // A block with no parent has no field to draw in; the burst is skipped but the sound still
    // plays.
    DisplayObjectContainer* field = stack ? stack->parent() : nullptr;
    if (field && scene->particles) {
        auto target = field->sharedAs<DisplayObjectContainer>();
        scene->particles->particleEffect(
            FLASH_PARTICLES, target, stack->x() + x() + TowerStack::WALL_WIDTH / 2,
            stack->y() + y() + TowerStack::WALL_HEIGHT / 2, 0, FLASH_PARTICLE_SECONDS);
    }
    UISounds::play(FLASH_SOUND);
}

void TowerWallObject::grow(double ratio) {
    const double centre = TowerStack::centreX();
    if (_cutLeft == 0 && _cutRight == 0 && x() == centre) return;
    // Two regrowths would write the same cuts and x against each other. The new target is worked
    // out from where the old one left the block.
    if (_growTween) _growTween->kill();
    const TowerStack::Block target =
        TowerStack::grown(TowerStack::Block{x(), _cutLeft, _cutRight}, ratio);
    auto self = sharedAs<TowerWallObject>();
    TowerWallObject* raw = this;
    auto t = Tween::create(std::static_pointer_cast<const void>(self), GROW_SECONDS,
                           Tweener::DEFAULT_TRANSITION);
    // The tween holds the block weakly and writes only while it lives.
    t->animate([raw] { return raw->_cutLeft; }, [raw](double v) { raw->setCutLeft(v); },
               target.cutLeft);
    t->animate([raw] { return raw->_cutRight; }, [raw](double v) { raw->setCutRight(v); },
               target.cutRight);
    t->animate([raw] { return raw->x(); }, [raw](double v) { raw->setX(v); }, target.x);
    _growTween = t;
    Tweener::add(t);
}

}  // namespace zu

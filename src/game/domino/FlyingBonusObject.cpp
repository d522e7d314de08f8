/*
 * Builds a picture with a caption over its lower edge, then lifts and fades the whole until it
 * removes and disposes itself. The caller places it on the display list before calling fly(),
 * which rises from the current y.
 */
#include "game/domino/FlyingBonusObject.h"

#include "view/layout/AlignUtils.h"
#include "view/scene/SceneObject.h"

namespace zu {

FlyingBonusObject::FlyingBonusObject(const std::shared_ptr<SceneObject>& scene, UIObjectPtr image,
                                     std::string text)
    : UIObject(NAME), _scene(scene), _image(std::move(image)), _text(std::move(text)) {}

void FlyingBonusObject::init() {
    UIObject::init();
    if (_image) {
        _image->setPivotX(0);
        _image->setPivotY(0);
        baseContainer()->addChild(_image);
    }
    _label = GameObject::create<UILabel>(0, 0, _text, TEXT_SIZE, UILabel::WHITE, "Segoe");
    _label->setPivotX(0);
    _label->setPivotY(0);
    addChild(_label);
    // A picture 200 by 160 at the origin and a label 100 by 80 put the label at x 50, y 80.
    if (_image) {
        const Rectangle b = _image->getBounds(this);
        _label->setX(b.x + (b.width - _label->width()) / 2);
        _label->setY(b.y + b.height - _label->height());
    }
}

void FlyingBonusObject::fly() {
    auto scene = _scene.lock();
    if (!scene || !scene->animate) return;
    std::weak_ptr<FlyingBonusObject> weak = sharedAs<FlyingBonusObject>();
    // The picture fades on top of its parent's own fade, and the two alphas multiply: at 0.5 each
    // it shows at 0.25, so it vanishes ahead of the label.
    if (_image) scene->animate->props(_image, {{"alpha", 0}}, FLY_SECONDS, Transitions::EASE_OUT);
    scene->animate->props(sharedAs<FlyingBonusObject>(), {{"y", y() - RISE}, {"alpha", 0}},
                          FLY_SECONDS, Transitions::EASE_OUT, [weak] {
                              auto self = weak.lock();
                              if (!self || self->isDisposed()) return;
                              self->removeFromParent();
                              self->dispose();
                          });
}

}  // namespace zu

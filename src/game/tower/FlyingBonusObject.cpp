/*
 * Lays out a text with an optional image to its left and lets the pair rise and fade once. The
 * layout is made in init, so fly comes after it; fly starts two tweens side by side on the
 * particles clock, and the end of the rise takes the toast off the stage and disposes it.
 */
#include "game/tower/FlyingBonusObject.h"

#include "model/tower/TowerFlyingBonus.h"
#include "view/scene/SceneObject.h"

namespace zu::tower {

FlyingBonusObject::FlyingBonusObject(const std::shared_ptr<SceneObject>& scene, UIImagePtr image,
                                     std::string text)
    : UIObject(NAME), _scene(scene), _image(std::move(image)), _text(std::move(text)) {}

void FlyingBonusObject::init() {
    UIObject::init();
    setName(NAME);
    if (_image) _baseContainer->addChild(_image);
    _label =
        GameObject::create<UILabel>(0, 0, _text, TEXT_SIZE, UILabel::WHITE, UILabel::DEFAULT_FONT);
    if (_image) _label->setX(_image->width());
    _baseContainer->addChild(_label);
}

void FlyingBonusObject::fly() {
    // Without a particles clock neither the rise nor the removal at its end is started.
    auto scene = _scene.lock();
    if (!scene || !scene->particlesAnimate) return;
    std::weak_ptr<FlyingBonusObject> weak = sharedAs<FlyingBonusObject>();
    auto self = sharedAs<FlyingBonusObject>();
    scene->particlesAnimate->props(self, {{"y", y() - TowerFlyingBonus::RISE}},
                                   TowerFlyingBonus::RISE_SECONDS, Transitions::EASE_OUT, [weak] {
                                       if (auto toast = weak.lock()) {
                                           toast->removeFromParent();
                                           toast->dispose();
                                       }
                                   });
    // The fade waits FADE_DELAY and has no callback of its own: the rise decides when the toast
    // goes, whatever alpha has reached by then.
    scene->particlesAnimate->props(self, {{"alpha", 0}}, TowerFlyingBonus::FADE_SECONDS,
                                   Transitions::EASE_OUT, {}, 1, 0, TowerFlyingBonus::FADE_DELAY);
}

}  // namespace zu::tower

/*
 * Plays a packaged animation as the content of a reward overlay. The base lays out its titles
 * around a still empty container; show() starts the fade and the load together, and
 * animationLoaded puts the clip into that container whenever the bundle arrives. The bundle and
 * the clip are kept as members, so that a later load can replace them and onHide can dispose them.
 */
#include "view/overlays/AnimationOverlay.h"

#include "base/core/Debug.h"
#include "platform/runtime/TextureVariant.h"
#include "view/overlays/LevelUpOverlay.h"
#include "view/widgets/UISounds.h"

namespace zu {

AnimationOverlay::AnimationOverlay(const std::shared_ptr<SceneObject>& scene,
                                   std::string animationName, std::string title,
                                   std::string subtitle, std::string sound, Callback onHide,
                                   double timeMs, std::string particles, bool unused)
    : RewardOverlay(scene, GameObject::create<UIObject>("animation container"), std::move(title),
                    std::move(subtitle), std::move(onHide), timeMs, std::move(particles), unused,
                    false),
      _animationName(std::move(animationName)),
      _sound(std::move(sound)) {}

// Replaces the base layout without calling it, so it must set the alpha to 0 itself: show() fades
// from there to 1.
void AnimationOverlay::_layoutLabels() {
    layoutTitles(LevelUpOverlay::FONT, LevelUpOverlay::TITLE_SIZE, LevelUpOverlay::SUBTITLE_SIZE,
                 true, true);
    setAlpha(0);
    addOkButton();
}

void AnimationOverlay::show() {
    RewardOverlay::show();
    loadAnimation(false);
}

void AnimationOverlay::loadAnimation(bool loop) {
    std::string path = FOLDER + _animationName + "/" + TextureVariant::current();
    Debug::log("Loading animation " + path);
    // Held weakly, so a slow load does not keep a closed overlay alive.
    std::weak_ptr<AnimationOverlay> weak = sharedAs<AnimationOverlay>();
    AnimationBundle::load(path,
                          [weak, loop, path](AnimationBundlePtr bundle, const std::string& error) {
                              auto self = weak.lock();
                              if (!self || self->isDisposed() || self->isHiding()) {
                                  // The overlay is gone or going: the animation has nowhere to
                                  // play.
                                  if (bundle) bundle->dispose();
                                  return;
                              }
                              if (!bundle) {
                                  Debug::log("Animation " + path + " could not be read: " + error);
                                  return;
                              }
                              self->animationLoaded(std::move(bundle), loop);
                          });
}

void AnimationOverlay::animationLoaded(AnimationBundlePtr bundle, bool loop) {
    if (_bundle) _bundle->dispose();
    _bundle = std::move(bundle);
    auto clip = _bundle->createClip(_animationName);
    if (!clip) {
        Debug::log("Animation bundle has no timeline " + _animationName);
        return;
    }
    // After a second load the new clip takes the old one's place instead of playing on top of it.
    if (_clip) _clip->removeFromParent(true);
    _clip = clip;
    _clip->setScale(CLIP_SCALE);
    const UIObjectPtr& box = content();
    box->addChild(_clip);
    box->setScale(1);
    // Measured in the container's own space, so the clip's scale counts: art 100 wide starting at
    // 0 measures 130, the pivot goes to 65, and that point then lands on the middle of the stage.
    Rectangle local = box->getBounds(box.get());
    box->setPivotX(local.x + local.width / 2);
    box->setPivotY(local.y + local.height / 2);
    box->setPosition(stageWidth() / 2, stageHeight() / 2);
    _clip->setLoop(loop);
    _clip->play();
}

void AnimationOverlay::onShow() {
    RewardOverlay::onShow();
    UISounds::play(_sound);
}

void AnimationOverlay::onHide() {
    RewardOverlay::onHide();
    if (_bundle) _bundle->dispose();
    if (_clip) {
        _clip->removeFromParent();
        _clip->dispose();
    }
}

// The base leaves the button pointer set, so its listener and shine can still be released
// afterwards.
void AnimationOverlay::destruct() {
    RewardOverlay::destruct();
    releaseOkButton();
}

}  // namespace zu

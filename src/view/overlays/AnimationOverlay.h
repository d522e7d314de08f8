#pragma once

#include <memory>
#include <string>

#include "platform/runtime/AnimationBundle.h"
#include "view/overlays/RewardOverlay.h"

namespace zu {

// A reward overlay whose content is a packaged vector animation, read from
// "assets/animations/<name>/<texture variant>" when the overlay shows. The
// content does not grow in, so no show callback ever runs. It has the gold
// titles and the OK button of the level-up overlay and plays its own sound
// with the fanfare.
//
// An animation that arrives after the overlay began to hide, or was
// disposed, is dropped; one that cannot be read is logged, and the overlay
// shows its titles alone and hides as usual.
class AnimationOverlay : public RewardOverlay {
  public:
    static constexpr const char* FOLDER = "assets/animations/";
    static constexpr double CLIP_SCALE = 1.3;

    AnimationOverlay(const std::shared_ptr<SceneObject>& scene, std::string animationName,
                     std::string title, std::string subtitle, std::string sound,
                     Callback onHide = {}, double timeMs = DEFAULT_TIME_MS,
                     std::string particles = DEFAULT_PARTICLES, bool unused = true);

    void show() override;
    void loadAnimation(bool loop);

    const std::string& animationName() const { return _animationName; }
    const AnimationBundlePtr& animationBundle() const { return _bundle; }
    const AnimationClipPtr& clip() const { return _clip; }

  protected:
    void _layoutLabels() override;
    void onShow() override;
    void onHide() override;
    void destruct() override;

  private:
    void animationLoaded(AnimationBundlePtr bundle, bool loop);

    std::string _animationName;
    std::string _sound;
    AnimationBundlePtr _bundle;
    AnimationClipPtr _clip;
};

}  // namespace zu

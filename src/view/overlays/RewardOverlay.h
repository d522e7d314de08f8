#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/time/Timers.h"
#include "base/time/Tween.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "view/overlays/LightFlower.h"
#include "view/popups/Popup.h"
#include "view/widgets/UICustomButton.h"
#include "view/widgets/UILabel.h"

namespace zu {

// The full-screen moment that celebrates something won: a dark backdrop
// that takes every touch, two light bursts turning against each other, the
// content in the middle growing from a tenth of its size, a title above it,
// a burst of particles and a fanfare. After its display time it fades away
// by itself and disposes itself. It is shown through a scene's queue.
//
// Timeline from show(): the overlay fades in and the content grows over
// 1 s; then onShow (particles and sounds) and, when the content grew, the
// queue's show callback (where rewards are credited). At the display time
// it starts a 0.5 s fade-out, at whose end it is disposed and the queue's
// hide callback runs. A scene torn down before then stops all of it: what
// had not run by then never runs.
class RewardOverlay : public Popup {
  public:
    static constexpr double DEFAULT_TIME_MS = 2300;
    static constexpr const char* DEFAULT_PARTICLES = "star_explosion";
    static constexpr double BACKDROP_ALPHA = 0.5;
    static constexpr double FADE_IN_SECONDS = 1;
    static constexpr double GROW_SECONDS = 1;
    static constexpr double FADE_OUT_SECONDS = 0.5;
    static constexpr double START_SCALE = 0.1;
    static constexpr double PARTICLE_SECONDS = 0.5;
    static constexpr const char* SPARKLE_SOUND = "sparkles2";
    static constexpr const char* FANFARE_SOUNDS[] = {"finished", "won"};
    static constexpr const char* TITLE_FONT = "Segoe";
    static constexpr double TITLE_SIZE = 100;
    static constexpr double SUBTITLE_SIZE = 45;
    static constexpr const char* BANNER_TEXTURE = "banner";
    static constexpr double OK_SHINE_DELAY = 1.5;

    // onHide is the overlay's own hide callback; a queue that shows it puts
    // its own in place, so callers hand their completion to the queue.
    // `unused` is taken for the callers that pass it.
    RewardOverlay(const std::shared_ptr<SceneObject>& scene, UIObjectPtr content, std::string title,
                  std::string subtitle, Callback onHide = {}, double timeMs = DEFAULT_TIME_MS,
                  std::string particles = DEFAULT_PARTICLES, bool unused = false,
                  bool animateScale = true);

    void show() override;
    using Popup::hide;
    // Fades out and disposes the overlay; a second call while it fades does
    // nothing.
    void hide(bool animate) override;

    const UIObjectPtr& content() const { return _content; }
    const QuadPtr& backdrop() const { return _backdrop; }
    const std::vector<LightFlowerPtr>& flowers() const { return _flowers; }
    const UILabelPtr& titleLabel() const { return _title; }
    const UILabelPtr& subtitleLabel() const { return _subtitle; }
    const ImagePtr& banner() const { return _banner; }
    const UICustomButtonPtr& okButton() const { return _okButton; }
    double displayTimeMs() const { return _timeMs; }

  protected:
    void init() override;
    // The banner, the titles and the starting alpha; variants lay out their own.
    virtual void _layoutLabels();
    void onShow() override;
    void destruct() override;

    // The banner above the stage centre and the title, centred above the
    // content; the subtitle right under the title, or under the content.
    void layoutTitles(const std::string& font, double titleSize, double subtitleSize,
                      bool subtitleUnderContent, bool bannerVisible);
    // The variants' OK button at the bottom centre, shining, which hides the
    // overlay; and its removal.
    void addOkButton();
    void releaseOkButton();
    double stageWidth() const;
    double stageHeight() const;
    // The content's bounds on the stage at its full size.
    const Rectangle& contentArea() const { return _contentArea; }

    std::string _titleText, _subtitleText;
    UILabelPtr _title, _subtitle;
    ImagePtr _banner;
    UICustomButtonPtr _okButton;
    ListenerId _okListener = 0;

  private:
    void stopShowTweens(bool rewind);

    UIObjectPtr _content;
    double _timeMs;
    std::string _particles;
    bool _animateScale;
    QuadPtr _backdrop;
    std::vector<LightFlowerPtr> _flowers;
    Rectangle _contentArea;
    Timers::TimerId _hideTimer = 0;
    std::vector<TweenPtr> _showTweens;
};

using RewardOverlayPtr = std::shared_ptr<RewardOverlay>;

}  // namespace zu

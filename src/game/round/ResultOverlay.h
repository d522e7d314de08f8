#pragma once

#include <memory>
#include <string>

#include "base/time/Tween.h"
#include "view/overlays/RewardOverlay.h"
#include "view/widgets/UIButton.h"
#include "view/widgets/UICustomButton.h"
#include "view/widgets/UIImage.h"
#include "view/widgets/UILabel.h"

namespace zu {

// The screen that ends a round: the title on a banner with a share button,
// the leaderboard button in the middle (tournament only) and, at the bottom,
// close (back to the hub) and replay (the same game again, in the same
// mode). Close and replay fade in once the overlay has shown, so a tap meant
// for the game cannot leave it by accident. Nothing dismisses it but its
// own timer, which the round frame sets to fifty minutes.
class ResultOverlay : public RewardOverlay {
  public:
    static constexpr const char* HUB_SCENE = "gameSelect";
    static constexpr int REPLAY_VARIANTS = 3;
    static constexpr double BUTTONS_FADE_SECONDS = 1;

    ResultOverlay(const std::shared_ptr<SceneObject>& scene, std::string title,
                  double timeMs = DEFAULT_TIME_MS, std::string particles = DEFAULT_PARTICLES);

    // Gone from sight at once; the queue hears of it when the fade is over.
    void hide(bool animate) override;
    using Popup::hide;

    const UIButtonPtr& leaderboardButton() const { return _leaderboardButton; }
    const UIButtonPtr& shareButton() const { return _shareButton; }
    const UICustomButtonPtr& closeButton() const { return _closeButton; }
    const UICustomButtonPtr& replayButton() const { return _replayButton; }
    const UILabelPtr& title() const { return _titleLabel; }
    const UIImagePtr& bannerImage() const { return _bannerImage; }

    void onShareTouch();

  protected:
    void init() override;
    void _layoutLabels() override;
    void onShow() override;
    void destruct() override;

  private:
    static UIObjectPtr makeLeaderboardContent(const std::shared_ptr<SceneObject>& scene);
    UICustomButtonPtr bottomButton(const std::string& icon, double dx);
    UIObjectPtr shining() const;
    void onLeaderboardTouch();
    void onCloseTouch();
    void onReplayTouch();
    // Close and replay leave the scene; the first tap of either decides.
    void leave(const std::string& sceneKey, int variants);
    void stopButtonFades();

    UIButtonPtr _leaderboardButton, _shareButton;
    UICustomButtonPtr _closeButton, _replayButton;
    UILabelPtr _titleLabel;
    UIImagePtr _bannerImage;
    std::string _title;
    TweenPtr _closeFade, _replayFade;
    ListenerId _leaderboardListener = 0, _shareListener = 0, _closeListener = 0,
               _replayListener = 0;
    bool _leaving = false;
};

}  // namespace zu

#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "platform/runtime/AnimationBundle.h"
#include "view/popups/UIPopup.h"
#include "view/widgets/UICustomButton.h"
#include "view/widgets/UILabel.h"

namespace zu {

// The dialog of one tutorial: a packaged vector animation of the game's
// asset folder, played above a vertical colour gradient, with an optional
// caption and a play button in the map group's colour that closes it.
//
// show() reads the bundle at
// "assets/games/<gameId>/animations/<animationName>/<texture variant>" and
// slides the panel in once it is read; the clip starts when the panel has
// arrived. A bundle that is missing, cannot be read or lacks the timeline is
// logged, and the panel shows without the clip, so the dialog queue goes on
// when the player closes it.
class UIPopup_Tutorial : public UIPopup {
  public:
    static constexpr uint32_t TOP_COLOR = 0xA29283;
    static constexpr uint32_t BOTTOM_COLOR = 0x585247;
    static constexpr double FPS = 40;
    static constexpr double CLIP_AREA_HEIGHT = 820;
    static constexpr double CLIP_RISE = 105;
    static constexpr double GRADIENT_WIDTH = 1237;
    static constexpr double GRADIENT_X = 18;
    // The layout is drawn for a panel whose art is this wide; a panel of
    // other art takes it to scale.
    static constexpr double FRAME_WIDTH = GRADIENT_WIDTH + 2 * GRADIENT_X;
    // Our dialog art draws its card this far in from either side of the
    // picture, in the art's own points, leaving room for its shadow; the
    // gradient spans the card, so it ends at the panel's visible edge.
    static constexpr double CARD_INSET = 18;
    // The caption sits in the band at the top of the panel, clear of its
    // rim by the margin on either side; a text too long for one line
    // wraps, then shrinks until it fits.
    static constexpr double CAPTION_MARGIN = 90, CAPTION_TOP = 25, CAPTION_HEIGHT = 170;
    static constexpr double CAPTION_SIZE = 45;
    static constexpr const char* CAPTION_FONT = "Hallo";
    static constexpr double PLAY_RISE = 110;
    static constexpr double PLAY_SHINE_DELAY = 1.5;

    UIPopup_Tutorial(const std::shared_ptr<SceneObject>& scene, std::string animationName,
                     std::string gameId, std::string caption = "",
                     std::optional<Point> offset = std::nullopt, uint32_t topColor = TOP_COLOR,
                     uint32_t bottomColor = BOTTOM_COLOR);

    // The bundle's path, relative to the application directory.
    static std::string bundlePath(const std::string& gameId, const std::string& animationName);

    void show() override;
    using Popup::hide;
    bool hidesAnimated() const override { return true; }

    const AnimationClipPtr& clip() const { return _tutorial; }
    const AnimationBundlePtr& bundle() const { return animationBundle; }
    const UICustomButtonPtr& playButton() const { return _playButton; }
    const UILabelPtr& caption() const { return _caption; }
    const QuadPtr& gradient() const { return _gradient; }

  protected:
    void init() override;
    void onHide() override;
    void destruct() override;

    UICustomButtonPtr _playButton;
    AnimationClipPtr _tutorial;
    AnimationBundlePtr animationBundle;

  private:
    void bundleLoaded(AnimationBundlePtr bundle, const std::string& error);
    void placeClip(const AnimationClipPtr& clip);
    AnimatePtr particleClock() const;
    static double scaleOf(const Rectangle& panel);
    // The card of the panel's art, across, in the popup's space.
    std::pair<double, double> cardSpan() const;

    std::string animationName;
    std::string _gameID;
    std::string _captionText;
    std::optional<Point> _offsetXY;
    uint32_t _topGradientColor, _bottomGradientColor;
    UILabelPtr _caption;
    QuadPtr _gradient;
    ListenerId _playListener = 0;
    bool _loading = false;
};

using UIPopup_TutorialPtr = std::shared_ptr<UIPopup_Tutorial>;

}  // namespace zu

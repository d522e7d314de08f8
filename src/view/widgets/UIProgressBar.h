#pragma once

#include <array>
#include <string>
#include <vector>

#include "base/time/Tween.h"
#include "platform/display/Image.h"
#include "platform/runtime/AssetStore.h"
#include "view/widgets/UILabel.h"
#include "view/widgets/UIObject.h"
#include "view/widgets/UIProgressBarDivider.h"

namespace zu {

// A horizontal bar of a background and a foreground texture whose
// foreground shows the left part of its art in proportion to a percentage,
// with an optional caption over it. With a handle (addDragCircle) it is a
// slider: dragging on it sets the percentage and dispatches
// "updateProgressBar" {percent} on the bar (it does not bubble).
//
// Two percentages are kept: the stored one (progress(), set at once by every
// change) and the displayed one, which an animated change moves over
// ANIMATION_SECONDS and from which the foreground and the handle are drawn.
// A percentage of 0 only hides the foreground and leaves both as they were.
class UIProgressBar : public UIObject {
  public:
    static constexpr double ANIMATION_SECONDS = 0.5;
    static constexpr const char* CAPTION_FONT = "Hobo Std Outlined";
    static constexpr double CAPTION_SIZE = 45;
    static constexpr const char* DRAG_SOUND = "click2";
    // A slider never reports 0: its lowest value still shows a sliver.
    static constexpr double SLIDER_MIN = 0.1;
    static constexpr double HANDLE_RISE = 3;
    static constexpr const char* DIVIDER_ATLAS = "ui_core";
    static constexpr const char* DIVIDER_UNLIT = "progress_bar_divide_star_dark";
    static constexpr const char* DIVIDER_LIT = "progress_bar_divide_star_lit";

    // Both textures are found by name across every loaded texture and
    // atlas; the atlas argument is kept for the callers that pass it.
    UIProgressBar(AssetStorePtr assets, std::string atlas, std::string bgTexture,
                  std::string fgTexture, std::string caption = "");

    double progress() const { return _progress; }
    void setProgress(double v) { setProgressPercent(v, false); }
    double displayedProgress() const { return _displayed; }
    void setProgressPercent(double progress, bool animate = false);

    void addDragCircle(const std::string& atlas, const std::string& texture);
    void updateDragCircle();
    const ImagePtr& handle() const { return _handle; }

    void addDivider(double percent);
    void lightDividers(int count);
    const std::vector<UIProgressBarDividerPtr>& dividers() const { return _dividers; }

    const ImagePtr& background() const { return _bg; }
    const ImagePtr& foreground() const { return _fg; }

    UILabelPtr label;
    bool dragging = false;

  protected:
    void construct() override;
    void init() override;
    void destruct() override;

  private:
    void onTouch(Event& event);
    void applyDrag(double x);
    void clipForeground(double percent);
    void updateDividers();
    void stopAnimation();

    AssetStorePtr _assets;
    std::string _bgTexture, _fgTexture, _caption;
    ImagePtr _bg, _fg;
    std::array<Point, 4> _fgTexCoords{};
    double _progress = 0;
    double _displayed = 0;
    TweenPtr _animation;
    ImagePtr _handle;
    double _sliderWidth = 0;
    std::vector<UIProgressBarDividerPtr> _dividers;
    ListenerId _touchListener = 0;
};

using UIProgressBarPtr = std::shared_ptr<UIProgressBar>;

}  // namespace zu

#pragma once

#include <string>

#include "base/time/Timers.h"
#include "view/widgets/UIButtonBase.h"
#include "view/widgets/UIImage.h"
#include "view/widgets/UILabel.h"

namespace zu {

// The push button of the kit: a background image with an optional caption,
// its pivot at its centre so that it shrinks about its centre. The tap comes
// TAP_DELAY_MS after the finger lifts, on a real-time timer that neither the
// scene's pause nor the tween clocks hold up; meanwhile the button eases
// back to its resting scale over RETURN_SECONDS. Lifts that follow each
// other within that wait make one tap, TAP_DELAY_MS after the last.
class UIButton : public UIButtonBase {
  public:
    static constexpr double TAP_DELAY_MS = 75;
    static constexpr double RETURN_SECONDS = 0.1;
    static constexpr double CAPTION_SIZE = 45;
    static constexpr const char* CAPTION_FONT = "Hallo";

    UIButton(AssetStorePtr assets, std::string atlas, std::string defaultTexture,
             std::string pressedTexture, std::string caption = "");

    const UIImagePtr& img() const { return _background; }
    const ImagePtr& backgroundImage() const { return _background->img(); }
    void setTexture(TexturePtr texture) { _background->setTexture(std::move(texture)); }
    // Tints the background only (the caption and icons stay), without
    // marking the image tinted.
    void setRGBFromWhite(double r, double g, double b);

    void setDepressed() override;

    // The caption, or null for a button made without one.
    UILabelPtr label;

  protected:
    void init() override;
    void destruct() override;
    void release() override;
    Image& background() override { return *_background->img(); }

  private:
    std::string _caption;
    UIImagePtr _background;
    Timers::TimerId _tapTimer = 0;
};

using UIButtonPtr = std::shared_ptr<UIButton>;

}  // namespace zu

#pragma once

#include <memory>
#include <string>

#include "base/time/Tween.h"
#include "platform/display/Quad.h"
#include "view/popups/Popup.h"
#include "view/widgets/UIButton.h"
#include "view/widgets/UIImage.h"
#include "view/widgets/UITextArea.h"

namespace zu {

// The modal dialog: a dark backdrop over the whole stage, which takes the
// touches meant for the scene below, and a panel with a body text, a close
// button and an optional header. Showing drops the panel in from above the
// stage while the backdrop darkens; hiding lifts it out again. Both run on
// the tween library, so dialogs move while the scene is paused. A new popup
// is invisible until shown.
class UIPopup : public Popup {
  public:
    // Red, green and blue fractions, 0 to 1, for tinting white button art.
    struct Color {
        double r = 1, g = 1, b = 1;
    };

    static constexpr double BACKDROP_ALPHA = 0.75;
    static constexpr double SLIDE_SECONDS = 0.5;
    static constexpr double SLIDE_IN_DELAY = 0.4;
    static constexpr double FADE_SECONDS = 0.5;
    static constexpr double TEXT_SIZE = 35;
    static constexpr uint32_t TEXT_COLOR = 0x564949;
    static constexpr const char* TEXT_FONT = "Segoe";
    static constexpr const char* ATLAS = "ui_core";
    static constexpr double HEADER_DROP = 30;
    // The panels' art has an inner border 46 units in from its sides; body
    // texts keep this far in, clear of it.
    static constexpr double TEXT_INSET = 80;

    UIPopup(const std::shared_ptr<SceneObject>& scene, std::string text,
            std::string textAlignH = "center", std::string textAlignV = "center",
            std::string placeH = "center", std::string placeV = "center", double textW = 500,
            double textH = 300, std::string atlas = ATLAS, std::string panelTexture = "dialog",
            UIObjectPtr header = nullptr);

    void show() override;
    using Popup::hide;
    void hide(bool animate) override;

    const UIObjectPtr& panel() const { return _popup; }
    const UIImagePtr& panelImage() const { return _img; }
    const UIButtonPtr& closeButton() const { return _closeButton; }
    const UIObjectPtr& header() const { return _header; }

    std::shared_ptr<UITextArea> label;

  protected:
    void init() override;
    void destruct() override;
    // The panel's art at the centre of the stage, with all the panel holds
    // beside it; showing and hiding start and end there.
    void centrePanel();
    // Listens for taps of a button of this popup; the handler runs only while
    // the popup is alive.
    ListenerId onTap(const UIButtonPtr& button, std::function<void(UIPopup&)> handler);
    static void tint(UIButton& button, const Color& color);

    UIObjectPtr _popup;
    UIImagePtr _img;
    UIButtonPtr _closeButton;
    QuadPtr _backdrop;

  private:
    void stopSlides();

    std::string _text, _textAlignH, _textAlignV, _placeH, _placeV;
    double _textW, _textH;
    std::string _atlas, _panelTexture;
    UIObjectPtr _header;
    TweenPtr _slide, _fade;
    ListenerId _closeListener = 0;
};

using UIPopupPtr = std::shared_ptr<UIPopup>;

}  // namespace zu

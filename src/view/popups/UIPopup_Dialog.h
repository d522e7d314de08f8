#pragma once

#include <functional>
#include <memory>
#include <string>

#include "view/popups/UIPopup.h"

namespace zu {

// A titled confirmation with two buttons. Yes (and No, when it has an
// action) hides the dialog with its slide and runs the action once the
// dialog has gone, before the queue's own completion, so a popup that the
// action queues waits for that. The close button only hides. Whatever is
// tapped, the first tap decides: the dialog is untouchable while it hides
// and an action never runs twice.
class UIPopup_Dialog : public UIPopup {
  public:
    using Action = std::function<void()>;
    static constexpr const char* NAME = "dialog";
    static constexpr const char* PANEL = "dialog_small";
    static constexpr const char* BUTTON = "button_basic";
    static constexpr double TITLE_SIZE = 65;
    static constexpr double CAPTION_SIZE = 60;
    static constexpr double BUTTON_SCALE = 0.9;
    static constexpr double BUTTON_SPREAD = 300;
    static constexpr double BUTTON_LIFT = 20;
    // Between a fitted text and the title or the buttons.
    static constexpr double CONTENT_GAP = 10;

    UIPopup_Dialog(const std::shared_ptr<SceneObject>& scene, UIObjectPtr content,
                   const std::string& title, std::string yesCaption, std::string noCaption,
                   Color color, Action onYes, Action onNo = {});

    bool hidesAnimated() const override { return true; }

    const UIButtonPtr& acceptButton() const { return _acceptButton; }
    const UIButtonPtr& cancelButton() const { return _cancelButton; }

    // A title label as the dialogs here make it: self-sizing, white, "Segoe".
    static UIObjectPtr titleLabel(const std::string& title);
    // A caption button of the dialogs, at the panel's bottom centre moved
    // by dx, tinted and scaled.
    static UIButtonPtr bottomButton(UIPopup& popup, const std::string& caption, double dx,
                                    const Color& color);
    // Puts content at the centre of the panel. A text label too big for the
    // room there (inside the art's inner border, between the title and the
    // top of the button below) gets that room as its box: it wraps, and
    // shrinks only if it still does not fit.
    static void centreContent(UIPopup& popup, const UIObjectPtr& content,
                              DisplayObject& buttonBelow);

  protected:
    void construct() override;
    void init() override;
    void destruct() override;

  private:
    // Hides with the slide and runs the action once the dialog has gone.
    void hideThen(Action action);

    UIObjectPtr _content;
    std::string _yesCaption, _noCaption;
    Color _color;
    Action _callbackYes, _callbackNo;
    UIButtonPtr _acceptButton, _cancelButton;
    ListenerId _yesListener = 0, _noListener = 0;
};

}  // namespace zu

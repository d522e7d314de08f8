#pragma once

#include <memory>
#include <string>

#include "view/popups/UIPopup.h"

namespace zu {

// A titled message with one button; the button and the close button both
// hide it with its slide, and the queue's completion runs once it has gone.
class UIPopup_Message : public UIPopup {
  public:
    static constexpr const char* NAME = "message";

    UIPopup_Message(const std::shared_ptr<SceneObject>& scene, UIObjectPtr content,
                    const std::string& title, std::string buttonCaption, Color color);

    bool hidesAnimated() const override { return true; }
    const UIButtonPtr& button() const { return _cancelButton; }

  protected:
    void construct() override;
    void init() override;
    void destruct() override;

  private:
    UIObjectPtr _content;
    std::string _buttonCaption;
    Color _color;
    UIButtonPtr _cancelButton;
    ListenerId _buttonListener = 0;
};

}  // namespace zu

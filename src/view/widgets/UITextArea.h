#pragma once

#include <string>

#include "platform/display/TextField.h"
#include "view/widgets/UIObject.h"

namespace zu {

// The square body text of popups: a wrapped text that shrinks to fit a
// field w - 2 * inset wide and as high as it is wide (the h argument has no
// lasting effect; callers pass 0). It starts at (inset, inset); a position
// set later is taken as it is.
class UITextArea : public UIObject {
  public:
    static constexpr const char* DEFAULT_FONT = "Hobo Std Shadow";

    UITextArea(double w, double h, std::string text, double size = 45, uint32_t colour = 0xFFFFFF,
               std::string font = DEFAULT_FONT, std::string hAlign = "center",
               std::string vAlign = "center", double inset = 0);

    void setText(const std::string& text);
    const TextFieldPtr& textField() const { return _textField; }
    double inset() const { return _inset; }

  protected:
    void init() override;

  private:
    double _w;
    std::string _text;
    TextFormat _format;
    double _inset;
    GameObjectPtr _container;
    TextFieldPtr _textField;
};

using UITextAreaPtr = std::shared_ptr<UITextArea>;

}  // namespace zu

#pragma once

#include <string>

#include "platform/display/TextField.h"
#include "view/widgets/UIObject.h"

namespace zu {

// A bitmap-font label in one box. With a width or height of 0 it sizes
// itself to its text (no wrapping; line breaks still break); otherwise it
// keeps the w x h box, wraps within its width and lowers the font size until
// the whole text fits, never above the size given. It never takes touches:
// they fall through to what lies below it.
class UILabel : public UIObject {
  public:
    static constexpr const char* DEFAULT_FONT = "Segoe";
    static constexpr double DEFAULT_SIZE = 45;
    static constexpr uint32_t WHITE = 0xFFFFFF;

    UILabel(double w, double h, std::string text, double size = DEFAULT_SIZE,
            uint32_t colour = WHITE, std::string font = DEFAULT_FONT, std::string hAlign = "center",
            std::string vAlign = "center", bool alignPivot = false);

    const std::string& text() const;
    void setText(const std::string& text);
    const TextFieldPtr& textField() const { return _textField; }
    // Keeps a w x h box from now on, as if built with it: words wrap within
    // the width and the size drops only if the text still does not fit.
    void setBox(double w, double h);
    std::string getObjectDetails() override;

  protected:
    void init() override;

  private:
    double _w, _h;
    std::string _text;
    TextFormat _format;
    bool _alignPivot;
    GameObjectPtr _container;
    TextFieldPtr _textField;
};

using UILabelPtr = std::shared_ptr<UILabel>;

// The format of a widget's text field from the widgets' arguments.
TextFormat textFormat(double size, uint32_t colour, const std::string& font,
                      const std::string& hAlign, const std::string& vAlign);

}  // namespace zu

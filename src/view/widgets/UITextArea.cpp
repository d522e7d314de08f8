/*
 * Shows a text in one auto-scaled field inside a container. The constructor only keeps the text
 * and its format; the field is made in init, so setText may be called only after that.
 */
#include "view/widgets/UITextArea.h"

#include "view/widgets/UILabel.h"

namespace zu {

UITextArea::UITextArea(double w, double /*h*/, std::string text, double size, uint32_t colour,
                       std::string font, std::string hAlign, std::string vAlign, double inset)
    : UIObject("UITextArea"),
      _w(w),
      _text(std::move(text)),
      _format(textFormat(size, colour, font, hAlign, vAlign)),
      _inset(inset) {}

void UITextArea::init() {
    UIObject::init();
    _container = GameObject::create<GameObject>("textArea container");
    _baseContainer->addChild(_container);
    // A width of 300 with an inset of 10 gives a 280 by 280 field.
    double side = _w - 2 * _inset;
    _textField = TextField::create(side, side, _text, _format);
    _textField->setAutoScale(true);
    _textField->setBatchable(true);
    _textField->setTouchable(false);
    _container->addChild(_textField);
    setPosition(_inset, _inset);
}

void UITextArea::setText(const std::string& text) {
    _text = text;
    _textField->setText(text);
}

}  // namespace zu

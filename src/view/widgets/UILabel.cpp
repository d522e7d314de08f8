/*
 * Wraps one text field in the widget's container and lets the box decide how the text is fitted.
 * The constructor only stores the arguments and builds the format; init creates the field, so
 * text(), setText() and setBox() need init to have run. After that the field is the source for
 * reading, since text() asks it and not the stored string.
 */
#include "view/widgets/UILabel.h"

namespace zu {

TextFormat textFormat(double size, uint32_t colour, const std::string& font,
                      const std::string& hAlign, const std::string& vAlign) {
    TextFormat f;
    f.font = font;
    f.size = size;
    f.color = colour;
    f.hAlign = parseHAlign(hAlign);
    f.vAlign = parseVAlign(vAlign);
    return f;
}

UILabel::UILabel(double w, double h, std::string text, double size, uint32_t colour,
                 std::string font, std::string hAlign, std::string vAlign, bool alignPivot)
    : UIObject("UILabel"),
      _w(w),
      _h(h),
      _text(std::move(text)),
      _format(textFormat(size, colour, font, hAlign, vAlign)),
      _alignPivot(alignPivot) {}

void UILabel::init() {
    UIObject::init();
    _container = GameObject::create<GameObject>("container for UILabel");
    _baseContainer->addChild(_container);
    // One zero is enough to drop both sides: a 300 x 0 label gets a 0 x 0 field that grows with
    // its text, so the 300 has no effect.
    bool selfSizing = _w == 0 || _h == 0;
    _textField = TextField::create(selfSizing ? 0 : _w, selfSizing ? 0 : _h, _text, _format);
    _textField->setAutoSize(selfSizing);
    _textField->setAutoScale(!selfSizing);
    _textField->setBatchable(true);
    _textField->setTouchable(false);
    _container->addChild(_textField);
    if (_alignPivot) alignPivotCenter();
}

void UILabel::setBox(double w, double h) {
    _w = w;
    _h = h;
    _textField->setAutoSize(false);
    _textField->setBoxSize(w, h);
    _textField->setWordWrap(true);
    _textField->setAutoScale(true);
}

const std::string& UILabel::text() const {
    return _textField->text();
}

void UILabel::setText(const std::string& text) {
    _text = text;
    _textField->setText(text);
}

std::string UILabel::getObjectDetails() {
    return GameObject::getObjectDetails() + " text:" + text();
}

}  // namespace zu

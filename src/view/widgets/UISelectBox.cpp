/*
 * Builds a drop-down from quads, labels and a one-column UITable, and answers touches on it. init
 * assembles the parts once; after that a touch on the box toggles the list, and a touch on a row
 * goes to choose, which closes the list and passes the text on. Whether the box is open is stored
 * nowhere but in the list's own visibility. The caret is drawn from that, so code that opens or
 * closes the list has to call showCaret afterwards.
 */
#include "view/widgets/UISelectBox.h"

#include <cmath>

#include "platform/display/TouchEvent.h"
#include "view/widgets/UISounds.h"

namespace zu {

namespace {

constexpr double MAIN_SIZE = 45;
constexpr uint32_t MAIN_COLOUR = 0x000000;
constexpr const char* MAIN_FONT = "Segoe";
constexpr double RIM = 3;
// The caret's arms, as shares of the box's height.
constexpr double CARET_ARM = 0.28, CARET_THICKNESS = 0.07;

// Calls fn when a touch begins on the object.
void onTouchBegan(const DisplayObjectPtr& object, std::weak_ptr<const void> owner,
                  std::function<void()> fn) {
    // A raw pointer, because the listener hangs on this same object: a shared one would let the
    // object keep itself alive.
    DisplayObject* raw = object.get();
    object->addEventListener(
        Event::TOUCH,
        [raw, fn = std::move(fn)](Event& e) {
            auto* touches = dynamic_cast<TouchEvent*>(&e);
            if (touches && touches->getTouch(raw, TouchPhase::Began)) fn();
        },
        std::move(owner));
}

}  // namespace

UISelectBox::UISelectBox(std::vector<RecordPtr> items, double w, double h, double size,
                         uint32_t colour, std::string font, OnChanged onChanged)
    : UIObject("UISelectBox"),
      _items(std::move(items)),
      _w(w),
      _h(h),
      _size(size),
      _colour(colour),
      _font(std::move(font)),
      _onChanged(std::move(onChanged)) {}

std::string UISelectBox::textOf(const RecordPtr& item) {
    // A null record reads as an empty text, so it still gets a row.
    return item ? item->get("text").asString() : "";
}

void UISelectBox::init() {
    UIObject::init();
    std::weak_ptr<UISelectBox> self = sharedAs<UISelectBox>();
    // A rim and a caret tell the box from a plain label: it opens a list.
    auto rim = Quad::create(_w + 2 * RIM, _h + 2 * RIM, ROW_COLOUR);
    // Sticks out by RIM on each side: a 100 by 40 box gets a 106 by 46 rim. The box, added later,
    // covers its middle.
    rim->setPosition(-RIM, -RIM);
    rim->setTouchable(false);
    _baseContainer->addChild(rim);
    _box = Quad::create(_w, _h, 0xFFFFFF);
    _baseContainer->addChild(_box);
    // The box shows its choice in one look, whatever the list's font.
    _mainLabel = GameObject::create<UILabel>(_w, _h, _items.empty() ? "" : textOf(_items[0]),
                                             MAIN_SIZE, MAIN_COLOUR, MAIN_FONT);
    _mainLabel->setTouchable(false);
    _baseContainer->addChild(_mainLabel);
    _caret = GameObject::create<GameObject>("caret");
    // With a height of 100 an arm is 28 long. Turned by 45 degrees it spans about 19.8 across, so
    // moving each bar 9.9 sideways makes their inner ends meet at x = 0. The bars are centred on y
    // = 0, which lets showCaret flip the caret in place.
    const double arm = CARET_ARM * _h, thickness = CARET_THICKNESS * _h;
    for (double side : {-1.0, 1.0}) {
        auto bar = Quad::create(arm, thickness, ROW_COLOUR);
        bar->setPivotX(arm / 2);
        bar->setPivotY(thickness / 2);
        bar->setRotation(-side * M_PI / 4);
        bar->setX(side * arm * M_SQRT1_2 / 2);
        _caret->addChild(bar);
    }
    _caret->setPosition(_w - _h / 2, _h / 2);
    _caret->setTouchable(false);
    _baseContainer->addChild(_caret);
    // The list does not exist yet at this point; the handler reads _list when the touch comes.
    onTouchBegan(_box, self, [this] {
        UISounds::play(UISounds::CLICK_POP);
        _list->setVisible(!_list->visible());
        showCaret();
    });

    // The debug flag is what makes the cell backgrounds visible, and they give the rows their
    // colour.
    _list = GameObject::create<UITable>(std::vector<double>{_w}, true);
    // Has to be set before the rows are added, since addRow reads it for the next row's position.
    _list->cellMargin = ROW_GAP;
    _list->setPivotX(0);
    _list->setPivotY(0);
    for (size_t i = 0; i < _items.size(); ++i) {
        auto row = _list->addRow(_h);
        // The name carries the item's index, which choose reads back.
        row->setName(ROW_PREFIX + std::to_string(i));
        auto label = GameObject::create<UILabel>(_w, _h, textOf(_items[i]), _size, _colour, _font,
                                                 "center", "center");
        label->setTouchable(false);
        row->addCell(label, "center", "center", ROW_COLOUR);
        std::string rowName = row->name();
        onTouchBegan(row, self, [this, rowName] { choose(rowName); });
    }
    _list->setY(_mainLabel->height());
    _list->setVisible(false);
    addChild(_list);
}

void UISelectBox::showCaret() {
    // Down while closed, up while open.
    _caret->setScaleY(_list->visible() ? -1 : 1);
}

void UISelectBox::choose(const std::string& rowName) {
    UISounds::play(UISounds::CLICK_POP);
    _list->setVisible(false);
    showCaret();
    // "row_12" loses its four-character prefix and gives 12. The number always parses, as the
    // names passed in are those init made.
    size_t index = std::stoul(rowName.substr(std::string(ROW_PREFIX).size()));
    if (index >= _items.size()) return;
    std::string text = textOf(_items[index]);
    _mainLabel->setText(text);
    // Comes last, so the callback finds the list closed and the new text shown. Calling an empty
    // std::function would throw, hence the test.
    if (_onChanged) _onChanged(text);
}

}  // namespace zu

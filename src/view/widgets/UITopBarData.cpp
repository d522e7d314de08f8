/*
 * Shows a title and a number that runs to each new value. init creates the model and the labels; a
 * data message then comes in through onModelMessage and starts countTo, whose tween moves _counted
 * while show writes it to the label. _lastValue is the value being counted to, not the one on
 * display.
 */
#include "view/widgets/UITopBarData.h"

#include <stdexcept>

#include "base/time/Tweener.h"
#include "base/utils/NumberUtils.h"
#include "platform/display/Quad.h"

namespace zu {

namespace {
// The value's box is pushed past the counter's right edge, to 320.
constexpr double VALUE_SHIFT_X = 20;
constexpr double VALUE_SHIFT_Y = 3;
}  // namespace

UITopBarData::UITopBarData(const std::shared_ptr<SceneObject>& scene, std::string title,
                           std::string playerField, std::string, double initial,
                           std::function<void()>, std::function<bool()>, bool)
    : UIObject("UITopBarData"),
      _scene(scene),
      _title(std::move(title)),
      _playerField(std::move(playerField)),
      _initial(initial) {}

void UITopBarData::init() {
    UIObject::init();
    auto model = std::make_shared<UITopBarDataModel>(_playerField, _initial);
    setModel(model);

    auto size = Quad::create(WIDTH, HEIGHT);
    size->setAlpha(0);
    _baseContainer->addChild(size);

    title = GameObject::create<UILabel>(FIELD_WIDTH, HEIGHT, _title, TEXT_SIZE, UILabel::WHITE,
                                        TITLE_FONT);
    _baseContainer->addChild(title);
    title->setPosition(0, (HEIGHT - title->height()) / 2);

    // The first value is shown at once, without a count.
    _lastValue = NumberUtils::roundTo(model->val(), 1);
    label = GameObject::create<UILabel>(FIELD_WIDTH, HEIGHT, NumberUtils::addComma(_lastValue),
                                        TEXT_SIZE, UILabel::WHITE, VALUE_FONT, "right");
    _baseContainer->addChild(label);
    // The field starts at 300 - 150 + 20 = 170 and, being 150 wide, ends at 320.
    label->setPosition(WIDTH - FIELD_WIDTH + VALUE_SHIFT_X,
                       (HEIGHT - label->height()) / 2 + VALUE_SHIFT_Y);
}

void UITopBarData::onModelMessage(GameEvent& event) {
    const RecordPtr& message = event.result();
    std::string id = message->get("id").toString();
    if (id != GameData::SET_DATA) throw std::runtime_error("Unrecognized data message: " + id);
    const Value& params = message->get("params");
    // Parameters that are not a record count to 0.
    countTo(params.isRecord() ? params.asRecord()->get("value").toNumber() : 0);
}

void UITopBarData::show(double value) {
    label->setText(_prefix + NumberUtils::addComma(NumberUtils::roundTo(value, 1)) + _suffix);
}

void UITopBarData::stopCount() {
    if (!_count) return;
    _count->finish();
    _count->kill();
    _count.reset();
}

void UITopBarData::countTo(double value) {
    // A count under way first shows its target, and the new one starts there.
    stopCount();
    // If 500 arrives while a count from 100 to 200 shows 150, the label jumps to 200 and runs from
    // there to 500.
    _counted = _lastValue;
    std::weak_ptr<UITopBarData> weak = sharedAs<UITopBarData>();
    _count = Tweener::to(weak, COUNT_SECONDS);
    double* counted = &_counted;  // the tween only writes while the counter lives
    _count->animate([counted] { return *counted; }, [counted](double v) { *counted = v; }, value);
    _count->onUpdate([weak] {
        // A disposed counter can still be held by someone, so a live pointer alone does not allow
        // writing to the label.
        auto counter = weak.lock();
        if (counter && !counter->isDisposed()) counter->show(counter->_counted);
    });
    // Set now rather than at the end, so lastValue() gives the target during the count too.
    _lastValue = value;
}

void UITopBarData::setPrefix(const std::string& prefix) {
    _prefix = prefix;
    // Extends the text on display, so the label must exist; later counts build the text anew from
    // _prefix, the number and _suffix.
    label->setText(prefix + label->text());
}

void UITopBarData::setSuffix(const std::string& suffix) {
    _suffix = suffix;
    label->setText(label->text() + suffix);
}

void UITopBarData::destruct() {
    // Killed without finish, unlike in stopCount: there is no point in showing the target on a
    // counter that is going away.
    if (_count) _count->kill();
    _count.reset();
    UIObject::destruct();
}

}  // namespace zu

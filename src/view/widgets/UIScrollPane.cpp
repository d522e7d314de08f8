/*
 * Nests the content in three containers and feeds touches on the outer one to a scroller. Children
 * go into the inner container, above a second one that holds the invisible hit area. scroll() has
 * to follow the adding of children, as it measures them for the hit area; updateWidth and
 * updateHeight repeat that for one direction after a change. onTouch then starts, moves and flings
 * the drag.
 */
#include "view/widgets/UIScrollPane.h"

#include "platform/display/TouchEvent.h"

namespace zu {

UIScrollPane::UIScrollPane(double w, double h, bool mask)
    : UIObject("UIScrollPane"), _w(w), _h(h), _mask(mask) {}

void UIScrollPane::init() {
    UIObject::init();
    _content = GameObject::create<GameObject>("content for ScrollPane");
    _contentBg = GameObject::create<GameObject>("contentBg for ScrollPane");
    _contentContent = GameObject::create<GameObject>("contentContent for ScrollPane");
    _baseContainer->DisplayObjectContainer::addChild(_content);
    // The background goes in first so that the hit area lies under the children and does not take
    // touches meant for them.
    _content->addChild(_contentBg);
    _content->addChild(_contentContent);
    if (_mask) {
        Rectangle area{0, 0, _w, _h};
        setClipRect(&area);
    }
    _scroller = std::make_unique<KineticScroller>(_content, _w, _h);
    std::weak_ptr<UIScrollPane> self = sharedAs<UIScrollPane>();
    _content->addEventListener(
        Event::TOUCH, [this](Event& e) { onTouch(e); }, self);
}

DisplayObject* UIScrollPane::addChild(DisplayObjectPtr child) {
    return _contentContent->addChild(std::move(child));
}

DisplayObjectPtr UIScrollPane::removeChild(DisplayObject* child, bool dispose) {
    return _contentContent->removeChild(child, dispose);
}

// One copy stays here for onTouch to call after a drag, the other goes to the scroller. The
// scroller is made in init, so this cannot be called earlier.
void UIScrollPane::setOnChange(std::function<void()> fn) {
    _onChange = fn;
    _scroller->setOnChange(std::move(fn));
}

Rectangle UIScrollPane::measuredContent() {
    // Measured in the coordinates of _content, so moving _content does not change the result.
    return _contentContent->getVisibleBounds(_content.get());
}

void UIScrollPane::ensureHitArea() {
    if (_hitArea) return;
    // Invisible but touchable: hit tests go by visibility, not alpha.
    _hitArea = Quad::create(0, 0);
    _hitArea->setAlpha(0);
    _contentBg->addChild(_hitArea);
}

void UIScrollPane::scroll(bool horizontal, bool vertical) {
    Rectangle b = measuredContent();
    ensureHitArea();
    _hitArea->setSize(b.width, b.height);
    using O = KineticScroller::Orientation;
    // With both flags false the orientation is Vertical, but neither percentage is refreshed.
    _scroller->setOrientation(horizontal && vertical ? O::Both
                              : horizontal           ? O::Horizontal
                                                     : O::Vertical);
    if (horizontal) _scroller->updateXPercent();
    if (vertical) _scroller->updateYPercent();
}

void UIScrollPane::updateWidth(double w) {
    ensureHitArea();
    Rectangle b = measuredContent();
    // Bounds in the quad's own space give its present size, from which the height is kept while
    // only the width changes.
    Rectangle area = _hitArea->getBounds(_hitArea.get());
    _hitArea->setSize(w > 0 ? w : b.width, area.height);
    _scroller->updateXPercent(w > 0 ? w : 0);
}

void UIScrollPane::updateHeight() {
    ensureHitArea();
    Rectangle area = _hitArea->getBounds(_hitArea.get());
    _hitArea->setSize(area.width, measuredContent().height);
    _scroller->updateYPercent();
}

void UIScrollPane::setX(double percent) {
    _scroller->setXPercent(percent);
}

// Only raises a flag; onTouch acts on it at the next move, and the next touch that begins clears
// it.
void UIScrollPane::stopScrolling() {
    _stopped = true;
}

void UIScrollPane::fling() {
    _scroller->fling();
}

void UIScrollPane::onTouch(Event& event) {
    auto* touches = dynamic_cast<TouchEvent*>(&event);
    Touch* touch = touches ? touches->getTouch(_content.get()) : nullptr;
    if (!touch || isDisposed()) return;
    Point at{touch->globalX(), touch->globalY()};
    switch (touch->phase()) {
        case TouchPhase::Began:
            _stopped = _flingDone = false;
            _scroller->startDrag(at);
            break;
        case TouchPhase::Moved:
            if (!_stopped) {
                _scroller->drag(at);
                if (_onChange) _onChange();
            } else if (!_flingDone) {
                _flingDone = true;
                _scroller->fling();
            }
            break;
        case TouchPhase::Ended:
            _scroller->fling();
            break;
        default:
            break;
    }
}

void UIScrollPane::destruct() {
    // Motion ends before the base teardown, so the scroller does not go on moving content that is
    // being taken down.
    _scroller->stopMotion();
    UIObject::destruct();
}

}  // namespace zu

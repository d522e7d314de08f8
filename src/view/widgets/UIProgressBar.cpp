/*
 * Draws a percentage by cropping the foreground art, and turns touches into percentages once a
 * handle exists. setProgressPercent is the centre: setProgress and applyDrag both go through it,
 * and it drives the foreground, handle and dividers from the stored and displayed values. The
 * foreground and handle follow the displayed value on each animation step, while the dividers
 * compare with the stored one and wait for the animation to end. A drag runs from onTouch through
 * applyDrag, which then tells the bar's listeners.
 */
#include "view/widgets/UIProgressBar.h"

#include <algorithm>

#include "base/message/GameEvent.h"
#include "base/time/Tweener.h"
#include "platform/display/TouchEvent.h"
#include "view/widgets/UIImage.h"
#include "view/widgets/UISounds.h"

namespace zu {

namespace {
constexpr int TOP_RIGHT = 1;
constexpr int BOTTOM_RIGHT = 3;
}  // namespace

UIProgressBar::UIProgressBar(AssetStorePtr assets, std::string /*atlas*/, std::string bgTexture,
                             std::string fgTexture, std::string caption)
    : UIObject("UIProgressBar"),
      _assets(std::move(assets)),
      _bgTexture(std::move(bgTexture)),
      _fgTexture(std::move(fgTexture)),
      _caption(std::move(caption)) {}

void UIProgressBar::construct() {
    UIObject::construct();
    // On the bar itself, so the listener cannot outlive it.
    _touchListener = addEventListener(Event::TOUCH, [this](Event& e) { onTouch(e); });
}

void UIProgressBar::init() {
    UIObject::init();
    _bg = Image::create(UIImage::lookup(*_assets, "", _bgTexture));
    _fg = Image::create(UIImage::lookup(*_assets, "", _fgTexture));
    _baseContainer->addChild(_bg);
    _baseContainer->addChild(_fg);
    // The untouched corners are kept so that each clip starts from the full art; clipping the
    // already clipped corners would shrink it further on every call.
    for (int i = 0; i < 4; ++i) _fgTexCoords[i] = _fg->texCoords(i);

    // The art has to be in place first, because the bar's size becomes the label's box and a size
    // of 0 would make a label that sizes itself.
    label = GameObject::create<UILabel>(width(), height(), _caption, CAPTION_SIZE, UILabel::WHITE,
                                        CAPTION_FONT);
    addChild(label);
    label->setPosition((_bg->width() - label->width()) / 2, (_bg->height() - label->height()) / 2);
    label->setVisible(!_caption.empty());

    // A plain bar lets touches pass; addDragCircle turns them on again, and only then does the
    // listener from construct() have work.
    setTouchable(false);
    alignPivotCenter();
}

// Moves the right corners of the texture window left and narrows the image by the same share, so
// the art is cut and not squeezed. For art whose right edge is at 1, 40 percent gives d = 0.6, a
// right edge of 0.4 and a scale of 0.4.
void UIProgressBar::clipForeground(double percent) {
    double d = 1 - percent / 100;
    for (int i : {TOP_RIGHT, BOTTOM_RIGHT}) {
        Point uv = _fgTexCoords[i];
        _fg->setTexCoords(i, std::clamp(uv.x - d, 0.0, 1.0), uv.y);
    }
    _fg->setScaleX(_fg->texCoords(BOTTOM_RIGHT).x);
}

void UIProgressBar::updateDividers() {
    for (const auto& divider : _dividers) {
        if (divider->percent() <= _progress)
            divider->light();
        else
            divider->unlight();
    }
}

void UIProgressBar::stopAnimation() {
    if (!_animation) return;
    _animation->kill();
    _animation.reset();
}

void UIProgressBar::setProgressPercent(double progress, bool animate) {
    progress = std::clamp(progress, 0.0, 100.0);
    if (progress == 0) {
        // Hidden only: what the bar held comes back with the next change.
        _fg->setAlpha(0);
        return;
    }
    if (!animate) {
        _fg->setAlpha(1);
        _displayed = _progress = progress;
        clipForeground(_displayed);
        updateDividers();
        updateDragCircle();
        return;
    }
    // The old tween has to go first, or two would write _displayed. The new one starts from the
    // value shown at that moment, so a change in mid-flight does not jump.
    stopAnimation();
    _progress = progress;
    std::weak_ptr<UIProgressBar> weak = sharedAs<UIProgressBar>();
    auto live = [weak]() -> std::shared_ptr<UIProgressBar> {
        auto bar = weak.lock();
        return bar && !bar->isDisposed() ? bar : nullptr;
    };
    _animation = Tweener::to(weak, ANIMATION_SECONDS, Transitions::EASE_OUT_CUBIC);
    double* displayed = &_displayed;  // the tween only writes while the bar lives
    _animation->animate([displayed] { return *displayed; },
                        [displayed](double v) { *displayed = v; }, progress);
    _animation->onStart([live] {
        if (auto bar = live()) bar->_fg->setAlpha(1);
    });
    _animation->onUpdate([live] {
        if (auto bar = live()) {
            bar->clipForeground(bar->_displayed);
            bar->updateDragCircle();
        }
    });
    // Dividers light only when the foreground has arrived, although _progress already holds the
    // target.
    _animation->onComplete([live] {
        if (auto bar = live()) bar->updateDividers();
    });
}

void UIProgressBar::addDragCircle(const std::string& atlas, const std::string& texture) {
    _sliderWidth = _baseContainer->width();
    _handle = Image::create(UIImage::lookup(*_assets, atlas, texture));
    // Centred on its own width, so the handle's x is the point the percentage refers to.
    _handle->setPivotX(_handle->width() / 2);
    _handle->setPivotY(0);
    _handle->setY(-HANDLE_RISE);
    addChild(_handle);
    updateDragCircle();
    setTouchable(true);
    _bg->setTouchable(true);
    _fg->setTouchable(true);
}

// Does nothing without a handle. On a slider 400 wide, a displayed 25 puts it at x = 100.
void UIProgressBar::updateDragCircle() {
    if (!_handle) return;
    _handle->setX(std::clamp(_sliderWidth * _displayed / 100, 0.0, _sliderWidth));
}

void UIProgressBar::onTouch(Event& event) {
    auto* touches = dynamic_cast<TouchEvent*>(&event);
    Touch* touch = touches ? touches->getTouch(this) : nullptr;
    if (!touch || isDisposed()) return;
    auto keep = weak_from_this().lock();  // a listener of the event may drop the bar
    double x = touch->getLocation(this).x;
    switch (touch->phase()) {
        case TouchPhase::Began:
            UISounds::play(DRAG_SOUND);
            dragging = true;
            _sliderWidth = _baseContainer->width();
            break;
        case TouchPhase::Moved:
            if (dragging) applyDrag(x);
            break;
        // Applied on release too, so a tap without any move still sets the percentage.
        case TouchPhase::Ended:
            applyDrag(x);
            dragging = false;
            break;
        default:
            break;
    }
}

// Converts x to a share of the width: 100 on a 400 wide slider is 25. Positions at or left of the
// start become SLIDER_MIN, which also keeps setProgressPercent out of its zero branch, where
// _progress would stay old. The event carries the new target at once, not the value still being
// animated.
void UIProgressBar::applyDrag(double x) {
    double percent = x / _sliderWidth * 100;
    if (percent <= 0) percent = SLIDER_MIN;
    if (percent > 100) percent = 100;
    setProgressPercent(percent, true);
    GameEvent changed(GameEvent::UI_UPDATE_PROGRESS_BAR, rec({{"percent", Value(_progress)}}));
    dispatchEvent(changed);
}

// The new marker starts dark and is first compared with the progress at the next change.
void UIProgressBar::addDivider(double percent) {
    auto divider = GameObject::create<UIProgressBarDivider>(_assets, DIVIDER_ATLAS, DIVIDER_UNLIT,
                                                            DIVIDER_LIT, percent);
    divider->setX(width() * percent / 100);
    addChild(divider);
    _dividers.push_back(divider);
}

// Counts in the order the dividers were added, whatever their percentages, and a count above their
// number is capped. Locking keeps later progress changes from darkening them.
void UIProgressBar::lightDividers(int count) {
    int n = std::min<int>(count, static_cast<int>(_dividers.size()));
    for (int i = 0; i < n; ++i) {
        _dividers[i]->light();
        _dividers[i]->locked = true;
    }
}

void UIProgressBar::destruct() {
    removeEventListener(Event::TOUCH, _touchListener);
    stopAnimation();
    UIObject::destruct();
}

}  // namespace zu

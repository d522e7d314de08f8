/*
 * Runs a timed reward screen. init() stacks a dark backdrop, two turning light bursts, the content
 * and the titles, and leaves the whole transparent; show() fades it in and starts the hide timer.
 * The timer or an OK button calls hide(), which fades it out, disposes it and then completes the
 * hide. Tween, timer and button callbacks hold the overlay weakly and check its state, so a late
 * one does nothing.
 */
#include "view/overlays/RewardOverlay.h"

#include <random>

#include "base/core/Debug.h"
#include "base/time/Tweener.h"
#include "platform/runtime/DisplayTweens.h"
#include "view/layout/AlignUtils.h"
#include "view/popups/UIPopup.h"
#include "view/scene/SceneObject.h"
#include "view/widgets/UIImage.h"
#include "view/widgets/UISounds.h"

namespace zu {

namespace {

struct Burst {
    double seconds, turns, alpha;
};
// One slow counter-clockwise burst under a quicker clockwise one.
constexpr Burst BURSTS[] = {{10, -1, 0.5}, {6, 1, 0.8}};

constexpr const char* OK_TEXTURE = "button_wide";
constexpr const char* OK_ICON_ATLAS = "ui_core_icons";
constexpr const char* OK_ICON = "icon_play";

// The fanfare is a coin toss, unseeded: it is not part of any game's state.
bool coinToss() {
    // Seeded at the first call and shared by later overlays. A draw of 0.3 picks the first
    // fanfare, 0.7 the second.
    static std::mt19937 engine{std::random_device{}()};
    return std::uniform_real_distribution<double>(0, 1)(engine) < 0.5;
}

}  // namespace

// The unnamed flag is ignored. animateScale decides whether the content grows in, and with it
// whether onShowCallback runs at all.
RewardOverlay::RewardOverlay(const std::shared_ptr<SceneObject>& scene, UIObjectPtr content,
                             std::string title, std::string subtitle, Callback onHide,
                             double timeMs, std::string particles, bool, bool animateScale)
    : Popup(scene),
      _titleText(std::move(title)),
      _subtitleText(std::move(subtitle)),
      _content(std::move(content)),
      _timeMs(timeMs),
      _particles(std::move(particles)),
      _animateScale(animateScale) {
    onHideCallback = std::move(onHide);
}

double RewardOverlay::stageWidth() const {
    return AlignUtils::stageWidth(this);
}

double RewardOverlay::stageHeight() const {
    return AlignUtils::stageHeight(this);
}

void RewardOverlay::init() {
    Popup::init();
    double w = stageWidth(), h = stageHeight();
    // Touchable, so that nothing under the overlay can be touched; a tap on
    // it does nothing.
    _backdrop = Quad::create(w, h, 0x000000);
    _backdrop->setAlpha(BACKDROP_ALPHA);
    // hide() leaves this container alone touchable, so the backdrop has to sit in it to go on
    // blocking taps.
    _baseContainer->addChild(_backdrop);

    for (const Burst& b : BURSTS) {
        auto flower = GameObject::create<LightFlower>();
        addChild(flower);
        // Centred after being added, so that it can use the size of the stage the overlay is on.
        flower->centerToStage();
        flower->setAlpha(b.alpha);
        flower->animate(b.seconds, b.turns);
        _flowers.push_back(flower);
    }

    if (_content) {
        addChild(_content);
        // What shows is centred: a card in its light theme hides parts.
        Rectangle b = _content->getVisibleBounds(this);
        // Subtracting b.x allows for art that does not start at the content's origin: at x 0 with
        // bounds from -20, 200 wide, on a stage of 1000, x becomes 420 and the visible left edge
        // 400.
        _content->setPosition(_content->x() + (w - b.width) / 2 - b.x,
                              _content->y() + (h - b.height) / 2 - b.y);
        // Measured before the content is shrunk, so the titles leave room for its full size.
        _contentArea = _content->getVisibleBounds(this);
        // The pivot to the centre, the content staying where it is.
        Rectangle local = _content->getVisibleBounds(_content.get());
        double px = local.x + local.width / 2, py = local.y + local.height / 2;
        // With the numbers above the pivot is 80 and the new x 500, the same point as before;
        // scaling now works about the centre.
        _content->setPivotX(px);
        _content->setPivotY(py);
        _content->setPosition(_contentArea.x + _contentArea.width / 2,
                              _contentArea.y + _contentArea.height / 2);
        if (_animateScale) _content->setScale(START_SCALE);
    } else {
        // Without content an empty area in the middle of the stage still gives the titles an edge
        // to stand against.
        _contentArea = {w / 2, h / 2, 0, 0};
    }
    // Virtual, and called last: the titles need the content area and are added above the content.
    _layoutLabels();
}

// The title's bottom meets the top of the content area. For an area from y 300 to 500 and a title
// 100 high, the title is at 200 and the subtitle at 500, or at 300 when it follows the title
// directly.
void RewardOverlay::layoutTitles(const std::string& font, double titleSize, double subtitleSize,
                                 bool subtitleUnderContent, bool bannerVisible) {
    double w = stageWidth(), h = stageHeight();
    // Without assets or the texture there is just no banner; otherwise its lower edge lies on the
    // middle of the stage.
    if (auto texture = _assets ? _assets->getTexture(BANNER_TEXTURE) : nullptr) {
        _banner = Image::create(texture);
        _banner->setPosition((w - _banner->width()) / 2, h / 2 - _banner->height());
        _banner->setVisible(bannerVisible);
        _banner->setTouchable(false);
        addChild(_banner);
    }
    _title = GameObject::create<UILabel>(0, 0, _titleText, titleSize, UILabel::WHITE, font);
    _subtitle =
        GameObject::create<UILabel>(0, 0, _subtitleText, subtitleSize, UILabel::WHITE, font);
    addChild(_title);
    addChild(_subtitle);
    _title->setX(AlignUtils::round((w - _title->width()) / 2));
    _title->setY(AlignUtils::round(_contentArea.y - _title->height()));
    _subtitle->setX(AlignUtils::round((w - _subtitle->width()) / 2));
    _subtitle->setY(subtitleUnderContent ? AlignUtils::round(_contentArea.bottom())
                                         : _title->y() + _title->height());
}

void RewardOverlay::addOkButton() {
    auto icon = GameObject::create<UIImage>(_assets, OK_ICON_ATLAS, OK_ICON);
    _okButton =
        GameObject::create<UICustomButton>(_assets, UIPopup::ATLAS, OK_TEXTURE, OK_TEXTURE, icon);
    addChild(_okButton);
    _okButton->setPosition(stageWidth() / 2, stageHeight() - _okButton->height() / 2);
    auto scene = this->scene();
    _okButton->shineEffect(scene ? scene->particlesAnimate : nullptr, OK_SHINE_DELAY, -1, true);
    std::weak_ptr<RewardOverlay> weak = sharedAs<RewardOverlay>();
    _okListener = _okButton->addEventListener(
        GameEvent::BUTTON_TOUCH,
        [weak](Event&) {
            auto self = weak.lock();
            if (self && !self->isDisposed()) self->hide(true);
        },
        weak);
}

// Does nothing for a layout that added no button. Subclasses that call addOkButton() call this
// from their destruct().
void RewardOverlay::releaseOkButton() {
    if (!_okButton) return;
    _okButton->removeEventListener(GameEvent::BUTTON_TOUCH, _okListener);
    auto scene = this->scene();
    _okButton->effectStop(scene ? scene->particlesAnimate : nullptr);
}

void RewardOverlay::_layoutLabels() {
    layoutTitles(TITLE_FONT, TITLE_SIZE, SUBTITLE_SIZE, false, false);
    // Overrides must do this too, or the fade-in has nothing to fade.
    setAlpha(0);
}

void RewardOverlay::show() {
    beginShow();
    std::weak_ptr<RewardOverlay> weak = sharedAs<RewardOverlay>();
    // Yields null once the overlay is gone, disposed or hiding, so onShow and the show callback
    // cannot start during a fade-out.
    auto live = [weak]() -> std::shared_ptr<RewardOverlay> {
        auto self = weak.lock();
        return self && !self->isDisposed() && !self->isHiding() ? self : nullptr;
    };
    auto fade = tween(sharedAs<RewardOverlay>(), FADE_IN_SECONDS, Alpha{1});
    fade->setTransition(Tweener::DEFAULT_TRANSITION);
    fade->onComplete([live] {
        if (auto self = live()) self->onShow();
    });
    Tweener::add(fade);
    _showTweens.push_back(fade);

    if (_animateScale && _content) {
        auto grow = tween(_content, GROW_SECONDS, Scale{1});
        grow->setTransition(Tweener::DEFAULT_TRANSITION);
        grow->onComplete([live] {
            auto self = live();
            if (self && self->onShowCallback) {
                // Copied first, so the callback may replace or clear onShowCallback while it runs.
                Callback callback = self->onShowCallback;
                callback();
            }
        });
        Tweener::add(grow);
        _showTweens.push_back(grow);
    }

    if (_hideTimer) Timers::clearTimeout(_hideTimer);
    // The time counts from show(), so it includes the fade-in.
    _hideTimer = Timers::setTimeout(_timeMs, [weak] {
        auto self = weak.lock();
        if (!self || self->isDisposed()) return;
        // Zero means no timer is pending; hide() then has nothing to clear.
        self->_hideTimer = 0;
        self->hide(true);
    });
}

void RewardOverlay::onShow() {
    Popup::onShow();
    auto scene = this->scene();
    if (scene && scene->particles && !_particles.empty()) {
        scene->particles->particleEffect(_particles, scene, stageWidth() / 2, stageHeight() / 2, 0,
                                         PARTICLE_SECONDS);
    }
    UISounds::play(SPARKLE_SOUND);
    UISounds::play(coinToss() ? FANFARE_SOUNDS[0] : FANFARE_SOUNDS[1]);
}

void RewardOverlay::hide(bool /*animate*/) {
    // The timer and the button can both get here; beginHide() has to agree before anything is
    // changed.
    if (isDisposed() || !beginHide()) return;
    if (_hideTimer) Timers::clearTimeout(_hideTimer);
    _hideTimer = 0;
    // Fading out, it takes no taps of its own, but its backdrop still keeps
    // them from the scene below until it has gone.
    setTouchable(true);
    // The OK button is among these children, so it cannot be tapped again during the fade.
    for (int i = 0; i < numChildren(); ++i)
        if (getChildAt(i) != _baseContainer.get()) getChildAt(i)->setTouchable(false);
    std::weak_ptr<RewardOverlay> weak = sharedAs<RewardOverlay>();
    auto fade = tween(sharedAs<RewardOverlay>(), FADE_OUT_SECONDS, Alpha{0});
    fade->setTransition(Tweener::DEFAULT_TRANSITION);
    fade->onComplete([weak] {
        auto self = weak.lock();
        if (!self || self->isDisposed()) return;
        // The local pointer keeps the overlay alive even if its parent held the last reference.
        // completeHide() comes last, when the overlay has left its parent.
        self->removeChildren(true);
        self->removeFromParent();
        self->dispose();
        self->completeHide();
    });
    Tweener::add(fade);
}

// The list is emptied, so a second call does nothing.
void RewardOverlay::stopShowTweens(bool rewind) {
    for (const auto& t : _showTweens) {
        if (rewind) t->rewind();
        t->kill();
    }
    _showTweens.clear();
}

void RewardOverlay::destruct() {
    Popup::destruct();
    Debug::log("Reward overlay destroyed");
    // Still pending when the overlay is disposed without hide() having run.
    if (_hideTimer) Timers::clearTimeout(_hideTimer);
    _hideTimer = 0;
    // Neither onShow nor the show callback may run after this.
    stopShowTweens(true);
}

}  // namespace zu

/*
 * Builds the tutorial dialog and runs it through a single showing. init lays out the caption and
 * play button on the panel; show starts reading the animation bundle, and its callback leads to
 * bundleLoaded, which places the clip if there is one and only then lets UIPopup slide the panel
 * in. The play button hides the popup, and onHide releases the bundle and clip and disposes of the
 * popup itself. Sizes are given for a panel FRAME_WIDTH wide and multiplied by scaleOf.
 */
#include "view/tutorial/UIPopup_Tutorial.h"

#include "base/core/Debug.h"
#include "model/core/GameColors.h"
#include "model/domino/level/Levels.h"
#include "platform/runtime/TextureVariant.h"
#include "view/layout/AlignUtils.h"
#include "view/scene/SceneObject.h"
#include "view/widgets/UIImage.h"

namespace zu {

namespace {
// Serves as both the default and the pressed texture, so a press shows only as the smaller scale.
constexpr const char* PLAY_TEXTURE = "button_wide";
constexpr const char* PLAY_ICON_ATLAS = "ui_core_icons";
constexpr const char* PLAY_ICON = "icon_play_2";
constexpr double TEXT_WIDTH = 700;
}  // namespace

UIPopup_Tutorial::UIPopup_Tutorial(const std::shared_ptr<SceneObject>& scene,
                                   std::string animationName, std::string gameId,
                                   std::string caption, std::optional<Point> offset,
                                   uint32_t topColor, uint32_t bottomColor)
    : UIPopup(scene, "", "center", "center", "center", "center", TEXT_WIDTH),
      animationName(std::move(animationName)),
      _gameID(std::move(gameId)),
      _captionText(std::move(caption)),
      _offsetXY(offset),
      _topGradientColor(topColor),
      _bottomGradientColor(bottomColor) {}

std::string UIPopup_Tutorial::bundlePath(const std::string& gameId,
                                         const std::string& animationName) {
    return "assets/games/" + gameId + "/animations/" + animationName + "/" +
           TextureVariant::current();
}

// FRAME_WIDTH is 1237 + 2 * 18 = 1273, so a panel 1273 wide gives 1 and one 636.5 wide gives 0.5.
double UIPopup_Tutorial::scaleOf(const Rectangle& panel) {
    return panel.width / FRAME_WIDTH;
}

// Returns the left edge and the width of the card. The inset is in texture points and is converted
// by the drawn width over the texture width: a 1000-point texture drawn 500 wide at x 0 has an
// inset of 18 * 500 / 1000 = 9, giving {9, 482}. Without a usable texture width the drawn width
// stands in for it, which makes the inset a plain 18 and avoids dividing by a zero texture width.
std::pair<double, double> UIPopup_Tutorial::cardSpan() const {
    Rectangle art = _img->getBounds(_popup.get());
    const auto& texture = _img->img() ? _img->img()->texture() : nullptr;
    const double points = texture && texture->width() > 0 ? texture->width() : art.width;
    const double inset = CARD_INSET * art.width / points;
    return {art.x + inset, art.width - 2 * inset};
}

// Null once the scene is gone; init and destruct pass the result on as it is.
AnimatePtr UIPopup_Tutorial::particleClock() const {
    auto scene = this->scene();
    return scene ? scene->particlesAnimate : nullptr;
}

void UIPopup_Tutorial::init() {
    UIPopup::init();
    GameColors::Color tint = GameColors::at(Levels::getInstance()->mapGroupIndex());

    // Invisible, and still a way out.
    _closeButton->setAlpha(0);
    AlignUtils::fitStage(*_popup, AlignUtils::CENTER, AlignUtils::CENTER);

    // Measured in the popup's own space, because the caption and button placed from it are
    // children of _popup; the stage fit above does not enter into these numbers.
    Rectangle panel = _popup->baseContainer()->getBounds(_popup.get());
    if (!_captionText.empty()) {
        double k = scaleOf(panel);
        // With k = 0.5 (a panel 636.5 wide) the label is 636.5 - 90 = 546.5 wide and 85 high, with
        // text size 22.5.
        _caption = GameObject::create<UILabel>(panel.width - 2 * CAPTION_MARGIN * k,
                                               CAPTION_HEIGHT * k, _captionText, CAPTION_SIZE * k,
                                               UILabel::WHITE, CAPTION_FONT);
        _caption->setPosition(panel.x + CAPTION_MARGIN * k, panel.y + CAPTION_TOP * k);
        _popup->addChild(_caption);
    }

    auto icon = GameObject::create<UIImage>(_assets, PLAY_ICON_ATLAS, PLAY_ICON);
    _playButton =
        GameObject::create<UICustomButton>(_assets, ATLAS, PLAY_TEXTURE, PLAY_TEXTURE, icon);
    _playButton->setRGBFromWhite(tint.r, tint.g, tint.b);
    _popup->addChild(_playButton);
    // The button's pivot is its centre, so half its height is taken off as well to put its lower
    // edge PLAY_RISE * k above the panel's bottom. At k = 1 a button 120 high has its centre 110 +
    // 60 = 170 above that edge.
    _playButton->setPosition(
        panel.x + panel.width / 2,
        panel.bottom() - PLAY_RISE * scaleOf(panel) - _playButton->height() / 2);
    // The popup owns the button and the button holds the listener, so a strong pointer captured
    // here would keep the popup alive in a cycle.
    std::weak_ptr<UIPopup_Tutorial> weak = sharedAs<UIPopup_Tutorial>();
    _playListener = _playButton->addEventListener(
        GameEvent::BUTTON_TOUCH,
        [weak](Event&) {
            auto self = weak.lock();
            if (self && !self->isDisposed()) self->hide();
        },
        weak);
    _playButton->shineEffect(particleClock(), PLAY_SHINE_DELAY, -1, true);
}

// Only starts the read. The panel stays away until bundleLoaded calls UIPopup::show, and _loading
// turns away further calls until then.
void UIPopup_Tutorial::show() {
    if (_loading) return;  // one read per showing
    _loading = true;
    std::string path = bundlePath(_gameID, animationName);
    std::weak_ptr<UIPopup_Tutorial> weak = sharedAs<UIPopup_Tutorial>();
    AnimationBundle::load(path, [weak](AnimationBundlePtr bundle, const std::string& error) {
        auto self = weak.lock();
        if (!self || self->isDisposed()) {
            // With the popup gone nobody else would take over the bundle, so it is released here.
            if (bundle) bundle->dispose();
            return;
        }
        self->bundleLoaded(std::move(bundle), error);
    });
}

// Ends in UIPopup::show whether the read worked or not; a failure costs only the clip and its
// gradient.
void UIPopup_Tutorial::bundleLoaded(AnimationBundlePtr bundle, const std::string& error) {
    _loading = false;
    AnimationClipPtr clip;
    if (!bundle) {
        Debug::log("Tutorial animation " + bundlePath(_gameID, animationName) +
                   " could not be read (" + error + "); showing the tutorial without it");
    } else {
        // Stored before the timeline is looked up, so that onHide disposes of the bundle even when
        // it yields no clip.
        animationBundle = std::move(bundle);
        clip = animationBundle->createClip(animationName);
        if (!clip)
            Debug::log("Tutorial animation bundle has no timeline " + animationName +
                       "; showing the tutorial without it");
    }
    // Must come before UIPopup::show, since placeClip sets the onShowCallback that starts the
    // clip.
    if (clip) placeClip(clip);
    UIPopup::show();
}

// Fits the clip into an area of the panel, lays the gradient behind it and arranges for playback
// to start on arrival.
void UIPopup_Tutorial::placeClip(const AnimationClipPtr& clip) {
    clip->setFps(FPS);
    auto container = GameObject::create<GameObject>("popup tutorial container");
    // Pictures only: taps go through to the buttons it may overlap.
    container->setTouchable(false);
    container->addChild(clip);
    _popup->addChild(container);

    // As wide as the band across the panel's card.
    Rectangle panel = _popup->baseContainer()->getBounds(_popup.get());
    double k = scaleOf(panel);
    const auto [bandX, bandWidth] = cardSpan();
    // Centred in the panel's height, then raised by CLIP_RISE. At k = 1 a panel 1200 high with its
    // top at 0 gives y = (1200 - 820) / 2 - 105 = 85, so the area runs from 85 to 905.
    Rectangle area{bandX, panel.y + (panel.height - CLIP_AREA_HEIGHT * k) / 2 - CLIP_RISE * k,
                   bandWidth, CLIP_AREA_HEIGHT * k};
    AlignUtils::fitInRect(*container, area, true, true);
    // The offset is in the popup's units and is not multiplied by k. It must follow the fit, which
    // sets the position it adds to.
    if (_offsetXY)
        container->setPosition(container->x() + _offsetXY->x, container->y() + _offsetXY->y);

    // Measured after the offset, so the gradient follows the clip up and down and takes its
    // height, while its x and width stay those of the card.
    Rectangle box = container->getBounds(_popup.get());
    _gradient = Quad::create(bandWidth, box.height);
    for (int corner : {0, 1}) _gradient->setVertexColor(corner, _topGradientColor);
    for (int corner : {2, 3}) _gradient->setVertexColor(corner, _bottomGradientColor);
    _gradient->setPosition(bandX, box.y);
    _gradient->setTouchable(false);
    // Over the panel's picture, under its texts, buttons and the clip.
    _popup->addChildAt(_gradient, _popup->getChildIndex(_popup->baseContainer().get()) + 1);

    _tutorial = clip;
    // The clip starts when the panel has arrived; that takes the show
    // callback's place.
    std::weak_ptr<AnimationClip> weakClip = clip;
    // Captures the clip weakly because the popup holds both the clip and this callback; a clip
    // disposed of before the panel arrives is left alone.
    onShowCallback = [weakClip] {
        if (auto c = weakClip.lock(); c && !c->isDisposed()) c->play();
    };
}

// The popup serves one showing: after this it is off its parent and disposed of, and showTutorial
// creates a new one each time.
void UIPopup_Tutorial::onHide() {
    UIPopup::onHide();
    if (animationBundle) animationBundle->dispose();
    // Null when the bundle could not be read or had no such timeline.
    if (_tutorial) {
        _tutorial->removeFromParent();
        _tutorial->dispose();
    }
    removeFromParent();
    dispose();
}

void UIPopup_Tutorial::destruct() {
    if (_playButton) {
        // The shine runs on the scene's particle clock, not on one of the popup's own, so it is
        // stopped here before the base class tears the popup down.
        _playButton->effectStop(particleClock());
        _playButton->removeEventListener(GameEvent::BUTTON_TOUCH, _playListener);
    }
    UIPopup::destruct();
}

}  // namespace zu

/*
 * Builds the round's result screen on RewardOverlay and answers its four buttons. The leaderboard
 * button is made before the base is constructed, goes in as its content and is picked out again in
 * init; _layoutLabels makes the other three. Once shown, close and replay fade in and become
 * touchable; both end in leave, which lets a single departure through. destruct takes back the
 * fades, listeners and shine before the base tears down the rest.
 */
#include "game/round/ResultOverlay.h"

#include "base/message/GameEvent.h"
#include "base/time/Tweener.h"
#include "game/round/TapRelay.h"
#include "model/core/GameColors.h"
#include "model/core/GameScene.h"
#include "model/core/MyPlayer.h"
#include "model/round/RoundRules.h"
#include "platform/runtime/Device.h"
#include "platform/runtime/DisplayTweens.h"
#include "services/wrappers/ZuGameServices.h"
#include "view/layout/AlignUtils.h"
#include "view/popups/UIPopup.h"
#include "view/popups/UIPopup_Message.h"
#include "view/scene/SceneObject.h"
#include "view/widgets/UITextArea.h"

namespace zu {

namespace {
constexpr const char* ICONS = "ui_core_icons";
constexpr const char* LARGE_BUTTON = "button_large";
constexpr double LEADERBOARD_SCALE = 1.3;
constexpr double TROPHY_RAISE = 40;
constexpr double LEADERBOARD_CAPTION_SIZE = 30;
constexpr double LEADERBOARD_CAPTION_RAISE = 40;
constexpr double BANNER_DROP = 50;
constexpr double SHARE_SCALE = 0.8;
constexpr double TITLE_SIZE = 90;
constexpr double TITLE_DROP = 70;
constexpr double ICON_SCALE = 0.8;
constexpr double BOTTOM_LIFT = 20;
constexpr double SHINE_DELAY = 1.5;
constexpr const char* SHARE_CALL = "Dare to beat my score?";
constexpr const char* NO_LEADERBOARD = "Please sign in to Google Play Games";
constexpr double NO_LEADERBOARD_SIZE = 40;

// A selected world of 0 counts as practice: the leaderboard button is then hidden and the shine
// goes to the close button.
bool tournament() {
    return MyPlayer::getInstance()->selectedWorld() > 0;
}

const GameColor& red() {
    return GameColors::GAME_COLORS[0];
}
}  // namespace

// Runs in the constructor's initializer list, before the overlay exists, so it works from the
// scene alone. Without a scene the widgets are created with a null asset store.
UIObjectPtr ResultOverlay::makeLeaderboardContent(const std::shared_ptr<SceneObject>& scene) {
    AssetStorePtr assets = scene ? scene->assets() : nullptr;
    auto b = GameObject::create<UIButton>(assets, UIPopup::ATLAS, LARGE_BUTTON, LARGE_BUTTON);
    b->setRGBFromWhite(red().r, red().g, red().b);
    // Its own space runs from 0 to its size, the pivot at the centre.
    double w = b->width(), h = b->height();
    auto trophy = GameObject::create<UIImage>(assets, ICONS, "icon_trophy");
    trophy->setTouchable(false);
    // On a button 400 by 300, a trophy 100 square goes to x 150 and y 60: centred across, and 40
    // above the middle to leave room for the caption.
    trophy->setPosition((w - trophy->width()) / 2, (h - trophy->height()) / 2 - TROPHY_RAISE);
    b->addChild(trophy);
    auto caption = GameObject::create<UILabel>(0, 0, "Leaderboard", LEADERBOARD_CAPTION_SIZE,
                                               UILabel::WHITE, "Segoe");
    // The raise is the gap under the caption: with a button 300 high and a caption 36 high, y is
    // 224 and the text ends 40 above the button's bottom edge.
    caption->setPosition((w - caption->width()) / 2,
                         h - LEADERBOARD_CAPTION_RAISE - caption->height());
    b->addChild(caption);
    b->setScale(LEADERBOARD_SCALE);
    // In practice the button is hidden rather than left out, because init fetches it from the
    // content in either case.
    b->setVisible(tournament());
    // The overlay grows its content in to scale 1: held in a frame of its
    // own, the button keeps its larger scale within it.
    auto holder = GameObject::create<UIObject>("leaderboard");
    holder->baseContainer()->addChild(b);
    holder->setVisible(b->visible());
    return holder;
}

// The base is initialised before _title, so title is still whole when the base receives it and may
// be moved only afterwards.
ResultOverlay::ResultOverlay(const std::shared_ptr<SceneObject>& scene, std::string title,
                             double timeMs, std::string particles)
    : RewardOverlay(scene, makeLeaderboardContent(scene), title, "", {}, timeMs,
                    std::move(particles)),
      _title(std::move(title)) {}

void ResultOverlay::init() {
    // Child 0 is the button that makeLeaderboardContent put into its holder. The cast is
    // unchecked, so nothing else may come first in that container.
    _leaderboardButton =
        static_cast<UIButton*>(content()->baseContainer()->getChildAt(0))->sharedAs<UIButton>();
    // The share, close and replay buttons have to exist when this returns, as the listeners below
    // dereference them; the base's init must therefore have reached _layoutLabels.
    RewardOverlay::init();
    auto self = sharedAs<ResultOverlay>();
    _leaderboardListener =
        TapRelay::listen(self, *_leaderboardButton, &ResultOverlay::onLeaderboardTouch);
    _shareListener = TapRelay::listen(self, *_shareButton, &ResultOverlay::onShareTouch);
    _closeListener = TapRelay::listen(self, *_closeButton, &ResultOverlay::onCloseTouch);
    _replayListener = TapRelay::listen(self, *_replayButton, &ResultOverlay::onReplayTouch);
    auto scene = this->scene();
    if (UIObjectPtr target = shining())
        target->shineEffect(scene ? scene->particlesAnimate : nullptr, SHINE_DELAY, -1, true);
}

// Both init and destruct ask here which button shines, so the effect is stopped on the button that
// got it as long as the selected world does not change in between.
UIObjectPtr ResultOverlay::shining() const {
    if (tournament()) return _leaderboardButton;
    return _closeButton;
}

void ResultOverlay::_layoutLabels() {
    double w = stageWidth();
    _bannerImage = GameObject::create<UIImage>(_assets, "", BANNER_TEXTURE);
    _bannerImage->setRGBFromWhite(red().r, red().g, red().b);
    _bannerImage->setTouchable(false);
    _bannerImage->setPosition(AlignUtils::round((w - _bannerImage->width()) / 2), BANNER_DROP);
    addChild(_bannerImage);

    _shareButton = GameObject::create<UIButton>(_assets, ICONS, "icon_share", "icon_share");
    _shareButton->setScale(SHARE_SCALE);
    // Centred pivot: the button's right edge on the banner's.
    _shareButton->setPosition(_bannerImage->x() + _bannerImage->width() - _shareButton->width() / 2,
                              _bannerImage->y() + _bannerImage->height() / 2);
    addChild(_shareButton);

    _titleLabel = GameObject::create<UILabel>(0, 0, _title, TITLE_SIZE, UILabel::WHITE, TITLE_FONT);
    _titleLabel->setPosition(AlignUtils::round((w - _titleLabel->width()) / 2), TITLE_DROP);
    addChild(_titleLabel);

    // Side 1 puts close to the right of the stage's middle, -1 puts replay to the left.
    _closeButton = bottomButton("icon_close", 1);
    _replayButton = bottomButton("icon_replay", -1);
    setAlpha(0);
}

UICustomButtonPtr ResultOverlay::bottomButton(const std::string& icon, double side) {
    auto face = GameObject::create<UIImage>(_assets, ICONS, icon);
    face->setScale(ICON_SCALE);
    auto b = GameObject::create<UICustomButton>(_assets, UIPopup::ATLAS, LARGE_BUTTON, LARGE_BUTTON,
                                                face);
    b->setRGBFromWhite(red().r, red().g, red().b);
    // The pivot is centred. On a stage 1000 by 1600 with buttons 300 by 200, close is centred at x
    // 800, replay at x 200 and both at y 1480. That leaves one button's width between them and 20
    // below them.
    b->setPosition(stageWidth() / 2 + side * b->width(),
                   stageHeight() - BOTTOM_LIFT - b->height() / 2);
    b->setAlpha(0);
    // Transparent and deaf to taps until onShow's fade has ended, so an unseen button cannot be
    // hit.
    b->setTouchable(false);
    addChild(b);
    return b;
}

void ResultOverlay::onShow() {
    RewardOverlay::onShow();
    std::weak_ptr<ResultOverlay> weak = sharedAs<ResultOverlay>();
    // Starts one button's fade and returns the tween, so that it can still be stopped. The
    // completion holds weak references only: a running fade keeps neither the overlay nor the
    // button alive.
    auto fadeIn = [&](const UICustomButtonPtr& b) {
        std::weak_ptr<UICustomButton> weakButton = b;
        auto t = tween(b, BUTTONS_FADE_SECONDS, Alpha{1});
        t->setTransition(Tweener::DEFAULT_TRANSITION);
        t->onComplete([weak, weakButton] {
            auto self = weak.lock();
            // The _leaving test matters when a fade ends after a departure has begun: without it
            // the button that leave switched off would take taps again.
            auto button = weakButton.lock();
            if (self && !self->isDisposed() && button && !self->_leaving)
                button->setTouchable(true);
        });
        Tweener::add(t);
        return t;
    };
    _closeFade = fadeIn(_closeButton);
    _replayFade = fadeIn(_replayButton);
}

void ResultOverlay::onLeaderboardTouch() {
    auto scene = this->scene();
    auto model = scene ? scene->sceneModel() : nullptr;
    if (!model) return;
    std::weak_ptr<SceneObject> weakScene = scene;
    // The callback holds the scene, not this overlay, so the sign-in message can still be queued
    // when the overlay has gone. It is dropped if the scene has been disposed or has no popup
    // queue.
    ZuGameServices::instance()->showLeaderboard(model->LEADERBOARD_ID(), [weakScene] {
        auto s = weakScene.lock();
        if (!s || s->isDisposed() || !s->popupManager) return;
        const GameColor& c = red();
        auto text = GameObject::create<UITextArea>(700, 0, NO_LEADERBOARD, NO_LEADERBOARD_SIZE,
                                                   UIPopup::TEXT_COLOR, UIPopup::TEXT_FONT);
        // Game colours run from 0 to 255 and popup colours from 0 to 1, so a channel of 204
        // becomes 0.8. The divisor is a double, which keeps the fraction.
        s->popupManager->queuePopup(GameObject::create<UIPopup_Message>(
            s, text, "Leaderboards", "OK", UIPopup::Color{c.r / 255.0, c.g / 255.0, c.b / 255.0}));
    });
}

void ResultOverlay::onShareTouch() {
    auto scene = this->scene();
    auto model = scene ? scene->sceneModel() : nullptr;
    if (!model) return;
    // The share sheet takes the link apart from the text.
    double coins = MyPlayer::getInstance()->coins();
    Device::share(std::string(SHARE_CALL) + " " + RoundRules::shareText(coins, model->GAME_NAME()),
                  model->GAME_LINK());
}

void ResultOverlay::onCloseTouch() {
    leave(HUB_SCENE, 0);
}

void ResultOverlay::onReplayTouch() {
    auto scene = this->scene();
    auto model = scene ? scene->sceneModel() : nullptr;
    // Without a model there is no scene id to go to; the tap is then ignored and _leaving stays
    // false, so either button can still be used.
    if (model) leave(model->GAME_SCENE_ID(), REPLAY_VARIANTS);
}

void ResultOverlay::leave(const std::string& sceneKey, int variants) {
    if (_leaving) return;
    // Set before the scene change is asked for, so a second tap or a fade that ends during the
    // change finds the decision already made.
    _leaving = true;
    _closeButton->setTouchable(false);
    _replayButton->setTouchable(false);
    auto scene = this->scene();
    if (auto model = scene ? std::dynamic_pointer_cast<GameScene>(scene->sceneModel()) : nullptr)
        model->goToScene(sceneKey, false, variants);
}

void ResultOverlay::hide(bool animate) {
    // A repeated call ends here, so the base's hide is not begun a second time over a running one.
    if (isDisposed() || isHiding()) return;
    setVisible(false);
    RewardOverlay::hide(animate);
}

// The handles are null before onShow and again after this call, so it may run at either time.
// Clearing them also drops this overlay's hold on the tweens.
void ResultOverlay::stopButtonFades() {
    for (TweenPtr* t : {&_closeFade, &_replayFade}) {
        if (*t) {
            (*t)->rewind();
            (*t)->kill();
        }
        t->reset();
    }
}

// Buttons are checked for null because init may not have run. The base comes last, while the
// buttons are still there to be released; a scene that has already gone is passed on as null.
void ResultOverlay::destruct() {
    stopButtonFades();
    auto scene = this->scene();
    const std::pair<std::shared_ptr<UIButtonBase>, ListenerId> taps[] = {
        {_leaderboardButton, _leaderboardListener},
        {_shareButton, _shareListener},
        {_closeButton, _closeListener},
        {_replayButton, _replayListener}};
    for (const auto& [button, id] : taps)
        if (button) button->removeEventListener(GameEvent::BUTTON_TOUCH, id);
    if (UIObjectPtr target = shining())
        target->effectStop(scene ? scene->particlesAnimate : nullptr);
    RewardOverlay::destruct();
}

}  // namespace zu

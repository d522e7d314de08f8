/*
 * Offers more round time for a rewarded video and reports the answer through an accept or a deny
 * callback. The first tap on either button sets _decided and shuts out the other. Watching leads
 * to onGranted, which gives the seconds and has accept run, or to onDeclined, which queues a
 * dialog that can open a fresh offer with the same arguments. Refusing runs deny once the popup
 * has hidden, and the popup disposes of itself after any hide.
 */
#include "game/round/UIPopup_AddTime.h"

#include "base/message/GameEvent.h"
#include "game/round/TapRelay.h"
#include "model/core/GameColors.h"
#include "model/core/MyQuestReward.h"
#include "model/round/RoundRules.h"
#include "services/wrappers/AdsWrapper.h"
#include "services/wrappers/ZuFirebaseAnalytics.h"
#include "view/core/DeferredDispose.h"
#include "view/layout/AlignUtils.h"
#include "view/popups/UIPopup_Dialog.h"
#include "view/scene/SceneObject.h"
#include "view/widgets/UIIconLabel.h"
#include "view/widgets/UILabel.h"

namespace zu {

namespace {
constexpr double TEXT_BOX_W = 700;
constexpr double TEXT_BOX_H = 300;
constexpr double TITLE_SIZE = 65;
constexpr double OFFER_SIZE = 50;
constexpr const char* BUTTON_FONT = "Hallo";
constexpr const char* ICONS = "ui_core_icons";
constexpr const char* BUTTON_TEXTURE = "button_wide";
constexpr double FACE_W = 500;
constexpr double FACE_H = 200;
constexpr double CAPTION_SIZE = 50;
constexpr double WATCH_LIFT = 100;
constexpr double DENY_LIFT = 90;
constexpr double SHINE_DELAY = 1.5;
constexpr double FAILURE_TEXT_SIZE = 45;
constexpr const char* FAILURE_TEXT = "Can't load ads, please check your network and try again";

// Brings channels from 0 to 255 down to 0 to 1, the form the dialogs take: 51 becomes 0.2.
// button() multiplies by 255 again for its tint.
UIPopup::Color firstGameColor() {
    const GameColor& c = GameColors::GAME_COLORS[0];
    return {c.r / 255.0, c.g / 255.0, c.b / 255.0};
}

// Both callbacks are empty because a failed preload needs no answer here: the player learns of it
// only after asking for the video, through onDeclined.
void preloadWhenNoneReady() {
    if (!AdsWrapper::isRewardedReady()) AdsWrapper::preloadRewarded([] {}, [] {});
}
}  // namespace

UIPopup_AddTime::UIPopup_AddTime(const std::shared_ptr<SceneObject>& scene, Callback accept,
                                 Callback deny, std::string gameID, int extensions, bool died,
                                 int currentTime)
    : UIPopup(scene, "", "center", "center", "center", "center", TEXT_BOX_W, TEXT_BOX_H, ATLAS,
              "dialog",
              GameObject::create<UILabel>(0, 0, TITLE, TITLE_SIZE, UILabel::WHITE, TEXT_FONT)),
      _acceptCallback(std::move(accept)),
      _denyCallback(std::move(deny)),
      _gameID(std::move(gameID)),
      _extensions(extensions),
      _died(died),
      _currentTime(currentTime),
      _buttonsColor(firstGameColor()) {}

void UIPopup_AddTime::construct() {
    UIPopup::construct();
    setName(NAME);
}

void UIPopup_AddTime::init() {
    UIPopup::init();
    // Only the popup's own two buttons end it.
    _closeButton->setVisible(false);
    _closeButton->setTouchable(false);

    GameObject& panelArt = *_popup->baseContainer();
    // Clear of the art's inner border on both sides.
    _offerText =
        GameObject::create<UITextArea>(panelArt.width() - 2 * TEXT_INSET, 0,
                                       RoundRules::offerText(_died, _currentTime, _extensions),
                                       OFFER_SIZE, TEXT_COLOR, BUTTON_FONT);
    _popup->addChild(_offerText);
    AlignUtils::alignToObjectHoriz(*_offerText, panelArt, AlignUtils::CENTER);

    // Both buttons are placed before the text gets its height, because the text is centred in the
    // room that "Watch ad" leaves above it.
    _watchButton = button("play_video", 0.4, "Watch ad", WATCH_LIFT, true);
    _denyButton = button("icon_close", 0.3, "No, thanks", DENY_LIFT, false);
    // The text's box is as tall as it is wide, so its centre at the panel's
    // would put the last lines under "Watch ad": it is centred in the room
    // between the title band and the buttons instead.
    double top = header() ? header()->y() + header()->height() + HEADER_DROP : 0;
    // Taken in the popup's own coordinates, the same ones the header and the text use. With the
    // title band ending at 150 and the button starting at 450, the middle is 300, and a text 200
    // high goes to y 200.
    double bottom = _watchButton->getBounds(_popup.get()).y;
    _offerText->setY(AlignUtils::round((top + bottom) / 2 - _offerText->height() / 2));
    if (auto scene = this->scene())
        _watchButton->shineEffect(scene->particlesAnimate, SHINE_DELAY, -1, true);

    auto self = sharedAs<UIPopup_AddTime>();
    _watchListener = TapRelay::listen(self, *_watchButton, &UIPopup_AddTime::onWatchTouch);
    _denyListener = TapRelay::listen(self, *_denyButton, &UIPopup_AddTime::onDenyTouch);

    AlignUtils::fitStage(*_popup, AlignUtils::CENTER, AlignUtils::CENTER);
}

UICustomButtonPtr UIPopup_AddTime::button(const std::string& icon, double iconShare,
                                          const std::string& caption, double lift,
                                          bool liftByHeight) {
    auto face = GameObject::create<UIIconLabel>(_assets, ICONS, icon, iconShare, FACE_W, FACE_H,
                                                caption, CAPTION_SIZE, UILabel::WHITE, BUTTON_FONT);
    auto b =
        GameObject::create<UICustomButton>(_assets, ATLAS, BUTTON_TEXTURE, BUTTON_TEXTURE, face);
    b->setRGBFromWhite(_buttonsColor.r * 255, _buttonsColor.g * 255, _buttonsColor.b * 255);
    GameObject& panelArt = *_popup->baseContainer();
    _popup->addChild(b);
    AlignUtils::alignToObjectHoriz(*b, panelArt, AlignUtils::CENTER);
    AlignUtils::alignToObjectVert(*b, panelArt, AlignUtils::BOTTOM);
    // The lift is counted up from the panel's bottom edge, and "Watch ad" adds its own height to
    // stand above "No, thanks". If both are 200 high, they rise by 300 and 90, which leaves a gap
    // of 10 between them.
    b->setY(b->y() - lift - (liftByHeight ? b->height() : 0));
    return b;
}

// Preloading as the offer appears gives the video the player's thinking time to load.
void UIPopup_AddTime::show() {
    UIPopup::show();
    preloadWhenNoneReady();
}

void UIPopup_AddTime::onDenyTouch() {
    // Taps count only while the popup is fully up and undecided, so deny cannot follow a request
    // for the video or run twice.
    if (_decided || !isShown() || isHiding()) return;
    _decided = true;
    ZuFirebaseAnalytics::instance()->log(_gameID, "time_keep");
    // The queue moves on (and may resume the scene) before deny shows the
    // result, so the result's wait counts from the popup's going.
    Callback saved = onHideCallback;
    Callback deny = _denyCallback;
    std::weak_ptr<UIPopup_AddTime> weak = sharedAs<UIPopup_AddTime>();
    onHideCallback = [weak, saved, deny] {
        if (auto self = weak.lock()) self->onHideCallback = saved;
        if (saved) saved();
        if (deny) deny();
    };
    hide(true);
}

void UIPopup_AddTime::onWatchTouch() {
    // One request per popup: a second tap while the video is asked for does
    // nothing.
    if (_decided || !isShown() || isHiding()) return;
    _decided = true;
    ZuFirebaseAnalytics::instance()->log(_gameID, "time_buy");
    // The video's answer can come after the popup has gone, for instance with its scene; weak
    // references make such a late answer do nothing.
    std::weak_ptr<UIPopup_AddTime> weak = sharedAs<UIPopup_AddTime>();
    AdsWrapper::showRewardVideo(
        _gameID, VIDEO_TYPE,
        [weak] {
            auto self = weak.lock();
            if (self && !self->isDisposed()) self->onGranted();
        },
        [weak] {
            auto self = weak.lock();
            if (self && !self->isDisposed()) self->onDeclined();
        });
}

void UIPopup_AddTime::onGranted() {
    int extra = RoundRules::extraSeconds(_currentTime);
    auto scene = this->scene();
    // With no seconds to give, or no scene to show them in, accept runs directly, so a granted
    // video still brings the round back.
    if (extra > 0 && scene) {
        std::vector<std::shared_ptr<QuestReward>> rewards{
            std::make_shared<MyQuestReward>(MyQuestReward::TIME, extra)};
        // The overlay keeps the scene paused after this popup has gone; accept
        // runs once it has faded.
        scene->giveRewards(std::move(rewards), true, _acceptCallback, false, true);
    } else if (_acceptCallback) {
        _acceptCallback();
    }
    // Accept may already have disposed of this popup, in which case there is nothing left to hide.
    if (!isDisposed()) hide(true);
}

void UIPopup_AddTime::onDeclined() {
    // The dialog is queued before this popup hides, so the queue does not run empty between the
    // two and resume the round behind them.
    if (auto scene = this->scene())
        queueAdFailure(scene, _acceptCallback, _denyCallback, _gameID, _extensions, _died,
                       _currentTime, _buttonsColor);
    hide(true);
}

// The lambdas below use parameters and locals only, no members, because this popup is disposed of
// before the player answers the dialog. The scene is held weakly, so a waiting dialog does not
// keep it alive.
void UIPopup_AddTime::queueAdFailure(const std::shared_ptr<SceneObject>& scene, Callback accept,
                                     Callback deny, const std::string& gameID, int extensions,
                                     bool died, int currentTime, Color color) {
    // Shared, because each closure keeps its own copy of what it captures and all of them must see
    // one answer. After "Give up" the hide finds it true and does not call deny again; after a
    // plain close it is still false and giveUp runs once.
    auto answered = std::make_shared<bool>(false);
    std::weak_ptr<SceneObject> weakScene = scene;
    auto tryAgain = [=] {
        *answered = true;
        auto s = weakScene.lock();
        if (!s || s->isDisposed()) return;
        preloadWhenNoneReady();
        // The new offer gets the same number of extensions and the same time, so a video that
        // failed to load costs the player nothing.
        s->popupManager->queuePopup(GameObject::create<UIPopup_AddTime>(
            s, accept, deny, gameID, extensions, died, currentTime));
    };
    auto giveUp = [=] {
        *answered = true;
        if (deny) deny();
    };
    auto content = GameObject::create<UITextArea>(TEXT_BOX_W, 0, FAILURE_TEXT, FAILURE_TEXT_SIZE,
                                                  TEXT_COLOR, TEXT_FONT);
    auto dialog = GameObject::create<UIPopup_Dialog>(scene, content, "Ooops", "Try again",
                                                     "Give up", color, tryAgain, giveUp);
    scene->popupManager->queuePopup(dialog);
    // Closing the dialog answers nothing; it counts as giving up, so the round
    // still gets its result rather than standing still with no way on.
    Callback queued = dialog->onHideCallback;
    dialog->onHideCallback = [queued, answered, giveUp] {
        if (queued) queued();
        if (!*answered) giveUp();
    };
}

void UIPopup_AddTime::onHide() {
    UIPopup::onHide();
    // Called from the end of the hide, which still runs on this popup.
    DeferredDispose::later(sharedAs<UIPopup_AddTime>());
}

// The buttons are null if init never ran. The shine and the listeners go before the base's
// teardown, while the buttons can still be reached.
void UIPopup_AddTime::destruct() {
    auto scene = this->scene();
    if (_watchButton) {
        _watchButton->effectStop(scene ? scene->particlesAnimate : nullptr);
        _watchButton->removeEventListener(GameEvent::BUTTON_TOUCH, _watchListener);
    }
    if (_denyButton) _denyButton->removeEventListener(GameEvent::BUTTON_TOUCH, _denyListener);
    UIPopup::destruct();
}

}  // namespace zu

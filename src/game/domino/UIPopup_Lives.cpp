#include "game/domino/UIPopup_Lives.h"

#include "game/domino/UIPopup_UpgradeLives.h"
#include "model/core/GameColors.h"
#include "model/core/MyPlayer.h"
#include "model/core/MyQuestReward.h"
#include "model/domino/DominoScenes.h"
#include "model/domino/level/Levels.h"
#include "model/domino/level/MapLevel.h"
#include "services/wrappers/AdsWrapper.h"
#include "services/wrappers/ZuFirebaseAnalytics.h"
#include "view/layout/AlignUtils.h"
#include "view/popups/UIPopup_Message.h"
#include "view/scene/SceneObject.h"
#include "view/widgets/UIIconLabel.h"
#include "view/widgets/UILabel.h"

namespace zu {

namespace {
constexpr uint32_t TEXT_COLOR = 0x564949;
constexpr double BODY_SIZE = 50;
constexpr double BODY_INSET = 100;
constexpr double BODY_SHIFT = 50;
constexpr double TITLE_SIZE = 65;
constexpr double CAPTION_SIZE = 50;
constexpr double MESSAGE_SIZE = 45;

UIObjectPtr title() {
    return GameObject::create<UILabel>(0, 0, UIPopup_Lives::TITLE, TITLE_SIZE, UILabel::WHITE,
                                       "Segoe");
}
}  // namespace

UIPopup_Lives::UIPopup_Lives(const std::shared_ptr<SceneObject>& scene)
    : UIPopup(scene, "", "center", "center", "center", "center", 700, 300, ATLAS, "dialog",
              title()) {}

int UIPopup_Lives::livesOffered(int lives, int maxLives) {
    int extra = maxLives;
    if (lives + extra > maxLives) extra = maxLives - lives;
    return extra;
}

void UIPopup_Lives::construct() {
    UIPopup::construct();
    setName(NAME);
}

void UIPopup_Lives::init() {
    UIPopup::init();
    auto player = MyPlayer::getInstance();
    maxExtra = livesOffered(player->lives(), player->maxLives());
    colorIndex = Levels::getInstance()->mapGroupIndex();
    const GameColor& c = GameColors::GAME_COLORS[colorIndex % GameColors::GAME_COLORS.size()];
    _buttonsColor = {c.r / 255.0, c.g / 255.0, c.b / 255.0};

    // Only the two buttons close this popup.
    _closeButton->setVisible(false);
    _closeButton->setTouchable(false);

    GameObject& panelArt = *_popup->baseContainer();
    const double bodyWidth = panelArt.width() - BODY_INSET;
    _body = GameObject::create<UITextArea>(bodyWidth, 0, TEXT, BODY_SIZE, TEXT_COLOR, "Hallo");
    _popup->addChild(_body);
    AlignUtils::alignToObjectHoriz(*_body, panelArt, AlignUtils::CENTER);
    AlignUtils::alignToObjectVert(*_body, panelArt, AlignUtils::CENTER);
    // Raised to clear the buttons; kept centred across, as the panel's
    // other texts are.
    _body->setY(_body->y() - BODY_SHIFT);

    _buyButton = makeButton("play_video", 0.4, "Watch ad");
    AlignUtils::alignToObjectVert(*_buyButton, panelArt, AlignUtils::BOTTOM);
    _buyButton->setY(_buyButton->y() - BUY_LIFT);
    _replayButton = makeButton("icon_replay", 0.3, "Replay");
    AlignUtils::alignToObjectVert(*_replayButton, panelArt, AlignUtils::BOTTOM);
    _replayButton->setY(_replayButton->y() - REPLAY_LIFT - _replayButton->height());
    if (auto s = scene()) _buyButton->shineEffect(s->particlesAnimate, SHINE_DELAY, -1, true);

    std::weak_ptr<UIPopup_Lives> weak = sharedAs<UIPopup_Lives>();
    _buyListener = _buyButton->addEventListener(GameEvent::BUTTON_TOUCH, [weak](Event&) {
        if (auto self = weak.lock(); self && !self->isDisposed()) self->_onBuyTouch();
    });
    _replayListener = _replayButton->addEventListener(GameEvent::BUTTON_TOUCH, [weak](Event&) {
        if (auto self = weak.lock(); self && !self->isDisposed()) self->_onReplayTouch();
    });

    AlignUtils::fitStage(*_popup, AlignUtils::CENTER, AlignUtils::CENTER);
    centrePanel();
}

UICustomButtonPtr UIPopup_Lives::makeButton(const std::string& icon, double iconShare,
                                            const std::string& caption) {
    auto face =
        GameObject::create<UIIconLabel>(_assets, "ui_core_icons", icon, iconShare, BUTTON_W,
                                        BUTTON_H, caption, CAPTION_SIZE, UILabel::WHITE, "Hallo");
    auto button =
        GameObject::create<UICustomButton>(_assets, ATLAS, "button_wide", "button_wide", face);
    const GameColor& c = GameColors::GAME_COLORS[colorIndex % GameColors::GAME_COLORS.size()];
    button->setRGBFromWhite(c.r, c.g, c.b);
    _popup->addChild(button);
    AlignUtils::alignToObjectHoriz(*button, *_popup->baseContainer(), AlignUtils::CENTER);
    return button;
}

std::string UIPopup_Lives::gameSceneId() const {
    auto s = scene();
    auto model = s ? s->sceneModel() : nullptr;
    if (!model) return "";
    try {
        return model->GAME_SCENE_ID();
    } catch (const std::exception&) {
        // A host without game constants logs its events without a category.
        return "";
    }
}

void UIPopup_Lives::show() {
    UIPopup::show();
    auto s = scene();
    RecordPtr params;
    if (s && s->name() != MAP_SCENE) {
        auto level = Levels::getInstance()->getCurrentLevel();
        params = rec({{"level", level ? level->getCleanGlobalID() : 0}});
    }
    ZuFirebaseAnalytics::instance()->log(gameSceneId(), EVENT_SHOWN, params);
}

void UIPopup_Lives::setButtonsEnabled(bool enabled) {
    for (const auto& b : {_buyButton, _replayButton})
        if (b) b->setTouchable(enabled);
}

void UIPopup_Lives::_onBuyTouch() {
    if (_decided || _videoPending) return;
    // One request at a time: the popup stays while the video plays, and a
    // second tap must not ask for a second video.
    _videoPending = true;
    setButtonsEnabled(false);
    std::weak_ptr<UIPopup_Lives> weak = sharedAs<UIPopup_Lives>();
    // An outcome that arrives after the popup has gone, with its scene, has
    // nothing left to act on.
    auto live = [weak]() -> std::shared_ptr<UIPopup_Lives> {
        auto self = weak.lock();
        if (!self || self->isDisposed() || self->_decided) return nullptr;
        auto s = self->scene();
        return s && !s->isDisposed() ? self : nullptr;
    };
    AdsWrapper::showRewardVideo(
        gameSceneId(), REWARD_TYPE,
        [live] {
            if (auto self = live()) self->onVideoGranted();
        },
        [live] {
            if (auto self = live()) self->onVideoDeclined();
        });
}

void UIPopup_Lives::onVideoGranted() {
    _decided = true;
    _videoPending = false;
    auto s = scene();
    s->giveRewards({std::make_shared<MyQuestReward>(MyQuestReward::LIFE, maxExtra)}, true, {},
                   false, true);
    // Nothing writes the key, so the offer to raise the maximum follows every
    // granted video; it shows once this popup has gone.
    if (MyPlayer::getInstance()->livesDialog() % 2 == 0)
        s->popupManager->queuePopup(GameObject::create<UIPopup_UpgradeLives>(s));
    hide();
}

void UIPopup_Lives::onVideoDeclined() {
    _decided = true;
    _videoPending = false;
    auto s = scene();
    auto label = GameObject::create<UILabel>(0, 0, AD_FAILED, MESSAGE_SIZE, TEXT_COLOR);
    auto message =
        GameObject::create<UIPopup_Message>(s, label, AD_FAILED_TITLE, "OK", _buttonsColor);
    s->popupManager->queuePopup(message);
    // On the puzzle the player cannot go on without lives: once the message
    // is closed, by either of its buttons, the scene leaves for the menu.
    // The map keeps the player where they are.
    auto queued = message->onHideCallback;
    std::weak_ptr<SceneObject> weakScene = s;
    message->onHideCallback = [queued, weakScene] {
        if (queued) queued();
        auto scene = weakScene.lock();
        if (!scene || scene->isDisposed() || scene->name() != PUZZLE_SCENE) return;
        scene->fadeOut(SceneObject::WHITE, [weakScene] {
            auto scene = weakScene.lock();
            if (!scene || scene->isDisposed()) return;
            if (auto model = std::dynamic_pointer_cast<DominoScene>(scene->sceneModel()))
                model->goToScene(MENU_SCENE, true);
        });
    };
    hide();
}

void UIPopup_Lives::_onReplayTouch() {
    if (_decided || _videoPending) return;
    _decided = true;
    setButtonsEnabled(false);
    const std::string category = gameSceneId();
    if (MyPlayer::getInstance()->selectedWorld() > 0)
        ZuFirebaseAnalytics::instance()->log(category, EVENT_REPLAY);
    auto s = scene();
    hide();
    if (!s || s->isDisposed()) return;
    auto model = s->sceneModel();
    if (auto puzzle = std::dynamic_pointer_cast<DominoScene>(model)) {
        puzzle->replayLevel(false);
    } else if (model) {
        // The map has no level to replay: starting over means the puzzle's
        // menu, where a replay on the puzzle leads too.
        model->loadScene(MENU_SCENE);
    }
}

void UIPopup_Lives::hide(bool animate) {
    if (isHiding()) return;
    auto keep = sharedAs<UIPopup_Lives>();
    // The popup leaves the screen at once; its slide still runs out of
    // sight, and only then does the queue move on. It is disposed after
    // that, when nothing waits on it any more.
    std::weak_ptr<UIPopup_Lives> weak = keep;
    auto queued = onHideCallback;
    onHideCallback = [queued, weak] {
        if (queued) queued();
        if (auto self = weak.lock()) self->dispose();
    };
    UIPopup::hide(animate);
    if (!isDisposed()) {
        setVisible(false);
        removeFromParent();
    }
}

void UIPopup_Lives::destruct() {
    auto s = scene();
    if (_buyButton) {
        _buyButton->effectStop(s ? s->particlesAnimate : nullptr);
        _buyButton->removeEventListener(GameEvent::BUTTON_TOUCH, _buyListener);
    }
    if (_replayButton) _replayButton->removeEventListener(GameEvent::BUTTON_TOUCH, _replayListener);
    UIPopup::destruct();
}

}  // namespace zu

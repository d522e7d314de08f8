/*
 * Builds the bar from back to front, the band, then the menu button with its icon, then the timer,
 * and opens the settings popup on a tap. The timer takes its length from the scene's model and its
 * finish callback from the constructor; it is placed and added only when a world above 0 is
 * selected. The tap listener made in init is removed again in destruct.
 */
#include "game/round/UITopBar_Game.h"

#include "base/message/GameEvent.h"
#include "game/hub/UIPopup_Settings.h"
#include "game/round/TapRelay.h"
#include "model/core/GameColors.h"
#include "model/core/UITopBarModel.h"
#include "view/layout/AlignUtils.h"
#include "view/scene/SceneObject.h"

namespace zu {

namespace {
constexpr const char* ATLAS = "game";
constexpr const char* BUTTON = "button_blank";
constexpr const char* ICON = "icon_menu";
}  // namespace

UITopBar_Game::UITopBar_Game(const std::shared_ptr<SceneObject>& scene, Callback onRoundEnd)
    : UIObject(NAME), _scene(scene), _onRoundEnd(std::move(onRoundEnd)) {}

void UITopBar_Game::construct() {
    UIObject::construct();
    setName(NAME);
}

void UITopBar_Game::init() {
    UIObject::init();
    auto scene = _scene.lock();
    AssetStorePtr assets = scene ? scene->assets() : nullptr;
    player = MyPlayer::getInstance();
    setModel(std::make_shared<UITopBarModel>());

    topQuad = Quad::create(WIDTH, HEIGHT, BAND_COLOR);
    topQuad->setAlpha(BAND_ALPHA);
    topQuad->setTouchable(false);
    _baseContainer->addChild(topQuad);

    _closeButton = GameObject::create<UIButton>(assets, ATLAS, BUTTON, BUTTON);
    const GameColor& red = GameColors::GAME_COLORS[0];
    _closeButton->setRGBFromWhite(red.r, red.g, red.b);
    _menuIcon = GameObject::create<UIImage>(assets, ATLAS, ICON);
    _menuIcon->setTouchable(false);
    _closeButton->addChild(_menuIcon);
    // The button's pivot is its centre, in its own space at half its size.
    _menuIcon->setPosition((_closeButton->width() - _menuIcon->width()) / 2,
                           (_closeButton->height() - _menuIcon->height()) / 2);
    // With the pivot in the centre, a button 100 wide goes to x = 15 + 50 = 65, which leaves its
    // left edge at INSET.
    _closeButton->setPosition(INSET + _closeButton->width() / 2, HEIGHT / 2);
    addChild(_closeButton);
    _pauseListener =
        TapRelay::listen(sharedAs<UITopBar_Game>(), *_closeButton, &UITopBar_Game::onPauseTouch);

    // The length used when there is no scene, or no scene model to ask.
    int seconds = 60;
    if (scene)
        if (auto model = scene->sceneModel()) seconds = model->GAME_TIME();
    timer = GameObject::create<UITimer>(scene, _onRoundEnd, seconds);
    if (player->selectedWorld() > 0) {
        // Placed by its left edge, unlike the button: a timer 150 wide goes to x = 1080 - 15 - 150
        // = 915 and ends INSET short of the band's right end.
        timer->setPosition(WIDTH - INSET - timer->width(), (HEIGHT - timer->height()) / 2);
        addChild(timer);
    }
}

void UITopBar_Game::onPauseTouch() {
    auto scene = _scene.lock();
    if (!scene || scene->isDisposed() || !scene->popupManager) return;
    _settings.open(*scene->popupManager,
                   [&] { return GameObject::create<UIPopup_Settings>(scene, 0); });
}

// Needs init to have made the button. Losing its colour changes only the look, so touch is
// switched off as well.
void UITopBar_Game::disablePauseButton() {
    _closeButton->desaturate();
    _closeButton->setTouchable(false);
}

void UITopBar_Game::destruct() {
    // The button is null when init has not run.
    if (_closeButton) _closeButton->removeEventListener(GameEvent::BUTTON_TOUCH, _pauseListener);
    // In practice the timer is no child of the bar: it goes with the bar all
    // the same, or its countdown would stay connected to the round's table.
    if (timer) timer->dispose();
    UIObject::destruct();
}

}  // namespace zu

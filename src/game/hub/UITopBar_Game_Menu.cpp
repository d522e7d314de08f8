/*
 * Gives a game menu's top bar a button that loads the "gameSelect" scene and a trophy button that
 * asks for the game's leaderboard. init adds both and keeps the listener ids with which destruct
 * removes the handlers again. The sign-in message is static and works on a scene alone, so it can
 * be queued without a bar.
 */
#include "game/hub/UITopBar_Game_Menu.h"

#include "game/hub/HubColors.h"
#include "services/wrappers/ZuGameServices.h"
#include "view/popups/UIPopup_Message.h"
#include "view/scene/SceneObject.h"

namespace zu {

UITopBar_Game_Menu::UITopBar_Game_Menu(const std::shared_ptr<SceneObject>& scene)
    : MenuTopBar(scene, TITLE) {}

void UITopBar_Game_Menu::init() {
    MenuTopBar::init();
    _backButton = addEndButton(true, BUTTON_INSET, ICONS_ATLAS, "icon_back", 0);
    _leaderboardButton = addEndButton(false, BUTTON_INSET, ICONS_ATLAS, "icon_trophy", ICON_RAISE);
    _backListener = onTap(_backButton, [](MenuTopBar&, SceneObject& scene) {
        if (auto model = scene.sceneModel()) model->loadScene("gameSelect");
    });
    _leaderboardListener = onTap(_leaderboardButton, [](MenuTopBar&, SceneObject& scene) {
        auto model = scene.sceneModel();
        if (!model) return;
        // The callback may run after the player has left the menu, so it holds the scene weakly
        // and queues the message only while the scene is alive and not disposed.
        std::weak_ptr<SceneObject> weak = scene.sharedAs<SceneObject>();
        ZuGameServices::instance()->showLeaderboard(model->LEADERBOARD_ID(), [weak] {
            auto live = weak.lock();
            if (live && !live->isDisposed()) queueSignInMessage(*live);
        });
    });
}

void UITopBar_Game_Menu::queueSignInMessage(SceneObject& scene) {
    auto content = GameObject::create<UILabel>(0, 0, SIGN_IN_TEXT, SIGN_IN_TEXT_SIZE,
                                               SIGN_IN_TEXT_COLOR, "Segoe");
    scene.popupManager->queuePopup(
        GameObject::create<UIPopup_Message>(scene.sharedAs<SceneObject>(), content, SIGN_IN_TITLE,
                                            "OK", HubColors::color(HubColors::MENU)));
}

// Needs init to have run, as the back button is null before that.
void UITopBar_Game_Menu::disablePauseButton() {
    _backButton->desaturate();
    _backButton->setTouchable(false);
}

void UITopBar_Game_Menu::destruct() {
    // Both buttons are null if init never ran.
    if (_backButton) _backButton->removeEventListener(GameEvent::BUTTON_TOUCH, _backListener);
    if (_leaderboardButton)
        _leaderboardButton->removeEventListener(GameEvent::BUTTON_TOUCH, _leaderboardListener);
    MenuTopBar::destruct();
}

}  // namespace zu

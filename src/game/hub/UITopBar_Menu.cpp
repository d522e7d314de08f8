/*
 * Puts a settings and a top 10 button on the hub's top bar, each opening its popup through an
 * opener of its own. destruct removes the two tap handlers before the base class is taken down.
 */
#include "game/hub/UITopBar_Menu.h"

#include "game/hub/HubColors.h"
#include "game/hub/UIPopup_Settings.h"
#include "game/hub/UIPopup_Top10.h"
#include "view/scene/SceneObject.h"

namespace zu {

UITopBar_Menu::UITopBar_Menu(const std::shared_ptr<SceneObject>& scene)
    : MenuTopBar(scene, TITLE) {}

void UITopBar_Menu::init() {
    MenuTopBar::init();
    _settingsButton = addEndButton(true, BUTTON_INSET, BUTTON_ATLAS, "icon_menu", 0);
    _top10Button = addEndButton(false, 0, ICONS_ATLAS, "icon_trophy", ICON_RAISE);
    _settingsListener = onTap(_settingsButton, [](MenuTopBar& bar, SceneObject& scene) {
        auto self = scene.sharedAs<SceneObject>();
        // The cast relies on onTap handing back the bar it was called on. The factory borrows self
        // by reference, so it must run before this handler returns and must not be stored.
        static_cast<UITopBar_Menu&>(bar)._settings.open(*scene.popupManager, [&] {
            return GameObject::create<UIPopup_Settings>(self, HubColors::MENU);
        });
    });
    _top10Listener = onTap(_top10Button, [](MenuTopBar& bar, SceneObject& scene) {
        auto self = scene.sharedAs<SceneObject>();
        static_cast<UITopBar_Menu&>(bar)._top10.open(*scene.popupManager, [&] {
            return GameObject::create<UIPopup_Top10>(self, HubColors::MENU);
        });
    });
}

void UITopBar_Menu::destruct() {
    if (_settingsButton)
        _settingsButton->removeEventListener(GameEvent::BUTTON_TOUCH, _settingsListener);
    if (_top10Button) _top10Button->removeEventListener(GameEvent::BUTTON_TOUCH, _top10Listener);
    MenuTopBar::destruct();
}

}  // namespace zu

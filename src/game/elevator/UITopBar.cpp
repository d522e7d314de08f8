/*
 * Gives the elevator screen a bar with a single menu button over an invisible area. A touch opens
 * the settings popup in the scene's popup manager, provided that the bar, the scene and the
 * manager all still exist at that moment.
 */
#include "game/elevator/UITopBar.h"

#include "base/core/Debug.h"
#include "game/hub/UIPopup_Settings.h"
#include "game/round/TopBarParts.h"
#include "model/core/GameColors.h"
#include "model/core/UITopBarModel.h"
#include "model/database/GameData.h"
#include "platform/display/Quad.h"
#include "view/scene/SceneObject.h"
#include "view/widgets/UIImage.h"

namespace zu::elevator {

// The callback has no name because the bar never calls it.
UITopBar::UITopBar(const std::shared_ptr<SceneObject>& scene, std::function<void()>)
    : UIObject("UITopBar"), _scene(scene), _assets(scene ? scene->assets() : nullptr) {}

void UITopBar::construct() {
    UIObject::construct();
    setName(NAME);
}

void UITopBar::init() {
    UIObject::init();
    setModel(std::make_shared<UITopBarModel>());
    // Only gives the bar its size.
    auto area = Quad::create(WIDTH, HEIGHT, 0xF6ECD9);
    area->setAlpha(0);
    // The quad spans the whole bar, so it must not take touches itself.
    area->setTouchable(false);
    _baseContainer->addChild(area);

    _pauseButton = TopBarParts::leftButton(*this, _assets, "game", "icon_menu", HEIGHT);
    std::weak_ptr<UITopBar> weak = sharedAs<UITopBar>();
    // The factory passed to open() captures the local scene by reference, so it is valid only
    // until this handler returns.
    _pauseListener = _pauseButton->addEventListener(GameEvent::BUTTON_TOUCH, [weak](Event&) {
        auto self = weak.lock();
        auto scene = self ? self->_scene.lock() : nullptr;
        if (!scene || scene->isDisposed() || !scene->popupManager) return;
        // The experiment is no game of the table's four: the popup offers
        // only "Resume" and the volume.
        self->_settings.open(*scene->popupManager,
                             [&] { return GameObject::create<UIPopup_Settings>(scene, 0); });
    });
}

// Needs init() to have made the button, which is used unchecked.
void UITopBar::disablePauseButton() {
    _pauseButton->desaturate();
    _pauseButton->setTouchable(false);
}

void UITopBar::onModelMessage(GameEvent& event) {
    TopBarParts::acceptOnlySetData(event);
}

void UITopBar::destruct() {
    UIObject::destruct();
    // The member keeps the button alive past the base's teardown, so its listener can still be
    // removed.
    if (_pauseButton) _pauseButton->removeEventListener(GameEvent::BUTTON_TOUCH, _pauseListener);
}

}  // namespace zu::elevator

/*
 * Builds the band, the title and the model in init, and gives derived bars two helpers for their
 * buttons. The title and the end buttons are aligned to the base container that holds the band, so
 * addEndButton belongs after init. Taps wired through onTap reach their action only while both the
 * bar and the scene are alive and not disposed.
 */
#include "game/hub/MenuTopBar.h"

#include <stdexcept>

#include "game/hub/HubColors.h"
#include "model/core/UITopBar_MenuModel.h"
#include "view/layout/AlignUtils.h"
#include "view/scene/SceneObject.h"
#include "view/widgets/UIImage.h"

namespace zu {

// The scene is held weakly, so the bar does not prolong its life. A null scene is accepted and
// leaves the asset store null.
MenuTopBar::MenuTopBar(const std::shared_ptr<SceneObject>& scene, std::string title)
    : UIObject("UITopBar_Menu"),
      _scene(scene),
      _assets(scene ? scene->assets() : nullptr),
      _titleText(std::move(title)) {}

void MenuTopBar::construct() {
    UIObject::construct();
    setName("UI_Top");
}

void MenuTopBar::init() {
    UIObject::init();
    _band = Quad::create(BAND_WIDTH, BAND_HEIGHT, BAND_COLOR);
    _band->setAlpha(BAND_ALPHA);
    _band->setTouchable(false);
    _baseContainer->addChild(_band);
    _title = GameObject::create<UILabel>(0, 0, _titleText, TITLE_SIZE, UILabel::WHITE, "Segoe");
    addChild(_title);
    AlignUtils::alignToObjectHoriz(*_title, *_baseContainer, AlignUtils::CENTER);
    AlignUtils::alignToObjectVert(*_title, *_baseContainer, AlignUtils::CENTER);
    setModel(std::make_shared<UITopBar_MenuModel>());
}

// The inset moves the button inward from either end: 15 adds 15 to x on the left and subtracts 15
// on the right. A positive raise moves the icon up from the button's centre.
UIButtonPtr MenuTopBar::addEndButton(bool left, double inset, const std::string& iconAtlas,
                                     const std::string& icon, double raise) {
    auto button =
        GameObject::create<UIButton>(_assets, BUTTON_ATLAS, BUTTON_TEXTURE, BUTTON_TEXTURE);
    HubColors::tint(*button, HubColors::MENU);
    auto image = GameObject::create<UIImage>(_assets, iconAtlas, icon);
    button->addChild(image);
    AlignUtils::alignToObjectHoriz(*image, *button->baseContainer(), AlignUtils::CENTER);
    AlignUtils::alignToObjectVert(*image, *button->baseContainer(), AlignUtils::CENTER);
    image->setY(image->y() - raise);
    addChild(button);
    AlignUtils::alignToObjectHoriz(*button, *_baseContainer,
                                   left ? AlignUtils::LEFT : AlignUtils::RIGHT);
    AlignUtils::alignToObjectVert(*button, *_baseContainer, AlignUtils::CENTER);
    button->setX(button->x() + (left ? inset : -inset));
    return button;
}

// The listener captures the bar weakly, because the bar owns the button and a strong capture would
// close a cycle. The caller needs the returned id to remove the listener later.
ListenerId MenuTopBar::onTap(const UIButtonPtr& button,
                             std::function<void(MenuTopBar&, SceneObject&)> action) {
    std::weak_ptr<MenuTopBar> weak = sharedAs<MenuTopBar>();
    return button->addEventListener(
        GameEvent::BUTTON_TOUCH,
        [weak, action = std::move(action)](Event&) {
            auto self = weak.lock();
            if (!self || self->isDisposed()) return;
            auto scene = self->_scene.lock();
            if (!scene || scene->isDisposed()) return;
            action(*self, *scene);
        },
        weak);
}

void MenuTopBar::onModelMessage(GameEvent& event) {
    std::string id = event.result()->get("id").toString();
    // Only value changes reach the bar: nothing adds to or removes from the
    // lists of the player table.
    if (id == "setData") return;
    // Any other message id throws, so a new kind of change cannot pass unnoticed.
    throw std::logic_error(UNRECOGNIZED + id);
}

}  // namespace zu

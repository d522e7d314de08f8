/*
 * Builds the settings dialog: a volume slider between a mute and a full-volume icon, with buttons
 * to resume or to leave for the game's menu. The constructor derives that menu from the scene's
 * name, and an empty result hides the menu button. Slider and icons all end in applyVolume, which
 * sets both the music engine and the mixer. Leaving stores the scene switch as the hide callback
 * and then hides the popup. Once hidden, the popup schedules its own disposal, and destruct takes
 * off the listeners that init added.
 */
#include "game/hub/UIPopup_Settings.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "base/message/GameEvent.h"
#include "game/hub/HubColors.h"
#include "model/core/GameScene.h"
#include "model/core/MyPlayer.h"
#include "platform/display/TouchEvent.h"
#include "platform/runtime/SoundManager.h"
#include "services/wrappers/ZuFirebaseAnalytics.h"
#include "view/core/DeferredDispose.h"
#include "view/layout/AlignUtils.h"
#include "view/scene/SceneObject.h"
#include "view/sound/MusicEngine.h"
#include "view/widgets/UIIconLabel.h"
#include "view/widgets/UILabel.h"
#include "view/widgets/UISounds.h"

namespace zu {

namespace {
constexpr const char* ICONS_ATLAS = "ui_core_icons";
constexpr const char* BUTTON_TEXTURE = "button_basic";
constexpr const char* BUTTON_FONT = "Hallo";
// The two icons take different shares of equally wide buttons, which is why init has to even out
// the caption sizes.
constexpr double MENU_ICON_SHARE = 0.4;
constexpr double RESUME_ICON_SHARE = 0.25;
}  // namespace

// A null scene counts as one without a name, so the popup then offers no way to a menu.
UIPopup_Settings::UIPopup_Settings(const std::shared_ptr<SceneObject>& scene, int colorIndex)
    : UIPopup(scene, "", "center", "center", "center", "center", 700, 300, ATLAS, "dialog",
              GameObject::create<UILabel>(0, 0, TITLE, TITLE_SIZE, UILabel::WHITE, TEXT_FONT)),
      _colorIndex(colorIndex),
      _menuScene(menuSceneOf(scene ? scene->name() : "")) {}

// Names must match exactly: "DominoScene" gives "dominoMenu", while a name not in the map gives
// "", which the rest of the class reads as "not in a game".
std::string UIPopup_Settings::menuSceneOf(const std::string& sceneName) {
    // The display names the game scene views give themselves.
    static const std::map<std::string, std::string> menus = {{"DominoScene", "dominoMenu"},
                                                             {"HOScene", "HOMenu"},
                                                             {"towerScene", "towerMenu"},
                                                             {"lumberjackScene", "lumberjackMenu"}};
    auto it = menus.find(sceneName);
    return it == menus.end() ? "" : it->second;
}

void UIPopup_Settings::construct() {
    UIPopup::construct();
    setName(NAME);
}

// Each button comes out centred at the same spot, raised from the bottom of the panel art. It is
// init that moves the two apart when both are shown.
UICustomButtonPtr UIPopup_Settings::makeButton(const std::string& icon, double iconShare,
                                               const std::string& caption) {
    auto face = GameObject::create<UIIconLabel>(_assets, ICONS_ATLAS, icon, iconShare, BUTTON_WIDTH,
                                                BUTTON_HEIGHT, caption, BUTTON_TEXT_SIZE,
                                                UILabel::WHITE, BUTTON_FONT);
    auto button =
        GameObject::create<UICustomButton>(_assets, ATLAS, BUTTON_TEXTURE, BUTTON_TEXTURE, face);
    HubColors::tint(*button, _colorIndex);
    _popup->addChild(button);
    GameObject& panelArt = *_popup->baseContainer();
    AlignUtils::alignToObjectHoriz(*button, panelArt, AlignUtils::CENTER);
    AlignUtils::alignToObjectVert(*button, panelArt, AlignUtils::BOTTOM);
    button->setY(button->y() - BUTTON_LIFT);
    return button;
}

// The unchecked cast holds only for buttons from makeButton, which puts a UIIconLabel inside each.
const TextFieldPtr& UIPopup_Settings::captionOf(const UICustomButton& button) {
    return std::static_pointer_cast<UIIconLabel>(button.content())->textField();
}

// Splits the packed text colour into its channels; a colour of 0x336699, for example, would give
// 51, 102 and 153.
UIImagePtr UIPopup_Settings::makeIcon(const std::string& texture) {
    auto icon = GameObject::create<UIImage>(_assets, ICONS_ATLAS, texture);
    icon->setScale(SLIDER_SCALE);
    icon->setRGBFromWhite((TEXT_COLOR >> 16) & 0xFF, (TEXT_COLOR >> 8) & 0xFF, TEXT_COLOR & 0xFF);
    _popup->addChild(icon);
    return icon;
}

void UIPopup_Settings::init() {
    UIPopup::init();
    GameObject& panelArt = *_popup->baseContainer();

    _buttonMenu = makeButton("icon_home", MENU_ICON_SHARE, "Menu");
    _buttonResume = makeButton("icon_play_2", RESUME_ICON_SHARE, "Resume");
    // Each caption shrinks into its own column, and the two columns differ:
    // side by side they read as a pair only at one size, the smaller.
    const TextFieldPtr& menuCaption = captionOf(*_buttonMenu);
    const TextFieldPtr& resumeCaption = captionOf(*_buttonResume);
    // Captions that had shrunk to 52 and 44, for example, would both be set to 44, which fits
    // either column.
    const double captionSize = std::min(menuCaption->appliedSize(), resumeCaption->appliedSize());
    for (const TextFieldPtr& caption : {menuCaption, resumeCaption}) {
        TextFormat format = caption->format();
        format.size = captionSize;
        caption->setFormat(format);
    }
    if (_menuScene.empty()) {
        // Outside a game there is nothing to leave: "Resume" alone, centred.
        _buttonMenu->setVisible(false);
    } else {
        // Both start from the same centred place. Moving each by half its own width in opposite
        // directions makes buttons of equal width meet at the panel's centre.
        _buttonMenu->setX(_buttonMenu->x() - _buttonMenu->width() / 2);
        _buttonResume->setX(_buttonResume->x() + _buttonResume->width() / 2);
    }

    _volumeSlider = GameObject::create<UIProgressBar>(_assets, ATLAS, "progress_bar_wide_empty",
                                                      "progress_bar_wide_full", "");
    _volumeSlider->setScale(SLIDER_SCALE);
    _volumeSlider->addDragCircle(ATLAS, "progress_bar_handle");
    _popup->addChild(_volumeSlider);
    // The player's volume is a fraction and the slider counts in percent: 0.4 shows as 40.
    _volumeSlider->setProgress(MyPlayer::getInstance()->volume() * 100);
    // Centred by its track: the handle reaches past either end.
    const Rectangle bar = _volumeSlider->background()->getBounds(_popup.get());
    const Rectangle panelBounds = panelArt.getBounds(_popup.get());
    // Adds the distance from the track's present place to the centred one, rounded to whole units.
    // With a panel 700 wide at 0 and a track 500 wide at 20, x grows by 100 - 20 = 80.
    _volumeSlider->setPosition(std::round(_volumeSlider->x() + panelBounds.x +
                                          (panelBounds.width - bar.width) / 2 - bar.x),
                               std::round(_volumeSlider->y() + panelBounds.y +
                                          (panelBounds.height - bar.height) / 2 - bar.y));

    // The icons sit beside the slider's track, level with it, drawn in the
    // panel's text colour (white art vanishes on the light panel). Where the
    // panel is too narrow for the full gap they move in, so that neither
    // hangs over its edge.
    const Rectangle track = _volumeSlider->background()->getBounds(_popup.get());
    _iconMute = makeIcon("volume_mute");
    _iconFull = makeIcon("volume_up");
    // The space left on one side of the track after the edge margin and the wider icon; it can be
    // negative on a narrow panel.
    const double room = (panelArt.width() - track.width) / 2 - ICON_EDGE_MARGIN -
                        std::max(_iconMute->width(), _iconFull->width());
    // Never under the handle, which reaches past the track's ends.
    const double handle =
        _volumeSlider->handle() ? _volumeSlider->handle()->width() * SLIDER_SCALE : 0;
    // The inner minimum keeps the lower bound from exceeding the upper, which std::clamp requires.
    // If the full gap were 40 and the handle 30, a room of 60 would give 40, 35 would stay 35, and
    // 10 would give 30.
    const double gap = std::clamp(room, std::min(handle, ICON_GAP), ICON_GAP);
    _iconMute->setPosition(track.x - gap - _iconMute->width(),
                           track.y + (track.height - _iconMute->height()) / 2);
    _iconFull->setPosition(track.x + track.width + gap,
                           track.y + (track.height - _iconFull->height()) / 2);

    // The listeners below sit on objects this popup owns, so they capture it weakly to avoid a
    // cycle.
    std::weak_ptr<UIPopup_Settings> weak = sharedAs<UIPopup_Settings>();
    _sliderListener = _volumeSlider->addEventListener(
        GameEvent::UI_UPDATE_PROGRESS_BAR,
        [weak](Event& e) {
            auto self = weak.lock();
            if (!self || self->isDisposed()) return;
            auto& changed = static_cast<GameEvent&>(e);
            // The event carries percent and the volume is a fraction: 35 becomes 0.35.
            applyVolume(changed.result()->get("percent").toNumber() / 100);
        },
        weak);
    _muteListener = onIconTouched(_iconMute, &UIPopup_Settings::mute);
    _fullListener = onIconTouched(_iconFull, &UIPopup_Settings::fullVolume);
    _resumeListener = _buttonResume->addEventListener(
        GameEvent::BUTTON_TOUCH,
        [weak](Event&) {
            if (auto self = weak.lock(); self && !self->isDisposed()) self->hide(true);
        },
        weak);
    _menuListener = _buttonMenu->addEventListener(
        GameEvent::BUTTON_TOUCH,
        [weak](Event&) {
            if (auto self = weak.lock(); self && !self->isDisposed()) self->leaveForMenu();
        },
        weak);

    AlignUtils::fitStage(*_popup, AlignUtils::CENTER, AlignUtils::CENTER);
}

// The icons are plain images without a button event, so raw touches are filtered here. The action
// runs when a touch begins on the icon, not when it is lifted. The member pointer lets both icons
// share this code.
ListenerId UIPopup_Settings::onIconTouched(const UIImagePtr& icon,
                                           void (UIPopup_Settings::*action)()) {
    std::weak_ptr<UIPopup_Settings> weak = sharedAs<UIPopup_Settings>();
    std::weak_ptr<UIImage> weakIcon = icon;
    return icon->addEventListener(
        Event::TOUCH,
        [weak, weakIcon, action](Event& e) {
            auto self = weak.lock();
            auto target = weakIcon.lock();
            if (!self || !target || self->isDisposed()) return;
            auto* touches = dynamic_cast<TouchEvent*>(&e);
            if (touches && touches->getTouch(target.get(), TouchPhase::Began)) ((*self).*action)();
        },
        weak);
}

// Takes a fraction, 0 for silence and 1 for full volume.
void UIPopup_Settings::applyVolume(double volume) {
    // The music engine keeps it in the player, which saves it; every sound
    // of the game follows the mixer's global volume.
    MusicEngine::getInstance()->setVolume(volume);
    SoundManager::instance().setGlobalVolume(volume);
}

void UIPopup_Settings::mute() {
    _volumeSlider->setProgressPercent(MUTED_PERCENT, true);
    // Applied after the slider has moved, so that exactly 0 is the last value set, even if the
    // move itself reports MUTED_PERCENT.
    applyVolume(0);
}

void UIPopup_Settings::fullVolume() {
    _volumeSlider->setProgressPercent(100, true);
    applyVolume(1);
    // Played last, so the click is heard at the volume just set.
    UISounds::play(UISounds::CLICK_POP);
}

// The button's touchable flag doubles as the guard against a second tap: the first one clears it,
// so the event is logged and the switch arranged only once.
void UIPopup_Settings::leaveForMenu() {
    if (_menuScene.empty() || !_buttonMenu->touchable()) return;
    ZuFirebaseAnalytics::instance()->log("common", INTERRUPT_EVENT);
    _buttonMenu->desaturate();
    _buttonMenu->setTouchable(false);
    // The queue is not told: the scene stays paused until the switch has
    // faded it out and disposed it.
    std::weak_ptr<SceneObject> weakScene = _scene;
    std::string menu = _menuScene;
    // Captures a weak scene and a copy of the menu's name, never the popup, so it does not depend
    // on the popup's lifetime. If the scene is gone by then, nothing is loaded.
    onHideCallback = [weakScene, menu] {
        auto scene = weakScene.lock();
        if (!scene || scene->isDisposed()) return;
        ScenePtr model = scene->sceneModel();
        // A game scene leaves through its own goToScene; any other model loads the menu directly,
        // and a null model does nothing.
        if (auto game = std::dynamic_pointer_cast<GameScene>(model)) {
            game->goToScene(menu);
        } else if (model) {
            model->loadScene(menu);
        }
    };
    // Comes after the callback is set, since hiding is what leads to it being run.
    hide(true);
}

// Resume and Menu both hide the popup, so either way out ends in this disposal.
void UIPopup_Settings::onHide() {
    UIPopup::onHide();
    // The queue's callback still runs after this hook.
    DeferredDispose::later(sharedAs<UIPopup_Settings>());
}

// Each member is checked because init may not have created it. The listeners come off before the
// base class does its own teardown.
void UIPopup_Settings::destruct() {
    if (_iconMute) _iconMute->removeEventListener(Event::TOUCH, _muteListener);
    if (_iconFull) _iconFull->removeEventListener(Event::TOUCH, _fullListener);
    if (_volumeSlider)
        _volumeSlider->removeEventListener(GameEvent::UI_UPDATE_PROGRESS_BAR, _sliderListener);
    if (_buttonMenu) _buttonMenu->removeEventListener(GameEvent::BUTTON_TOUCH, _menuListener);
    if (_buttonResume) _buttonResume->removeEventListener(GameEvent::BUTTON_TOUCH, _resumeListener);
    UIPopup::destruct();
}

}  // namespace zu

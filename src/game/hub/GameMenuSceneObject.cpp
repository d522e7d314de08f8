/*
 * Fills a game's menu with its background, two mode buttons and the top bar. Both buttons load the
 * same game scene; they differ only in the world number stored in the player beforehand, 0 for
 * practice and 1 for a tournament. The button handlers use player, which init sets, and the
 * listeners are kept in one list so that destruct can remove them.
 */
#include "game/hub/GameMenuSceneObject.h"

#include <cmath>

#include "game/app/ZuGame.h"
#include "game/hub/HubColors.h"
#include "platform/runtime/SoundManager.h"
#include "view/layout/AlignUtils.h"

namespace zu {

GameMenuSceneObject::GameMenuSceneObject(std::shared_ptr<DisplayObjectContainer> gameSprite,
                                         std::vector<std::string> assetFolders,
                                         ModelClass modelClass,
                                         Scene::LoadedCallback onAssetsLoaded, SceneData sceneDefs)
    : MenuSceneObject(std::move(gameSprite), std::move(assetFolders), std::move(modelClass),
                      std::move(onAssetsLoaded), std::move(sceneDefs)) {}

void GameMenuSceneObject::init() {
    MenuSceneObject::init();
    player = MyPlayer::getInstance();
    SoundManager::instance().setGlobalVolume(player->volume());
}

void GameMenuSceneObject::addBg() {
    // The id picks the pictures: "HO" gives "menu_HO" and "logo_HO".
    const std::string id = sceneModel()->GAME_ID();
    drawBackground("menu_" + id, "logo_" + id);
}

std::shared_ptr<UIButton> GameMenuSceneObject::addModeButton(const std::string& label, int world,
                                                             double centreY) {
    auto button =
        GameObject::create<UIButton>(assets(), "ui_core", "button_wide", "button_wide", label);
    button->setName(std::to_string(world));
    if (button->label) {
        // Changes the size alone; the rest of the label's format is carried over.
        TextFormat format = button->label->textField()->format();
        format.size = BUTTON_TEXT_SIZE;
        button->label->textField()->setFormat(format);
    }
    HubColors::tint(*button, HubColors::MENU);
    button->setPosition(std::round(stageArea().width / 2), centreY);
    baseLayer->addChild(button);
    std::weak_ptr<GameMenuSceneObject> weak = sharedAs<GameMenuSceneObject>();
    ListenerId id = button->addEventListener(
        GameEvent::BUTTON_TOUCH,
        [weak, world](Event&) {
            auto self = weak.lock();
            if (!self || self->isDisposed()) return;
            ScenePtr model = self->sceneModel();
            if (!model) return;
            // Stored before the load, so the game scene finds the chosen mode already set.
            self->player->setSelectedWorld(world);
            model->loadScene(model->GAME_SCENE_ID(), GAME_VARIANTS);
        },
        weak);
    _buttonListeners.emplace_back(button, id);
    return button;
}

void GameMenuSceneObject::addContent() {
    const double centre = stageArea().height / 2;
    // Built first, because the tournament button is placed below it by its height.
    _buttonPractise = addModeButton(PRACTICE, 0, centre);
    _buttonTournament =
        addModeButton(TOURNAMENT, 1, centre + _buttonPractise->height() + BUTTON_ROW_GAP);
    if (ZuGame::tournamentsLocked) {
        _buttonTournament->setAlpha(LOCKED_ALPHA);
        // The alpha only dims the button; this is what stops it from being pressed.
        _buttonTournament->setTouchable(false);
    }
    UI_TopBar = GameObject::create<UITopBar_Game_Menu>(sharedAs<SceneObject>());
    baseLayer->addChild(UI_TopBar);
    AlignUtils::fitStage(*UI_TopBar, AlignUtils::CENTER, AlignUtils::TOP);

    // The numbers are the delays for sliding in and for sliding out: practice moves at once,
    // tournament 0.15 s later both ways.
    _slides = {{_buttonPractise, 0, 0}, {_buttonTournament, TOURNAMENT_DELAY, TOURNAMENT_DELAY}};
    _slidingBar = UI_TopBar;
}

void GameMenuSceneObject::destruct() {
    for (auto& [button, id] : _buttonListeners)
        button->removeEventListener(GameEvent::BUTTON_TOUCH, id);
    _buttonListeners.clear();
    MenuSceneObject::destruct();
}

}  // namespace zu

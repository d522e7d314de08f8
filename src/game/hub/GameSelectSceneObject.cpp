/*
 * Builds the hub with a button for each game, a hidden one for the experiment, the top bar and a
 * handler for incoming links. Buttons and links both end in loadScene with a scene key, which
 * sceneOfButton makes from a button's name and menuOfLink from a link's query. A key from a link
 * is looked up in the scene definitions first; a button's key goes straight to the model. init
 * must run before addContent, which reads player.
 */
#include "game/hub/GameSelectSceneObject.h"

#include "base/core/Debug.h"
#include "game/hub/HubColors.h"
#include "platform/runtime/SoundManager.h"
#include "services/wrappers/ZuFirebaseLinks.h"
#include "view/layout/AlignUtils.h"
#include "view/scene/GameSprite.h"

namespace zu {

// addContent picks these by index, so reordering them would put the wrong game into _buttonDomino
// and _buttonHO. The order here is not the order on the screen: row 0 is the middle of the stage
// and each further row lies one button height plus the gap lower, so Domino, first here, stands
// lowest.
const std::vector<GameSelectSceneObject::GameButton> GameSelectSceneObject::GAME_BUTTONS = {
    {"Domino", 3, "domino", 3},
    {"Hidden Object", 0, "HO", 0},
    {"Stack Tower", 1, "tower", 1},
    {"Lumberjack", 2, "lumberjack", 2},
};
const GameSelectSceneObject::GameButton GameSelectSceneObject::EXPERIMENT_BUTTON = {"Experiment", 1,
                                                                                    "elevator", 1};

namespace {
constexpr const char* EXPERIMENT = "elevator";
constexpr const char* LINK_KEY = "link";
}  // namespace

GameSelectSceneObject::GameSelectSceneObject(std::shared_ptr<DisplayObjectContainer> gameSprite,
                                             std::vector<std::string> assetFolders,
                                             ModelClass modelClass,
                                             Scene::LoadedCallback onAssetsLoaded,
                                             SceneData sceneDefs)
    : MenuSceneObject(std::move(gameSprite), std::move(assetFolders), std::move(modelClass),
                      std::move(onAssetsLoaded), std::move(sceneDefs)) {}

void GameSelectSceneObject::construct() {
    MenuSceneObject::construct();
    setName(NAME);
}

void GameSelectSceneObject::init() {
    MenuSceneObject::init();
    player = MyPlayer::getInstance();
    // Every visit of the hub starts the games with one life.
    player->setMaxLives(1);
    player->setLives(1);
}

// "domino" becomes "dominoMenu", while "elevator" becomes "elevatorScene": the experiment is
// entered directly, without a menu.
std::string GameSelectSceneObject::sceneOfButton(const std::string& name) {
    return name + (name == EXPERIMENT ? "Scene" : "Menu");
}

std::shared_ptr<UIButton> GameSelectSceneObject::addGameButton(const GameButton& spec) {
    auto button =
        GameObject::create<UIButton>(assets(), "ui_core", "button_wide", "button_wide", spec.label);
    button->setName(spec.name);
    if (button->label) {
        TextFormat format = button->label->textField()->format();
        format.size = BUTTON_TEXT_SIZE;
        format.bold = true;
        button->label->textField()->setFormat(format);
    }
    HubColors::tint(*button, spec.color);
    const Rectangle area = stageArea();
    button->setPosition(std::round(area.width / 2),
                        area.height / 2 + spec.row * (button->height() + BUTTON_ROW_GAP));
    baseLayer->addChild(button);
    std::weak_ptr<GameSelectSceneObject> weak = sharedAs<GameSelectSceneObject>();
    std::string scene = sceneOfButton(spec.name);
    ListenerId id = button->addEventListener(
        GameEvent::BUTTON_TOUCH,
        [weak, scene](Event&) {
            auto self = weak.lock();
            if (!self || self->isDisposed()) return;
            if (auto model = self->sceneModel()) model->loadScene(scene);
        },
        weak);
    _buttonListeners.emplace_back(button, id);
    return button;
}

void GameSelectSceneObject::addContent() {
    SoundManager::instance().setGlobalVolume(player->volume());

    _buttonDomino = addGameButton(GAME_BUTTONS[0]);
    _buttonHO = addGameButton(GAME_BUTTONS[1]);
    UI_TopBar = GameObject::create<UITopBar_Menu>(sharedAs<SceneObject>());
    baseLayer->addChild(UI_TopBar);
    AlignUtils::fitStage(*UI_TopBar, AlignUtils::CENTER, AlignUtils::TOP);
    auto tower = addGameButton(GAME_BUTTONS[2]);
    auto lumberjack = addGameButton(GAME_BUTTONS[3]);
    // Hidden, so it takes no touches: taps on its row reach the tower.
    _buttonExperiment = addGameButton(EXPERIMENT_BUTTON);
    _buttonExperiment->setVisible(false);
    // The experiment button is left out, so the loop below gives it no slide.
    _buttons = {_buttonDomino, _buttonHO, tower, lumberjack};

    // The buttons come in together after one shared delay but leave in turn: the fourth starts
    // three staggers after the first. Clearing first keeps a repeated call from doubling the
    // entries.
    _slides.clear();
    for (size_t i = 0; i < _buttons.size(); ++i)
        _slides.push_back({_buttons[i], BUTTON_ENTRY_DELAY, BUTTON_EXIT_STAGGER * i});
    _slidingBar = UI_TopBar;

    // Only the first hub of the run installs its handler; the service
    // keeps that one.
    std::weak_ptr<GameSelectSceneObject> weak = sharedAs<GameSelectSceneObject>();
    ZuFirebaseLinks::getInstance([weak](const std::string& link) {
        auto self = weak.lock();
        if (self && !self->isDisposed()) self->routeLink(link);
    });
}

// Takes the last path part of the "link" parameter and adds "Menu". For "go?link=games/domino&a=1"
// the query holds link = "games/domino" and a = "1", and the result is "dominoMenu". Without a
// query, without that parameter or with an empty value the result is empty, which routeLink takes
// as nothing to open.
std::string GameSelectSceneObject::menuOfLink(const std::string& link) {
    const size_t mark = link.find('?');
    if (mark == std::string::npos || mark + 1 >= link.size()) return "";
    std::map<std::string, std::string> query;
    const std::string text = link.substr(mark + 1);
    size_t start = 0;
    // After the last pair start becomes text.size() + 1, which ends the loop. A trailing "&" gives
    // one more, empty pair, stored under an empty key that nothing looks up.
    while (start <= text.size()) {
        size_t end = text.find('&', start);
        if (end == std::string::npos) end = text.size();
        const std::string pair = text.substr(start, end - start);
        const size_t eq = pair.find('=');
        if (eq == std::string::npos) {
            query[pair] = "";
        } else {
            // The value ends at a second "=": "a=b=c" stores "b" under "a". If a key is repeated,
            // the later value replaces the earlier one.
            const size_t second = pair.find('=', eq + 1);
            query[pair.substr(0, eq)] = pair.substr(
                eq + 1, second == std::string::npos ? std::string::npos : second - eq - 1);
        }
        start = end + 1;
    }
    auto it = query.find(LINK_KEY);
    if (it == query.end()) return "";
    Debug::log("Extracted link: " + it->second);
    if (it->second.empty()) return "";
    // With no slash the whole value is used, so "domino" also gives "dominoMenu".
    const size_t slash = it->second.rfind('/');
    return it->second.substr(slash == std::string::npos ? 0 : slash + 1) + "Menu";
}

void GameSelectSceneObject::routeLink(const std::string& link) {
    const std::string key = menuOfLink(link);
    if (key.empty()) return;
    auto root = std::dynamic_pointer_cast<GameSprite>(_gameSprite.lock());
    // Falls back on the shared instance when the scene's own sprite is gone or is not a
    // GameSprite.
    if (!root) root = GameSprite::getInstance();
    // The name comes from outside the app, so a key that no scene is defined for is dropped here
    // and the player stays in the hub.
    if (!root || !root->getSceneDefs().count(key)) return;
    if (auto model = sceneModel()) model->loadScene(key);
}

void GameSelectSceneObject::destruct() {
    // Removed before the base class is torn down, while the buttons are still held by the list.
    for (auto& [button, id] : _buttonListeners)
        button->removeEventListener(GameEvent::BUTTON_TOUCH, id);
    _buttonListeners.clear();
    MenuSceneObject::destruct();
}

}  // namespace zu

#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/hub/MenuSceneObject.h"
#include "game/hub/UITopBar_Menu.h"
#include "model/core/MyPlayer.h"
#include "view/widgets/UIButton.h"

namespace zu {

// The game-select hub, the first scene of every run: a button for each game
// that leads to the game's menu, the top bar with the settings and the
// global top 10, and the routing of dynamic links to the game they name.
class GameSelectSceneObject : public MenuSceneObject {
  public:
    static constexpr const char* NAME = "MenuScene";
    static constexpr double BUTTON_TEXT_SIZE = 55;
    static constexpr double BUTTON_EXIT_STAGGER = 0.15;
    static constexpr double BUTTON_ENTRY_DELAY = 0.15;

    // One game button: its caption, tint, routing key and row below the
    // stage's centre.
    struct GameButton {
        const char* label;
        int color;
        const char* name;
        int row;
    };
    // In the order they are built and leave: Domino, Hidden Object, Stack
    // Tower, Lumberjack.
    static const std::vector<GameButton> GAME_BUTTONS;
    // Built hidden on the tower's row: never shown, never tapped.
    static const GameButton EXPERIMENT_BUTTON;

    GameSelectSceneObject(std::shared_ptr<DisplayObjectContainer> gameSprite,
                          std::vector<std::string> assetFolders, ModelClass modelClass,
                          Scene::LoadedCallback onAssetsLoaded, SceneData sceneDefs);

    // The scene a game button of that name loads.
    static std::string sceneOfButton(const std::string& name);
    // The menu scene a dynamic link names ("" for a link that names none),
    // before it is checked against the scene table.
    static std::string menuOfLink(const std::string& link);
    // Routes a received link: the menu it names, when the table has it.
    void routeLink(const std::string& link);

    std::shared_ptr<UIButton> _buttonDomino, _buttonHO;
    std::vector<std::shared_ptr<UIButton>> _buttons;
    std::shared_ptr<UIButton> experimentButton() const { return _buttonExperiment; }
    std::shared_ptr<UITopBar_Menu> UI_TopBar;
    std::shared_ptr<MyPlayer> player;

  protected:
    void construct() override;
    void init() override;
    void addContent() override;
    void destruct() override;

  private:
    std::shared_ptr<UIButton> addGameButton(const GameButton& spec);
    std::shared_ptr<UIButton> _buttonExperiment;
    std::vector<std::pair<std::shared_ptr<UIButton>, ListenerId>> _buttonListeners;
};

}  // namespace zu

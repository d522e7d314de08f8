#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/hub/MenuSceneObject.h"
#include "game/hub/UITopBar_Game_Menu.h"
#include "model/core/MyPlayer.h"
#include "view/widgets/UIButton.h"

namespace zu {

// A game's menu, between the hub and the game: the game's own background
// and logo, "Practice" and "Tournament", which set the round's mode and
// enter the game, and the top bar back to the hub and to the game's
// leaderboard. "Tournament" is greyed out while a newer version of the app
// is required.
class GameMenuSceneObject : public MenuSceneObject {
  public:
    static constexpr const char* PRACTICE = "Practice";
    static constexpr const char* TOURNAMENT = "Tournament";
    static constexpr double BUTTON_TEXT_SIZE = 55;
    static constexpr double LOCKED_ALPHA = 0.5;
    static constexpr double TOURNAMENT_DELAY = 0.15;
    // The game scene is asked for this many asset variants; only the games
    // that have variants use them.
    static constexpr int GAME_VARIANTS = 3;

    GameMenuSceneObject(std::shared_ptr<DisplayObjectContainer> gameSprite,
                        std::vector<std::string> assetFolders, ModelClass modelClass,
                        Scene::LoadedCallback onAssetsLoaded, SceneData sceneDefs);

    std::shared_ptr<UIButton> _buttonPractise, _buttonTournament;
    std::shared_ptr<UITopBar_Game_Menu> UI_TopBar;
    std::shared_ptr<MyPlayer> player;

  protected:
    void init() override;
    void addBg() override;
    void addContent() override;
    void destruct() override;

  private:
    std::shared_ptr<UIButton> addModeButton(const std::string& label, int world, double centreY);
    std::vector<std::pair<std::shared_ptr<UIButton>, ListenerId>> _buttonListeners;
};

}  // namespace zu

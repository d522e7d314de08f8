#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/message/GameModel.h"
#include "model/database/GameData.h"
#include "model/core/GameScene.h"
#include "model/core/Scene.h"

namespace zu {

// The domino menu. Its first load in a run loads the level catalogue and
// fills the item registry with the faces and the bonus prototypes, which
// every later game of the run plays from.
class DominoMenuScene : public Scene {
  public:
    DominoMenuScene(std::vector<std::string> folders, LoadedCallback loaded, SceneData sceneDefs);

    // The item registry's worlds 0 to 2: their faces and the five bonus
    // prototypes, all of world index 0.
    static void fillItemsDatabase();

    std::string className() const override { return "DominoMenuScene"; }

  protected:
    void onLoad() override;
};

// The puzzle scene: the two ways out of a game.
class DominoScene : public GameScene {
  public:
    DominoScene(std::vector<std::string> folders, LoadedCallback loaded, SceneData sceneDefs);

    // The next level of the map, or the menu after the last.
    void nextLevel(bool flag);
    void replayLevel(bool flag);

    std::string className() const override { return "DominoScene"; }
};

// The world map: it only leads into the puzzle.
class DominoMapScene : public Scene {
  public:
    static constexpr int SETS_COUNT = 1;

    DominoMapScene(std::vector<std::string> folders, LoadedCallback loaded, SceneData sceneDefs);

    void startGame();
    void performLogins(const std::function<void()>&) {}

    std::string className() const override { return "DominoMapScene"; }

  protected:
    void onLoad() override {}
};

// The model of the map's top bar: the player table's changes, passed on.
class UITopBar_MapModel : public GameModel {
  public:
    UITopBar_MapModel();
    void dispose() override;

    std::string className() const override { return "UITopBar_MapModel"; }

  private:
    GameDataPtr table_;
};

}  // namespace zu

#pragma once

#include <array>
#include <memory>
#include <string>

#include "model/core/GameColors.h"
#include "view/scene/GameSprite.h"

namespace zu {

class ZuGame;

// The game's root: the scene table of its eleven scenes, the particle pools,
// the player handed to the services, the start of game services and push,
// the colour table and the score submission at the end of a tournament game.
class MyGameSprite : public GameSprite {
  public:
    static constexpr int LEVELS_PER_GROUP = 5;
    static constexpr int GROUPS_PER_WORLD = 10;
    static constexpr const std::array<GameColor, 10>& GAME_COLORS = GameColors::GAME_COLORS;

    // The root the shell starts; the first one made is the instance.
    static std::shared_ptr<MyGameSprite> create();
    MyGameSprite();
    std::string className() const override { return "game.MyGameSprite"; }

    void setMain(ZuGame* shell) { main_ = shell; }

    // A finished game's score, submitted by the round frame (only in a
    // tournament).
    static void sendScore(const std::string& gameSceneId, const std::string& leaderboardId,
                          double score);

    // The table, read from the current settings (leaderboard ids and share
    // links are settings) and the texture variant folder.
    static std::map<std::string, SceneData> sceneTable(const std::string& etc);
    // Makes every view and model class the table names known by its name.
    static void registerSceneClasses();

  protected:
    void onStart() override;

  private:
    ZuGame* main_ = nullptr;
};

}  // namespace zu

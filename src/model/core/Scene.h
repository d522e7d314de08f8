#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/message/EventDispatcher.h"
#include "base/message/GameModel.h"
#include "model/core/SceneAssets.h"

namespace zu {

// The constants of one game, as its scene entry names them.
struct GameDefs {
    std::string GAME_ID;
    std::string LEADERBOARD_ID;
    std::string GAME_NAME;
    int GAME_TIME = 60;
    std::string GAME_LINK;

    std::string GAME_SCENE_ID() const { return GAME_ID + "Game"; }
    std::string MENU_SCENE_ID() const { return GAME_ID + "Menu"; }
};

// One entry of the scene table: the view and model classes by their
// qualified names, the asset folders (or the variants a seeded choice picks
// from) and, for a game's scenes, the game's constants.
struct SceneData {
    std::string name;
    std::optional<std::vector<std::string>> assets;
    std::string gameObjectClass;
    std::string modelClass;
    std::optional<std::vector<std::vector<std::string>>> assetVariants;
    std::optional<GameDefs> gameDefs;
    // The variant indexes of the last choice, in their seeded order.
    std::vector<int32_t> assetVariantIndexes;

    // The folders of the first `count` variants, in the order of the seeded
    // shuffle of their indexes; throws when the entry has fewer variants.
    std::vector<std::string> chooseRandomAssetVariants(int count = 1, double seed = 0);
};

// The base model of every scene: loads the scene's folders into a store of
// its own behind a progress bar, shares the common assets into it, registers
// the sounds, and gives back the shared assets untouched when it is left.
class Scene : public GameModel {
  public:
    static constexpr const char* MSG_DISPLAY_PROGRESS_BAR = "displayProgressBar";
    static constexpr const char* MSG_PROGRESS_BAR_RATIO = "progressBarRatio";
    static constexpr const char* MSG_REMOVE_PROGRESS_BAR = "removeProgressBar";
    static constexpr const char* MSG_LOAD_SCENE = "loadScene";
    static constexpr const char* MSG_QUEST_FINISHED = "questFinished";

    using LoadedCallback = std::function<void()>;

    Scene(std::vector<std::string> folders, LoadedCallback loaded, SceneData sceneDefs);
    ~Scene() override;

    // The runtime every scene loads through; the view layer sets it once.
    static void setRuntime(SceneRuntime runtime);
    static SceneRuntime& runtime();
    // The store of the scene that started loading last.
    static const SceneAssetStorePtr& classAssets();
    static void setClassAssets(SceneAssetStorePtr store);

    // The scene's own store; null until loadAssets.
    const SceneAssetStorePtr& assets() const { return assets_; }

    void loadAssets();
    void loadAssetsFinish();
    void unload();
    void unloadAssets();
    void loadScene(const std::string& key, int variants = 0);

    const std::string& GAME_ID() const { return gameDefs().GAME_ID; }
    const std::string& GAME_NAME() const { return gameDefs().GAME_NAME; }
    int GAME_TIME() const { return gameDefs().GAME_TIME; }
    const std::string& GAME_LINK() const { return gameDefs().GAME_LINK; }
    const std::string& LEADERBOARD_ID() const { return gameDefs().LEADERBOARD_ID; }
    std::string GAME_SCENE_ID() const { return gameDefs().GAME_SCENE_ID(); }
    std::string MENU_SCENE_ID() const { return gameDefs().MENU_SCENE_ID(); }

    const std::vector<std::string>& folders() const { return folders_; }

    std::string className() const override { return "Scene"; }

    std::vector<int32_t> assetVariantIndexes;

  protected:
    virtual void onLoad() {}
    // Throws for an entry without game constants.
    const GameDefs& gameDefs() const;

    SceneData _sceneDefs;

  private:
    void onProgress(double ratio);
    void completeLoad();
    void stopQuestRelay();

    std::vector<std::string> folders_;
    LoadedCallback loaded_;
    SceneAssetStorePtr assets_;
    std::shared_ptr<EventDispatcher> questHub_;
    ListenerId questListener_ = 0;
    int loggedPercent_ = 0;
};

using ScenePtr = std::shared_ptr<Scene>;

// The scene of the game-select hub.
class GameSelectScene : public Scene {
  public:
    using Scene::Scene;
    std::string className() const override { return "GameSelectScene"; }
};

}  // namespace zu

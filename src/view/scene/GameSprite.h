#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/utils/ClassRegistry.h"
#include "model/core/GamePlayer.h"
#include "model/core/Scene.h"
#include "platform/display/DisplayObject.h"
#include "platform/runtime/AssetStore.h"
#include "view/anim/ParticleEffects.h"
#include "view/scene/SceneObject.h"

namespace zu {

class LoadingBar;

// The root of the display tree: every scene view is its child. It takes over
// from the shell once the common assets are in (start), and switches scenes
// when a scene asks for another with LOAD_SCENE: the old scene fades to
// white, is disposed, the game database is saved, and the new view is built
// from the qualified class names of the scene table and shown once its
// assets are in. There is never more than one scene view.
class GameSprite : public Sprite {
  public:
    // The scene table's view classes, built with the SceneObject arguments.
    using ViewClasses = ClassRegistry<SceneObject, std::shared_ptr<DisplayObjectContainer>,
                                      std::vector<std::string>, SceneObject::ModelClass,
                                      Scene::LoadedCallback, SceneData>;
    // The scene table's model classes, built with the Scene arguments.
    using ModelClasses =
        ClassRegistry<Scene, std::vector<std::string>, Scene::LoadedCallback, SceneData>;
    // One entry of the injection container: an id and what it stands for.
    using Bean = std::pair<std::string, std::shared_ptr<IGamePlayer>>;

    static constexpr const char* ERROR_NO_BEANS =
        "Fill game beans when innitializing MyGameSprite!";
    static constexpr double PROGRESS_BAR_WIDTH = 175;
    static constexpr double PROGRESS_BAR_HEIGHT = 20;
    static constexpr double PROGRESS_BAR_TOP = 0.7;  // of the stage height
    // The two embedded font families and the bitmap fonts rendered from them.
    static constexpr const char* FONT_FAMILY_NORMAL = "Segoe UI Semilight";
    static constexpr const char* FONT_FAMILY_BOLD = "Segoe UI";
    static constexpr const char* FONT_NORMAL = "Segoe";
    static constexpr const char* FONT_BOLD = "Hallo";
    static constexpr double FONT_SIZE = 80;
    // Letters, digits and the punctuation every runtime-font text uses.
    static const std::string FONT_GLYPHS;

    GameSprite();
    ~GameSprite() override;
    std::string className() const override { return "engine.GameSprite"; }
    // Takes the loading bar off the overlay too, which outlives the root.
    void dispose() override;

    static ViewClasses& viewClasses();
    static ModelClasses& modelClasses();
    template <class V>
    static void registerView(const std::string& name) {
        viewClasses().add(name,
                          [](std::shared_ptr<DisplayObjectContainer> root,
                             std::vector<std::string> folders, SceneObject::ModelClass model,
                             Scene::LoadedCallback loaded, SceneData defs) -> SceneObjectPtr {
                              return GameObject::create<V>(std::move(root), std::move(folders),
                                                           std::move(model), std::move(loaded),
                                                           std::move(defs));
                          });
    }
    template <class M>
    static void registerModel(const std::string& name) {
        modelClasses().add(name, SceneObject::modelClass<M>());
    }

    // The first root made registers itself.
    static std::shared_ptr<GameSprite> getInstance();
    // The common asset store, handed over by the shell.
    static AssetStorePtr assets;
    // The one particle-effect registry, over the common assets; each scene
    // sets its clock.
    static const ParticleEffectsPtr& particles();

    // The start sequence, once the common assets are in.
    void start(AssetStorePtr commonAssets);
    // Enters a scene at once, without a fade; scene changes go through LOAD_SCENE.
    void loadScene(const std::string& key, std::function<void()> onComplete = {}, int variants = 0);
    // A request as a scene makes it: a fade of the current scene first.
    void requestScene(const std::string& key, int variants = 0);
    // The app is closing: the current scene is taken down as a switch takes
    // it down, so that what it still owes the player (a find in mid-jump) is
    // credited, and then the game database is saved, with its cloud copy;
    // false when the save file could not be written.
    bool quit();

    std::map<std::string, SceneData>& getSceneDefs() { return sceneDefs; }
    const SceneObjectPtr& scene() const { return scene_; }
    // The key of the current scene ("" before the first).
    const std::string& sceneKey() const { return sceneKey_; }
    void displayProgressBar(bool = true);
    // Runs as each scene is entered, after the old one is gone and before the
    // new view is built: the shell gives the stage the window's shape here,
    // so that every scene is built for the stage it is shown on.
    void setBeforeSceneBuilt(std::function<void()> hook) { beforeSceneBuilt_ = std::move(hook); }

    std::string initialSceneName = "game";
    std::vector<Bean> gameBeans;
    std::shared_ptr<IGamePlayer> player;
    std::map<std::string, SceneData> sceneDefs;

  protected:
    // Builds the injection container; a game extends it and calls the base first.
    virtual void onStart();
    // Wires the scene models to the display layer: stores, sounds, the player.
    void installSceneRuntime();
    void removeProgressBar();
    void renderFonts();

  private:
    void onSaveLoaded();
    void finishSwitch();
    // Disposes the current scene and takes it off the root; false when there
    // was none.
    bool disposeScene();
    Rectangle stageArea() const;

    SceneObjectPtr scene_;
    std::string sceneKey_;
    std::shared_ptr<LoadingBar> progressBar_;
    std::function<void()> beforeSceneBuilt_;
    ListenerId loadSceneListener_ = 0;
    // A switch runs from the fade of the old scene until the new one is on
    // the stage; a request made meanwhile waits, and only the last one made
    // is entered once the switch is done. A request for the scene the switch
    // enters (a second tap before the fade covers the button) is already
    // under way: it is not entered again.
    bool switching_ = false;
    std::string entering_;
    std::optional<std::pair<std::string, int>> pending_;
};

using GameSpritePtr = std::shared_ptr<GameSprite>;

}  // namespace zu

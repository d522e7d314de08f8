#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/core/Scene.h"
#include "platform/display/Quad.h"
#include "platform/runtime/AssetStore.h"
#include "platform/runtime/NativeOverlay.h"
#include "view/anim/Animate.h"
#include "view/anim/FilterPool.h"
#include "view/anim/ParticleEffects.h"
#include "view/core/GameObject.h"
#include "view/popups/PopupManagerObject.h"

namespace zu {

class PlayerObserverObject;
class GameItemObject;
class QuestReward;
class UIObject;

// The base view of every screen. It builds its scene model, shows the
// loading bar while the model loads the scene's assets and, once on the
// stage, owns what a screen shares: a bottom layer and an effects layer, the
// dialog and overlay queues, the pause, two tween clocks (`animate`, which
// stands still while the scene is paused, and `particlesAnimate`, which never
// does), the particle registry, a filter pool and the white fades.
//
// Children after construction, bottom to top: baseLayer, the player
// watcher, popupManager, overlayManager, effectsLayer. A screen that builds
// its content on reaching the stage adds both queues again, which puts them
// on top in the order it wants.
//
// The scene is paused while either queue shows something: each queue pauses
// it when it starts an item, and the scene resumes only when the second of
// the two has run empty.
class SceneObject : public GameObject {
  public:
    using Callback = std::function<void()>;
    // Builds the scene model from the folders, the loaded callback and the
    // scene's table entry; modelClass<M>() makes one for a model class.
    using ModelClass =
        std::function<ScenePtr(std::vector<std::string>, Scene::LoadedCallback, SceneData)>;
    template <class M>
    static ModelClass modelClass() {
        return [](std::vector<std::string> folders, Scene::LoadedCallback loaded, SceneData defs) {
            return std::make_shared<M>(std::move(folders), std::move(loaded), std::move(defs));
        };
    }

    static constexpr uint32_t WHITE = 0xFFFFFF;
    static constexpr double APPEAR_SECONDS = 1.5;
    static constexpr double FADE_OUT_SECONDS = 0.5;
    static constexpr double FADE_IN_SECONDS = 1;
    static constexpr double PROGRESS_BAR_WIDTH = 175;
    static constexpr double PROGRESS_BAR_HEIGHT = 30;
    static constexpr double PROGRESS_BAR_TOP = 0.8;  // of the stage height

    SceneObject(std::shared_ptr<DisplayObjectContainer> gameSprite,
                std::vector<std::string> assetFolders, ModelClass modelClass,
                Scene::LoadedCallback onAssetsLoaded, SceneData sceneDefs);

    // The app-wide particle registry, which the root makes at start-up; each
    // scene takes it when it reaches the stage.
    static void setAppParticles(ParticleEffectsPtr particles);
    static const ParticleEffectsPtr& appParticles();

    ScenePtr sceneModel() const { return modelAs<Scene>(); }
    // The display store the scene model loaded (null before loadAssets).
    AssetStorePtr assets() const;

    void loadAssets();
    void unload();
    void onModelMessage(GameEvent& event) override;

    // Covers the stage with a quad of the colour that fades in over 0.5 s
    // and stays; the callback runs when it is opaque.
    virtual void fadeOut(uint32_t color = WHITE, Callback callback = {});
    // Covers the stage with an opaque quad that fades out over 1 s; then the
    // callback runs and the quad goes.
    virtual void fadeIn(uint32_t color = WHITE, Callback callback = {});

    void pause() { paused = true; }
    void resume() { paused = false; }

    // Rewards and items shown on timed overlays and, with give, credited
    // once the overlay's content has grown in (1 s after it starts to show);
    // nothing is credited when the scene ends before then. onComplete runs
    // when the overlay has gone. showChestOpen has no effect.
    static constexpr const char* REWARDS_TITLE = "Rewards claimed!";
    static constexpr const char* ITEMS_TITLE = "Animal rescued!";
    static constexpr double OVERLAY_MS = 2300;
    static constexpr double OVERLAY_MS_PER_REWARD = 500;
    static constexpr double LEVEL_UP_MS = 30000;
    void giveRewards(std::vector<std::shared_ptr<QuestReward>> list, bool give = false,
                     Callback onComplete = {}, bool showChestOpen = false,
                     bool saveAfterGiving = false);
    void giveItems(std::vector<std::shared_ptr<GameItemObject>> list, bool give = false,
                   std::string text = ITEMS_TITLE, Callback onComplete = {});
    // Items given here reach the inventory at once, as the row is built.
    void levelUp(std::vector<std::shared_ptr<GameItemObject>> items,
                 std::vector<std::string> suffixes, int level, bool give = false,
                 Callback onComplete = {});
    // Queue the overlays: the first two on overlayManager, the animation
    // overlay on popupManager.
    void showRewardOverlay(std::shared_ptr<UIObject> content, std::string text1, std::string text2,
                           std::string particles = "", Callback onShow = {},
                           Callback onComplete = {}, double timeMs = OVERLAY_MS);
    void showLevelUpOverlay(std::shared_ptr<UIObject> content, std::string text1, std::string text2,
                            std::string particles = "", Callback onComplete = {},
                            double timeMs = OVERLAY_MS);
    void showAnimationOverlay(std::string name, std::string text1, std::string text2,
                              std::string sound, std::string particles = "",
                              Callback onComplete = {}, double timeMs = OVERLAY_MS);

    // "QUEST COMPLETED!" over the quest's card in its light theme.
    static constexpr const char* QUEST_TITLE = "QUEST COMPLETED!";
    void showQuestCompleted(const Value& quest);

    void displayProgressBar();
    void removeProgressBar();
    const std::shared_ptr<LoadingBar>& progressBar() const { return _progressBar; }

    // Children first (layers, queues with their pooled dialogs, the player
    // watcher, the content), then the view itself: its model, then destruct.
    void dispose() override;

    GameObjectPtr baseLayer;
    GameObjectPtr effectsLayer;
    PopupManagerObjectPtr popupManager;
    PopupManagerObjectPtr overlayManager;
    bool paused = false;
    AnimatePtr animate;
    AnimatePtr particlesAnimate;
    ParticleEffectsPtr particles;
    FilterPoolPtr filters;

  protected:
    void init() override;
    void onObjectAddedToStage(Event& event) override;
    void destruct() override;

    // The stage's size, or the root's when the scene is not on it yet.
    Rectangle stageArea() const;

    std::weak_ptr<DisplayObjectContainer> _gameSprite;
    std::vector<std::string> _assetFolders;
    Scene::LoadedCallback _onAssetsLoaded;

  private:
    QuadPtr coverStage(uint32_t color, double alpha);

    ModelClass modelClass_;
    SceneData sceneDefs_;
    std::shared_ptr<PlayerObserverObject> _playerObserver;
    QuadPtr _fadeQuad;
    std::shared_ptr<LoadingBar> _progressBar;
    ListenerId frameListener_ = 0;
    bool disposingChildren_ = false;
};

using SceneObjectPtr = std::shared_ptr<SceneObject>;

}  // namespace zu

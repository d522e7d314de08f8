/*
 * Runs one scene's view from asset loading to teardown. init builds the model, the layers and the
 * popup managers, and the model then steers the loading bar, scene changes and the quest notice
 * through onModelMessage. Reaching the stage creates two clocks, driven by one frame listener, and
 * starts the fade that makes the scene visible. dispose takes the children down before the scene
 * itself, and destruct stops tweens, unloads the model and lets go of the shared parts.
 */
#include "view/scene/SceneObject.h"

#include "base/core/Debug.h"
#include "base/time/Tweener.h"
#include "model/database/GameDatabase.h"
#include "platform/display/EnterFrameEvent.h"
#include "platform/display/Stage.h"
#include "platform/runtime/DisplayTweens.h"
#include "view/scene/PlayerObserverObject.h"
#include "view/scene/SceneAssetStore.h"

namespace zu {

namespace {

ParticleEffectsPtr& appParticlesSlot() {
    // Null until setAppParticles is called.
    static ParticleEffectsPtr particles;
    return particles;
}

}  // namespace

void SceneObject::setAppParticles(ParticleEffectsPtr particles) {
    appParticlesSlot() = std::move(particles);
}

const ParticleEffectsPtr& SceneObject::appParticles() {
    return appParticlesSlot();
}

// Only stores its arguments: the model and children wait for init, because a shared pointer to
// this object cannot be had during construction.
SceneObject::SceneObject(std::shared_ptr<DisplayObjectContainer> gameSprite,
                         std::vector<std::string> assetFolders, ModelClass modelClass,
                         Scene::LoadedCallback onAssetsLoaded, SceneData sceneDefs)
    : GameObject("scene"),
      _gameSprite(gameSprite),
      _assetFolders(std::move(assetFolders)),
      _onAssetsLoaded(std::move(onAssetsLoaded)),
      modelClass_(std::move(modelClass)),
      sceneDefs_(std::move(sceneDefs)) {}

void SceneObject::init() {
    GameObject::init();
    // Stays invisible until the tween started in onObjectAddedToStage raises the alpha to 1.
    setAlpha(0);
    ScenePtr model = modelClass_(_assetFolders, _onAssetsLoaded, sceneDefs_);
    setModel(model);
    Debug::log("Scene constructor, using model " + model->className());

    auto self = sharedAs<SceneObject>();
    baseLayer = GameObject::create<GameObject>("baseLayer");
    effectsLayer = GameObject::create<GameObject>("effectsLayer");
    addChild(baseLayer);
    _playerObserver = GameObject::create<PlayerObserverObject>(self, [](const RecordPtr&) {});
    popupManager = GameObject::create<PopupManagerObject>(self);
    overlayManager = GameObject::create<PopupManagerObject>(self);

    std::weak_ptr<SceneObject> weak = self;
    // A pause ends only when both queues are empty. If the popups run out while an overlay still
    // waits, the scene stays paused and the overlay manager's callback lifts it later. The
    // pointers are weak because the scene owns both managers.
    popupManager->onQueueEmptyCallback = [weak] {
        auto scene = weak.lock();
        if (scene && scene->overlayManager->queueEmpty()) scene->paused = false;
    };
    overlayManager->onQueueEmptyCallback = [weak] {
        auto scene = weak.lock();
        if (scene && scene->popupManager->queueEmpty()) scene->paused = false;
    };
    // Added after the base layer, so effects are drawn over it.
    addChild(effectsLayer);
}

AssetStorePtr SceneObject::assets() const {
    ScenePtr model = sceneModel();
    return model ? SceneAssetStore::storeOf(model->assets()) : nullptr;
}

void SceneObject::loadAssets() {
    if (ScenePtr model = sceneModel()) model->loadAssets();
}

void SceneObject::unload() {
    if (ScenePtr model = sceneModel()) model->unloadAssets();
}

void SceneObject::onModelMessage(GameEvent& event) {
    const RecordPtr& message = event.result();
    std::string id = message->get("id").asString();
    Value params = message->get("params");
    if (id == Scene::MSG_DISPLAY_PROGRESS_BAR) {
        displayProgressBar();
    } else if (id == Scene::MSG_PROGRESS_BAR_RATIO) {
        // A ratio that arrives while no bar is shown is ignored.
        if (_progressBar && params.isRecord())
            _progressBar->setRatio(params.asRecord()->get("ratio").asNumber());
    } else if (id == Scene::MSG_REMOVE_PROGRESS_BAR) {
        removeProgressBar();
        // The bar is taken off first; the model then gets its cue to finish loading.
        if (ScenePtr model = sceneModel()) model->loadAssetsFinish();
    } else if (id == Scene::MSG_LOAD_SCENE) {
        RecordPtr p = params.isRecord() ? params.asRecord() : rec();
        GameEvent load(GameEvent::LOAD_SCENE,
                       rec({{"name", p->get("name")}, {"assetVariants", p->get("assetVariants")}}));
        // Sent from the parent, because the root listens for this event on itself. A scene without
        // a parent drops the request.
        if (auto* root = parent()) root->dispatchEvent(load);
    } else if (id == Scene::MSG_QUEST_FINISHED) {
        if (params.isRecord()) showQuestCompleted(params.asRecord()->get("quest"));
    }
}

Rectangle SceneObject::stageArea() const {
    const Stage* s = stage();
    // GameSprite adds a scene only after its assets are loaded, so during loading the size comes
    // from the root's stage or, failing that, the overlay's.
    if (!s)
        if (auto root = _gameSprite.lock()) s = root->stage();
    if (!s) s = NativeOverlay::instance()->stage();
    return s ? Rectangle{0, 0, s->stageWidth(), s->stageHeight()} : Rectangle{};
}

void SceneObject::displayProgressBar() {
    // A bar still showing is replaced, so the scene never has two.
    removeProgressBar();
    Rectangle area = stageArea();
    _progressBar = LoadingBar::create(PROGRESS_BAR_WIDTH, PROGRESS_BAR_HEIGHT);
    _progressBar->setPosition((area.width - PROGRESS_BAR_WIDTH) / 2,
                              PROGRESS_BAR_TOP * area.height);
    NativeOverlay::instance()->addChild(_progressBar);
}

void SceneObject::removeProgressBar() {
    if (!_progressBar) return;
    _progressBar->removeFromParent();
    _progressBar.reset();
}

void SceneObject::onObjectAddedToStage(Event& event) {
    GameObject::onObjectAddedToStage(event);
    if (animate) return;  // once: a scene taken off and put back keeps its clocks
    animate = Animate::create();
    particlesAnimate = Animate::create();
    particles = appParticles();
    filters = std::make_shared<FilterPool>();
    std::weak_ptr<SceneObject> weak = sharedAs<SceneObject>();
    frameListener_ = addEventListener(
        Event::ENTER_FRAME,
        [weak](Event& e) {
            auto scene = weak.lock();
            if (!scene || scene->isDisposed()) return;
            double seconds = static_cast<EnterFrameEvent&>(e).passedTime();
            // Either clock may end the scene from one of its callbacks.
            if (!scene->paused && scene->animate) scene->animate->advanceTime(seconds);
            // Not tied to paused: particles keep moving while a popup holds the other clock still.
            if (scene->particlesAnimate) scene->particlesAnimate->advanceTime(seconds);
        },
        weak);
    auto appear = tween(sharedAs<SceneObject>(), APPEAR_SECONDS, Alpha{1});
    appear->setTransition(Tweener::DEFAULT_TRANSITION);
    Tweener::add(appear);
}

QuadPtr SceneObject::coverStage(uint32_t color, double alpha) {
    // One cover at a time: the earlier one is taken off whatever its fade has reached.
    if (_fadeQuad) {
        _fadeQuad->removeFromParent();
        _fadeQuad.reset();
    }
    Rectangle area = stageArea();
    _fadeQuad = Quad::create(area.width, area.height, color);
    _fadeQuad->setAlpha(alpha);
    addChild(_fadeQuad);
    return _fadeQuad;
}

void SceneObject::fadeOut(uint32_t color, Callback callback) {
    QuadPtr quad = coverStage(color, 0);
    std::weak_ptr<SceneObject> weak = sharedAs<SceneObject>();
    // The full cover stays when the fade ends, hiding the scene until another cover replaces it or
    // the scene is disposed.
    auto t = tween(quad, FADE_OUT_SECONDS, Alpha{1});
    t->setTransition(Tweener::DEFAULT_TRANSITION);
    // The cover is held here: a fade-in that replaces it must not cost the
    // caller its callback (the scene change waits for it).
    t->onComplete([weak, quad, callback = std::move(callback)] {
        auto scene = weak.lock();
        if (!scene || scene->isDisposed()) return;
        if (callback) callback();
    });
    Tweener::add(t);
}

void SceneObject::fadeIn(uint32_t color, Callback callback) {
    QuadPtr quad = coverStage(color, 1);
    std::weak_ptr<SceneObject> weak = sharedAs<SceneObject>();
    std::weak_ptr<Quad> weakQuad = quad;
    auto t = tween(quad, FADE_IN_SECONDS, Alpha{0});
    t->setTransition(Tweener::DEFAULT_TRANSITION);
    t->onComplete([weak, weakQuad, callback = std::move(callback)] {
        auto scene = weak.lock();
        if (!scene || scene->isDisposed()) return;
        // Called while the cover is still in place, so a fade begun in the callback replaces
        // _fadeQuad and the test below then leaves the new cover alone.
        if (callback) callback();
        // Only this fade's own cover: a later fade may have replaced it.
        auto quad = weakQuad.lock();
        if (!quad || scene->_fadeQuad != quad) return;
        quad->removeFromParent();
        scene->_fadeQuad.reset();
    });
    Tweener::add(t);
}

void SceneObject::dispose() {
    // isDisposed alone is not enough: a child's disposal may call back here before the scene
    // counts as disposed.
    if (isDisposed() || disposingChildren_) return;
    disposingChildren_ = true;
    // Holds the scene until the end of this method, even if a child's disposal drops the last
    // outside pointer to it.
    auto keep = weak_from_this().lock();
    // Loops over a copy, since removing or disposing a child can change children_.
    auto children = children_;
    for (const auto& child : children) {
        // A pooled child is only taken off, not disposed, so it remains usable to its pool.
        if (child->pooled())
            DisplayObjectContainer::removeChild(child.get());
        else
            child->dispose();
    }
    GameObject::dispose();
}

void SceneObject::destruct() {
    // Everything of the tween library, app-wide: slides, overlay tweens,
    // shines, anything still moving.
    Tweener::killAll();
    removeEventListener(Event::ENTER_FRAME, frameListener_);
    frameListener_ = 0;
    // The null tests serve a scene that never reached the stage, whose clocks, particles and
    // filters were never made.
    if (animate) animate->purge();
    if (particlesAnimate) particlesAnimate->purge();
    // This registry is shared by the whole app: its effects are cleared here, while the reset
    // below drops only this scene's pointer.
    if (particles) particles->clearAll();
    if (filters) filters->clearAll();
    if (ScenePtr model = sceneModel()) model->unload();
    GameDatabase::getInstance()->listConnections();
    // A scene left while loading takes its bar with it.
    removeProgressBar();
    // The root's callback may hold the root; a disposed scene loads nothing.
    _onAssetsLoaded = nullptr;
    // The frame listener tests these pointers, so when one clock's callback ends the scene, the
    // other is not advanced.
    animate.reset();
    particlesAnimate.reset();
    particles.reset();
    filters.reset();
    GameObject::destruct();
}

}  // namespace zu

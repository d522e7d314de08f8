/*
 * Starts the game and switches its scenes. start wires the shared services and then loads the
 * save, whose callback enters the first scene. Later LOAD_SCENE events go to requestScene, which
 * fades the current scene out and calls loadScene; the loaded callback made there puts the new
 * view on the root and calls finishSwitch, which runs a request that waited. switching_, entering_
 * and pending_ carry the state of a switch across these steps.
 */
#include "view/scene/GameSprite.h"

#include <algorithm>
#include <stdexcept>

#include "base/core/Debug.h"
#include "base/message/GameEvent.h"
#include "model/core/ItemsDatabase.h"
#include "model/core/Quests.h"
#include "model/database/GameDatabase.h"
#include "platform/display/Stage.h"
#include "platform/render/FragmentFilter.h"
#include "platform/runtime/FontGenerator.h"
#include "platform/runtime/NativeOverlay.h"
#include "platform/runtime/SoundManager.h"
#include "services/wrappers/ZuLocalNotifications.h"
#include "view/anim/Animate.h"
#include "view/core/GameObject.h"
#include "view/scene/SceneAssetStore.h"
#include "view/sound/MusicEngine.h"

namespace zu {

AssetStorePtr GameSprite::assets;
const std::string GameSprite::FONT_GLYPHS =
    "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz.,!?:-+\"'/\\()[];_#$%^&*~@";

namespace {
// The slot is weak, so it does not keep the root alive and reads as empty once the root is
// destroyed.
std::weak_ptr<GameSprite>& instanceSlot() {
    static std::weak_ptr<GameSprite> slot;
    return slot;
}
}  // namespace

GameSprite::GameSprite() {
    setName("root");
}

GameSprite::~GameSprite() = default;

void GameSprite::dispose() {
    removeProgressBar();
    Sprite::dispose();
}

GameSprite::ViewClasses& GameSprite::viewClasses() {
    // Made at the first call, so a registration finds the registry ready however early it runs.
    static ViewClasses registry;
    return registry;
}

GameSprite::ModelClasses& GameSprite::modelClasses() {
    static ModelClasses registry;
    return registry;
}

// The caller must keep the pointer: with no other owner the root dies, and the next call makes a
// new one.
std::shared_ptr<GameSprite> GameSprite::getInstance() {
    if (auto root = instanceSlot().lock()) return root;
    auto root = std::make_shared<GameSprite>();
    instanceSlot() = root;
    return root;
}

const ParticleEffectsPtr& GameSprite::particles() {
    return SceneObject::appParticles();
}

Rectangle GameSprite::stageArea() const {
    const Stage* s = stage();
    // Off the stage the overlay's stage gives the size; with neither, a 1200 x 1600 area is
    // assumed.
    if (!s) s = NativeOverlay::instance()->stage();
    return s ? Rectangle{0, 0, s->stageWidth(), s->stageHeight()} : Rectangle{0, 0, 1200, 1600};
}

void GameSprite::start(AssetStorePtr commonAssets) {
    if (instanceSlot().expired()) instanceSlot() = sharedAs<GameSprite>();
    // Set before the steps below, because the particle registry and the scene runtime are both
    // built from it.
    assets = std::move(commonAssets);
    displayProgressBar();
    Animate::registerTransitions();
    SceneObject::setAppParticles(ParticleEffects::create(assets, nullptr));
    installSceneRuntime();
    ZuLocalNotifications::instance();
    // Must come before the save is loaded, since onSaveLoaded counts the launch on the player
    // chosen here. With no beans it throws, and start ends before any scene is entered.
    onStart();
    renderFonts();

    // The root holds this listener itself, so a strong pointer in it would keep the root alive for
    // good.
    std::weak_ptr<GameSprite> weak = sharedAs<GameSprite>();
    loadSceneListener_ = addEventListener(GameEvent::LOAD_SCENE, [weak](Event& event) {
        auto self = weak.lock();
        if (!self) return;
        RecordPtr request = GameEvent::resultOf(event);
        self->requestScene(request->get("name").toString(), request->get("assetVariants").toInt());
    });

    Quests::getInstance()->loadQuestsDatabase();
    // The load is synchronous and completes in every case, also without a
    // save file or with one that cannot be read.
    GameDatabase::getInstance()->load([weak] {
        if (auto self = weak.lock()) self->onSaveLoaded();
    });
}

void GameSprite::onStart() {
    if (gameBeans.empty()) throw std::logic_error(ERROR_NO_BEANS);
    // Everything that asks for the player gets the game's player model.
    for (const auto& [id, bean] : gameBeans) {
        // The loop does not stop at a match: of two beans called "player", the later one wins.
        if (id != "player") continue;
        player = bean;
        Quests::getInstance()->player = bean;
        ItemsDatabase::getInstance()->player = bean;
        MusicEngine::getInstance()->player = bean;
    }
}

void GameSprite::renderFonts() {
    FontGenerator::Options options;
    options.size = FONT_SIZE;
    options.color = 0xFFFFFF;
    FontGenerator::generateFromFamily(FONT_FAMILY_NORMAL, FONT_NORMAL, FONT_GLYPHS, options);
    FontGenerator::generateFromFamily(FONT_FAMILY_BOLD, FONT_BOLD, FONT_GLYPHS, options);
}

void GameSprite::installSceneRuntime() {
    SceneRuntime runtime;
    runtime.createStore = [] { return SceneAssetStore::create(AssetStore::create()); };
    runtime.commonAssets = assets ? SceneAssetStore::create(assets) : nullptr;
    runtime.registerSound = [](const std::string& name, const ISceneAssetStore& store) {
        // A store of another class, or one without the named sound, registers nothing.
        auto* scene = dynamic_cast<const SceneAssetStore*>(&store);
        if (!scene || !scene->store()) return;
        if (auto sound = scene->store()->getSound(name))
            SoundManager::instance().addSound(name, sound);
    };
    runtime.clearSounds = [] { SoundManager::instance().clear(); };
    std::weak_ptr<GameSprite> weak = sharedAs<GameSprite>();
    // Reads the player at each call, so one assigned after this setup is still found; null once
    // the root is gone.
    runtime.player = [weak]() -> std::shared_ptr<IGamePlayer> {
        auto self = weak.lock();
        return self ? self->player : nullptr;
    };
    Scene::setRuntime(std::move(runtime));
}

void GameSprite::displayProgressBar(bool) {
    // A second call keeps the bar already shown.
    if (progressBar_) return;
    const Rectangle area = stageArea();
    progressBar_ = std::make_shared<LoadingBar>(PROGRESS_BAR_WIDTH, PROGRESS_BAR_HEIGHT);
    // Centred across the stage: on 1200 x 1600 the bar stands at x 512.5, y 1120.
    progressBar_->setPosition((area.width - PROGRESS_BAR_WIDTH) / 2,
                              PROGRESS_BAR_TOP * area.height);
    NativeOverlay::instance()->addChild(progressBar_);
}

void GameSprite::removeProgressBar() {
    if (!progressBar_) return;
    progressBar_->removeFromParent();
    progressBar_.reset();
}

void GameSprite::onSaveLoaded() {
    if (player) {
        // Tested before the count goes up below, so achievements are generated only when the
        // loaded count is still 0.
        if (player->numLaunches() == 0) {
            Debug::log("GENERATE RAND ACHIEVEMENTS");
            Quests::getInstance()->generateRandomAchievements();
        }
        player->setNumLaunches(player->numLaunches() + 1);
        player->setDailyReward();
    }
    removeProgressBar();
    loadScene(initialSceneName, [] {});
}

void GameSprite::requestScene(const std::string& key, int variants) {
    if (!sceneDefs.count(key)) {
        // Only the table's keys are ever requested by the game itself; a key
        // from outside (a link, a bad request) leaves the current scene be.
        Debug::log("ERROR: no scene '" + key + "' in the scene table");
        return;
    }
    // While "a" is being entered, requests for "b" and then "c" leave only "c" waiting, and one
    // more for "a" clears that too.
    if (switching_) {
        // The last request wins, and when it is for the scene being entered
        // that switch already serves it.
        if (key == entering_)
            pending_.reset();
        else
            pending_ = {key, variants};
        return;
    }
    // With no scene there is nothing to fade, so the new one is entered at once.
    if (!scene_) {
        pending_.reset();
        loadScene(key, {}, variants);
        return;
    }
    // Marked before the fade begins, so that a request made during it waits instead of starting a
    // second fade.
    switching_ = true;
    entering_ = key;
    pending_.reset();
    std::weak_ptr<GameSprite> weak = sharedAs<GameSprite>();
    // Requests made during the fade out are kept for after this switch.
    scene_->fadeOut(SceneObject::WHITE, [weak, key, variants] {
        if (auto self = weak.lock()) self->loadScene(key, {}, variants);
    });
}

bool GameSprite::quit() {
    disposeScene();
    return GameDatabase::getInstance()->save();
}

bool GameSprite::disposeScene() {
    if (!scene_) return false;
    // Moved out first, so scene_ is already null while the old scene is taken down, and a nested
    // call returns false.
    SceneObjectPtr old = std::move(scene_);
    old->dispose();
    removeChild(old.get());
    return true;
}

void GameSprite::loadScene(const std::string& key, std::function<void()> onComplete, int variants) {
    Debug::log("Loading scene: '" + key + "'");
    auto entry = sceneDefs.find(key);
    if (entry == sceneDefs.end()) {
        Debug::log("ERROR: no scene '" + key + "' in the scene table");
        // A switch begun by requestScene must be closed here too, or every later request would go
        // on waiting.
        finishSwitch();
        return;
    }
    switching_ = true;
    entering_ = key;
    SceneData& defs = entry->second;
    std::vector<std::string> folders;
    if (defs.assetVariants) {
        const int defined = static_cast<int>(defs.assetVariants->size());
        // A number out of range is logged but not refused: with three variants defined, 5 becomes
        // 3 and -1 becomes 0.
        if (variants < 0 || variants > defined)
            Debug::log("ERROR: scene '" + key + "' has " + std::to_string(defined) +
                       " asset variants, not " + std::to_string(variants));
        folders = defs.chooseRandomAssetVariants(std::clamp(variants, 0, defined),
                                                 player ? player->randSeed() : 0);
    } else if (defs.assets) {
        folders = *defs.assets;
    }

    // Saved after the disposal, so that what the old scene changes while going is written too. The
    // first scene has none before it and saves nothing.
    if (disposeScene()) GameDatabase::getInstance()->save();
    sceneKey_ = key;
    // The hook already sees the new key, while scene() is still null.
    if (beforeSceneBuilt_) beforeSceneBuilt_();

    std::weak_ptr<GameSprite> weak = sharedAs<GameSprite>();
    auto loaded = [weak, onComplete] {
        auto self = weak.lock();
        if (!self || !self->scene_) return;
        // The switch is over once the view is handed over, even when building
        // its screen fails: the next request must still go through.
        self->switching_ = false;
        // Runs before the view joins the root, so the callback finds the new scene not yet on the
        // stage.
        if (onComplete) onComplete();
        self->addChild(self->scene_);
        Debug::log("GameObject refCount after adding scene to stage: " +
                   std::to_string(GameObject::refCount()));
        Debug::log("GameObject refCount after adding scene to stage: " +
                   std::to_string(FragmentFilter::liveCount()));
        self->finishSwitch();
    };
    SceneObject::ModelClass model;
    if (modelClasses().has(defs.modelClass)) {
        // The view builds its model later, in its init, so the name is captured by value and
        // looked up again then.
        model = [name = defs.modelClass](std::vector<std::string> f, Scene::LoadedCallback l,
                                         SceneData d) {
            return modelClasses().create(name, std::move(f), std::move(l), std::move(d));
        };
    } else {
        Debug::log("ERROR: no model class '" + defs.modelClass +
                   "', the scene runs on a plain one");
        model = SceneObject::modelClass<Scene>();
    }
    // An empty name selects the plain SceneObject below, so an unregistered view class still gives
    // a scene.
    const std::string viewClass =
        viewClasses().has(defs.gameObjectClass) ? defs.gameObjectClass : std::string();
    if (viewClass.empty())
        Debug::log("ERROR: no view class '" + defs.gameObjectClass + "' for the scene '" + key +
                   "'");
    scene_ = viewClass.empty()
                 ? GameObject::create<SceneObject>(sharedAs<DisplayObjectContainer>(), folders,
                                                   std::move(model), loaded, defs)
                 : viewClasses().create(viewClass, sharedAs<DisplayObjectContainer>(), folders,
                                        std::move(model), loaded, defs);
    if (ScenePtr sceneModel = scene_->sceneModel())
        sceneModel->assetVariantIndexes = defs.assetVariantIndexes;
    // Started only once scene_ is set: the loaded callback returns early when scene_ is null, and
    // the switch would then never be finished.
    scene_->loadAssets();
}

void GameSprite::finishSwitch() {
    // Cleared before the waiting request is repeated, or requestScene would only store it again.
    switching_ = false;
    entering_.clear();
    if (!pending_) return;
    // Copied out, since the reset on the next line destroys the stored key.
    auto [key, variants] = *pending_;
    pending_.reset();
    requestScene(key, variants);
}

}  // namespace zu

/*
 * Takes a scene through loading, running and unloading its assets, and passes finished quests on
 * to its views. loadAssets fills a new store from the scene's folders, onProgress reports each
 * step, and completeLoad shares the common assets and registers sounds. loadAssetsFinish is a
 * separate call that runs the scene's own setup and starts the quest relay. The runtime hooks and
 * the current class store are shared by all scenes, and most hooks may be left unset.
 */
#include "model/core/Scene.h"

#include <cmath>
#include <stdexcept>

#include "base/core/Debug.h"
#include "base/message/GameEvent.h"
#include "base/utils/ArrayUtils.h"
#include "model/core/Quests.h"

namespace zu {

const char* ISceneAssetStore::kindName(Kind kind) {
    switch (kind) {
        case Kind::TextureAtlas:
            return "texture atlas";
        case Kind::Texture:
            return "texture";
        case Kind::Xml:
            return "xml";
        case Kind::Sound:
            return "sound";
        case Kind::Object:
            return "object";
    }
    return "";
}

namespace {
SceneRuntime& runtimeSlot() {
    static SceneRuntime runtime;
    return runtime;
}
SceneAssetStorePtr& classAssetsSlot() {
    static SceneAssetStorePtr store;
    return store;
}
}  // namespace

void Scene::setRuntime(SceneRuntime runtime) {
    runtimeSlot() = std::move(runtime);
}

SceneRuntime& Scene::runtime() {
    return runtimeSlot();
}

const SceneAssetStorePtr& Scene::classAssets() {
    return classAssetsSlot();
}

void Scene::setClassAssets(SceneAssetStorePtr store) {
    classAssetsSlot() = std::move(store);
}

// Returns the folders of the first count variants in shuffled order and keeps that order in
// assetVariantIndexes. With variants {a} and {b, c}, the order 1, 0 gives b, c, a. A count of 0 is
// valid even when no variants are defined, as the list is then not touched.
std::vector<std::string> SceneData::chooseRandomAssetVariants(int count, double seed) {
    const size_t defined = assetVariants ? assetVariants->size() : 0;
    if (count < 0 || static_cast<size_t>(count) > defined)
        throw std::out_of_range("Scene entry has " + std::to_string(defined) +
                                " asset variants, not " + std::to_string(count));
    assetVariantIndexes.clear();
    for (int32_t i = 0; i < count; ++i) assetVariantIndexes.push_back(i);
    ArrayUtils::shuffle(assetVariantIndexes, seed);
    std::vector<std::string> folders;
    for (int32_t i : assetVariantIndexes) {
        const auto& variant = (*assetVariants)[static_cast<size_t>(i)];
        folders.insert(folders.end(), variant.begin(), variant.end());
    }
    return folders;
}

Scene::Scene(std::vector<std::string> folders, LoadedCallback loaded, SceneData sceneDefs)
    : _sceneDefs(std::move(sceneDefs)), folders_(std::move(folders)), loaded_(std::move(loaded)) {
    // The hub is remembered so that the listener is later removed from the hub it was added to,
    // even if the registry has been replaced since.
    questHub_ = Quests::getInstance()->modelHub();
}

Scene::~Scene() {
    stopQuestRelay();
}

const GameDefs& Scene::gameDefs() const {
    if (!_sceneDefs.gameDefs) throw std::logic_error("Scene entry has no game constants");
    return *_sceneDefs.gameDefs;
}

void Scene::loadAssets() {
    Debug::log("Loading scene assets...");
    sendViewMessage(MSG_DISPLAY_PROGRESS_BAR, rec());
    loggedPercent_ = 0;
    auto& rt = runtime();
    assets_ = rt.createStore ? rt.createStore() : nullptr;
    setClassAssets(assets_);
    if (!assets_) {
        // Without a store there is nothing to wait for, so the load is reported as complete at
        // once.
        onProgress(1);
        return;
    }
    for (const auto& folder : folders_) assets_->enqueue(folder);
    // The store may report after this scene is gone (a scene change during
    // the load); the report then has nobody to tell.
    std::weak_ptr<Scene> weak = sharedAs<Scene>();
    assets_->loadQueue([weak](double ratio) {
        if (auto self = weak.lock()) self->onProgress(ratio);
    });
}

void Scene::onProgress(double ratio) {
    // A view handler may drop the scene while we report.
    auto self = sharedAs<Scene>();
    sendViewMessage(MSG_PROGRESS_BAR_RATIO, rec({{"ratio", ratio}}));
    // Views get every ratio, but the log only gets a new whole percentage: 0.257 logs 25, and
    // 0.259 after it logs nothing.
    const int percent = static_cast<int>(std::floor(ratio * 100));
    if (percent > loggedPercent_) {
        Debug::log("Loading scene assets " + std::to_string(percent) + "% ...");
        loggedPercent_ = percent;
    }
    // Any report of 1 or more completes the load, so a store that sends it twice repeats the
    // sharing and the sound registration.
    if (ratio >= 1) completeLoad();
}

void Scene::completeLoad() {
    auto& rt = runtime();
    if (rt.collectGarbage) rt.collectGarbage();
    // Common assets are shared first, so that the sound loop below can pick up common sounds too.
    if (assets_ && rt.commonAssets) {
        for (auto kind : ISceneAssetStore::KINDS) {
            for (const auto& name : rt.commonAssets->names(kind)) {
                assets_->share(kind, name, *rt.commonAssets);
                Debug::log(std::string("Copying ") + ISceneAssetStore::kindName(kind) + " " + name +
                           " from static asset manager to scene asset manager");
            }
        }
    }
    if (assets_) {
        for (const auto& name : assets_->names(ISceneAssetStore::Kind::Sound)) {
            Debug::log("Adding sound " + name + " to sound manager");
            if (rt.registerSound) rt.registerSound(name, *assets_);
        }
    }
    sendViewMessage(MSG_REMOVE_PROGRESS_BAR, rec());
}

// The strong reference keeps the scene alive if onLoad or the callback drops it. Any earlier relay
// is removed before the new one is added, so a repeated call does not report each finished quest
// twice.
void Scene::loadAssetsFinish() {
    auto self = sharedAs<Scene>();
    onLoad();
    if (loaded_) loaded_();
    stopQuestRelay();
    std::weak_ptr<Scene> weak = self;
    questListener_ = questHub_->addEventListener(
        GameEvent::QUEST_FINISH,
        [weak](Event& event) {
            auto scene = weak.lock();
            if (!scene) return;
            RecordPtr result = GameEvent::resultOf(event);
            scene->sendViewMessage(MSG_QUEST_FINISHED, rec({{"quest", result->get("quest")}}));
        },
        self);
    Debug::log("All loaded");
}

// An id of 0 means no listener, which makes repeated calls harmless, as when unload() is followed
// by the destructor.
void Scene::stopQuestRelay() {
    if (questListener_ == 0 || !questHub_) return;
    questHub_->removeEventListener(GameEvent::QUEST_FINISH, questListener_);
    questListener_ = 0;
}

void Scene::unload() {
    unloadAssets();
    stopQuestRelay();
}

// Common assets are taken out of the scene's store before the purge, since other scenes share
// them. Sounds registered from this store are also cleared while it is still filled.
void Scene::unloadAssets() {
    auto& rt = runtime();
    if (assets_ && rt.commonAssets) {
        for (auto kind : ISceneAssetStore::KINDS) {
            for (const auto& name : rt.commonAssets->names(kind)) {
                assets_->remove(kind, name);
                Debug::log(std::string("Removing ") + ISceneAssetStore::kindName(kind) + " " +
                           name + " from static asset manager to scene asset manager");
            }
        }
    }
    if (rt.clearSounds) rt.clearSounds();
    if (assets_) assets_->purge();
}

// Only asks the views to change scene; nothing is loaded or unloaded here.
void Scene::loadScene(const std::string& key, int variants) {
    sendViewMessage(MSG_LOAD_SCENE, rec({{"name", key}, {"assetVariants", variants}}));
}

}  // namespace zu

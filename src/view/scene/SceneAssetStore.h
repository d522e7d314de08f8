#pragma once

#include <memory>
#include <string>
#include <vector>

#include "model/core/SceneAssets.h"
#include "platform/runtime/AssetStore.h"

namespace zu {

// The scene models' view of an asset store, over the display framework's
// store: the scene model loads and shares through this, and the scene's
// views take their textures, sounds and fonts from the store inside.
class SceneAssetStore : public ISceneAssetStore {
  public:
    explicit SceneAssetStore(AssetStorePtr store) : store_(std::move(store)) {}
    static std::shared_ptr<SceneAssetStore> create(AssetStorePtr store) {
        return std::make_shared<SceneAssetStore>(std::move(store));
    }

    const AssetStorePtr& store() const { return store_; }
    // The display store inside a scene model's store, or null when that is
    // not one of these.
    static AssetStorePtr storeOf(const SceneAssetStorePtr& sceneStore);

    void enqueue(const std::string& folder) override { store_->enqueue(folder); }
    void loadQueue(std::function<void(double ratio)> onProgress) override {
        store_->loadQueue(std::move(onProgress));
    }
    std::vector<std::string> names(Kind kind) const override;
    void share(Kind kind, const std::string& name, const ISceneAssetStore& from) override;
    void remove(Kind kind, const std::string& name) override;
    void purge() override { store_->purge(); }
    Value getObject(const std::string& name) const override { return store_->getObject(name); }

  private:
    AssetStorePtr store_;
};

}  // namespace zu

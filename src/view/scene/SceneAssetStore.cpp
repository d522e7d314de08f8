/*
 * Carries a scene model's asset calls to the display store inside, choosing that store's method by
 * the kind of asset. Sharing reaches into the other store as well, so it works only between two
 * stores of this class.
 */
#include "view/scene/SceneAssetStore.h"

namespace zu {

AssetStorePtr SceneAssetStore::storeOf(const SceneAssetStorePtr& sceneStore) {
    // The cast gives null for a null pointer as well as for another class, so both cases return
    // null.
    auto* adapter = dynamic_cast<SceneAssetStore*>(sceneStore.get());
    return adapter ? adapter->store() : nullptr;
}

std::vector<std::string> SceneAssetStore::names(Kind kind) const {
    switch (kind) {
        case Kind::TextureAtlas:
            return store_->getTextureAtlasNames();
        case Kind::Texture:
            return store_->getTextureNames();
        case Kind::Xml:
            return store_->getXmlNames();
        case Kind::Sound:
            return store_->getSoundNames();
        case Kind::Object:
            return store_->getObjectNames();
    }
    // A kind without a case above has no names.
    return {};
}

void SceneAssetStore::share(Kind kind, const std::string& name, const ISceneAssetStore& from) {
    auto* other = dynamic_cast<const SceneAssetStore*>(&from);
    // Only this class exposes its inner store; from any other, nothing is shared and no error is
    // raised.
    if (!other) return;
    // Read through a const reference: the asset is looked up there and added here under the same
    // name.
    const AssetStore& source = *other->store();
    switch (kind) {
        case Kind::TextureAtlas:
            store_->addTextureAtlas(name, source.getTextureAtlas(name));
            break;
        case Kind::Texture:
            store_->addTexture(name, source.getTexture(name));
            break;
        case Kind::Xml:
            store_->addXml(name, source.getXml(name));
            break;
        case Kind::Sound:
            store_->addSound(name, source.getSound(name));
            break;
        case Kind::Object:
            store_->addObject(name, source.getObject(name));
            break;
    }
}

// Acts on this store alone; no store that the asset was shared with is told.
void SceneAssetStore::remove(Kind kind, const std::string& name) {
    switch (kind) {
        case Kind::TextureAtlas:
            store_->removeTextureAtlas(name);
            break;
        case Kind::Texture:
            store_->removeTexture(name);
            break;
        case Kind::Xml:
            store_->removeXml(name);
            break;
        case Kind::Sound:
            store_->removeSound(name);
            break;
        case Kind::Object:
            store_->removeObject(name);
            break;
    }
}

}  // namespace zu

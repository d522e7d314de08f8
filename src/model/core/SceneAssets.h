#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/core/Value.h"

namespace zu {
class IGamePlayer;
}

namespace zu {

// What a scene model needs of an asset store. The real store lives in the
// display layer; the scene view layer binds this interface to it, so that
// the models stay free of it and tests can hand in a fake.
class ISceneAssetStore {
  public:
    // The kinds a scene shares with the common store, in the order it copies them.
    enum class Kind { TextureAtlas, Texture, Xml, Sound, Object };
    static constexpr Kind KINDS[] = {Kind::TextureAtlas, Kind::Texture, Kind::Xml, Kind::Sound,
                                     Kind::Object};
    // "texture atlas", "texture", "xml", "sound", "object": the word of the log lines.
    static const char* kindName(Kind kind);

    virtual ~ISceneAssetStore() = default;

    virtual void enqueue(const std::string& folder) = 0;
    // Loads the queued folders, reporting the loaded fraction; the last
    // report is 1, at once when nothing is queued.
    virtual void loadQueue(std::function<void(double ratio)> onProgress) = 0;

    virtual std::vector<std::string> names(Kind kind) const = 0;
    // Adds the asset that `from` holds under `name` to this store, by reference.
    virtual void share(Kind kind, const std::string& name, const ISceneAssetStore& from) = 0;
    // Takes the name out of this store without disposing what it named.
    virtual void remove(Kind kind, const std::string& name) = 0;
    // Disposes everything still held.
    virtual void purge() = 0;

    virtual Value getObject(const std::string& name) const = 0;
};

using SceneAssetStorePtr = std::shared_ptr<ISceneAssetStore>;

// What the scene models need of the runtime around them: a fresh store per
// scene, the store of the common assets loaded at start-up, the sound
// manager and the collection hint. Unset parts do nothing (a null store
// factory gives no store, and loading then completes at once).
struct SceneRuntime {
    std::function<SceneAssetStorePtr()> createStore;
    SceneAssetStorePtr commonAssets;
    std::function<void(const std::string& name, const ISceneAssetStore& store)> registerSound;
    std::function<void()> clearSounds;
    std::function<void()> collectGarbage;
    // The player whose seeds and score the game scenes move on.
    std::function<std::shared_ptr<IGamePlayer>()> player;
};

}  // namespace zu

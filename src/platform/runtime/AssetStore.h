#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/core/Object.h"
#include "base/core/Value.h"
#include "platform/display/BitmapFont.h"
#include "platform/render/Texture.h"
#include "platform/render/TextureAtlas.h"
#include "platform/runtime/Sound.h"

namespace pugi {
class xml_document;
}

namespace zu {

using XmlPtr = std::shared_ptr<pugi::xml_document>;

// Loads folders of assets and keeps them by name (the file stem): textures
// (PNG, JPEG), texture atlases (an XML descriptor beside its image), XML
// documents (particle configurations among them), JSON data objects, sounds
// (WAV, Ogg) and bitmap fonts (BMFont XML, registered for text fields).
//
// Folders are relative to the store's root (the application directory). A
// folder that would leave the root is refused with a logged error; a folder
// or file that cannot be read is logged and skipped, and the load still
// reaches the end.
//
// Loading runs over several frames on the main-thread task queue: a few files
// a frame, each frame reporting the fraction done, and exactly one final
// report of 1 (at once, inside loadQueue, when nothing is queued).
//
// Assets are shared: adding one store's texture to another puts the same
// object in both, and removing it from one leaves the other's untouched.
class AssetStore : public Object {
  public:
    using Progress = std::function<void(double ratio)>;

    struct Options {
        int filesPerFrame = 4;     // pictures among them decode in parallel
        bool keepAtlasXml = true;  // atlas descriptors also stay as XML documents
        bool verbose = false;
    };

    static std::shared_ptr<AssetStore> create(Options options);
    static std::shared_ptr<AssetStore> create() { return create(Options{}); }
    explicit AssetStore(Options options);
    std::string className() const override { return "AssetStore"; }

    // The directory that folder paths are relative to, for stores made from now on.
    static void setDefaultRoot(const std::string& dir);
    static const std::string& defaultRoot();
    const std::string& root() const { return root_; }
    void setRoot(const std::string& dir) { root_ = dir; }

    // Whether a folder path from data may be loaded: relative, without "..".
    static bool isSafeFolder(const std::string& folder);

    // Queues a folder (all files below it); false when refused.
    bool enqueue(const std::string& folder);
    size_t numQueuedFolders() const { return queue_.size(); }
    // Starts loading what is queued. A call while a load runs starts its
    // own load once that one has ended. The store may be dropped while it
    // loads; the remaining steps then do nothing.
    void loadQueue(Progress onProgress);
    bool isLoading() const { return loading_; }

    // Lookups give null (a null Value for objects) for unknown names.
    // getTexture searches the loose textures first, then every atlas.
    TexturePtr getTexture(const std::string& name) const;
    std::vector<TexturePtr> getTextures(const std::string& prefix = "") const;
    TextureAtlasPtr getTextureAtlas(const std::string& name) const;
    XmlPtr getXml(const std::string& name) const;
    Value getObject(const std::string& name) const;
    SoundPtr getSound(const std::string& name) const;
    BitmapFontPtr getBitmapFont(const std::string& name) const;

    std::vector<std::string> getTextureNames() const;
    std::vector<std::string> getTextureAtlasNames() const;
    std::vector<std::string> getXmlNames() const;
    std::vector<std::string> getObjectNames() const;
    std::vector<std::string> getSoundNames() const;
    std::vector<std::string> getBitmapFontNames() const;

    // Adds (or replaces) under a name; the object is shared, not copied.
    void addTexture(const std::string& name, TexturePtr texture);
    void addTextureAtlas(const std::string& name, TextureAtlasPtr atlas);
    void addXml(const std::string& name, XmlPtr xml);
    void addObject(const std::string& name, Value object);
    void addSound(const std::string& name, SoundPtr sound);
    void addBitmapFont(const std::string& name, BitmapFontPtr font);

    // Takes the name out of this store only; whoever else holds the object
    // keeps it working.
    void removeTexture(const std::string& name);
    void removeTextureAtlas(const std::string& name);
    void removeXml(const std::string& name);
    void removeObject(const std::string& name);
    void removeSound(const std::string& name);
    void removeBitmapFont(const std::string& name);
    // Empties the store (and the queue); fonts it registered are unregistered.
    void purge();

  private:
    struct Job {
        std::string path;
        std::string stem;
        std::string ext;
    };
    struct PendingFont {
        std::string stem;
        std::string dir;
        std::string xml;
    };
    void collect(const std::string& folder, std::vector<Job>& jobs) const;
    void loadFile(const Job& job);
    void loadXmlFile(const Job& job);
    void step();
    void scheduleStep();
    void finishLoad();
    void log(const std::string& line) const;

    Options options_;
    std::string root_;
    std::vector<std::string> queue_;
    std::vector<Job> jobs_;
    size_t done_ = 0;
    bool loading_ = false;
    Progress onProgress_;
    // Atlas descriptors and fonts wait for the images they name.
    std::vector<std::pair<std::string, XmlPtr>> pendingAtlases_;
    std::vector<PendingFont> pendingFonts_;
    struct Waiting {
        std::vector<std::string> folders;
        Progress onProgress;
    };
    std::vector<Waiting> waiting_;

    std::map<std::string, TexturePtr> textures_;
    std::map<std::string, TextureAtlasPtr> atlases_;
    std::vector<std::string> atlasOrder_;
    std::map<std::string, XmlPtr> xmls_;
    std::map<std::string, Value> objects_;
    std::map<std::string, SoundPtr> sounds_;
    std::map<std::string, BitmapFontPtr> fonts_;
};

using AssetStorePtr = std::shared_ptr<AssetStore>;

}  // namespace zu

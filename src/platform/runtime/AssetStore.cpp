/*
 * Turns queued folders into named assets, a few files per task on the main queue. A load first
 * expands its folders into a flat job list; each step then takes the next slice, decoding pictures
 * on worker threads and storing the results itself. Atlas descriptors and fonts are only parked
 * during the steps, and finishLoad assembles them afterwards, reports 1 and starts a waiting load.
 * Loaded files are keyed by stem, so a later file replaces an earlier one of the same kind and
 * stem.
 */
#include "platform/runtime/AssetStore.h"

#include <SDL_image.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <future>
#include <pugixml.hpp>
#include <sstream>

#include "base/core/Debug.h"
#include "base/core/Storage.h"
#include "base/core/ValueJson.h"
#include "base/time/TaskQueue.h"

namespace zu {

namespace fs = std::filesystem;

namespace {

// A function-local static is built on first use, so a store created during static initialisation
// elsewhere still finds a root.
std::string& defaultRootRef() {
    static std::string root = ".";
    return root;
}

std::string lower(std::string s) {
    // The lambda takes unsigned char because std::tolower is undefined for the negative values a
    // plain char can hold.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

bool readText(const std::string& path, std::string& out) {
    Storage::FileText file = Storage::readFile(path);
    if (!file.ok()) return false;
    out = std::move(file.text);
    return true;
}

bool isImage(const std::string& ext) {
    return ext == ".png" || ext == ".jpg" || ext == ".jpeg";
}

std::string stemOf(const std::string& file) {
    return fs::path(file).stem().string();
}

// Returns a copy of the names in the map's sorted order, so a caller may erase from the map while
// walking the result.
template <class Map>
std::vector<std::string> keysOf(const Map& m) {
    std::vector<std::string> names;
    names.reserve(m.size());
    for (auto& [name, v] : m) names.push_back(name);
    return names;
}

// A missing name gives a value-initialised result, which is null for the pointer maps, and adds no
// entry as operator[] would.
template <class Map>
typename Map::mapped_type find(const Map& m, const std::string& name) {
    auto it = m.find(name);
    return it == m.end() ? typename Map::mapped_type{} : it->second;
}

}  // namespace

std::shared_ptr<AssetStore> AssetStore::create(Options options) {
    return std::make_shared<AssetStore>(options);
}

// The root is copied here, so a later setDefaultRoot does not move a store that already exists.
AssetStore::AssetStore(Options options) : options_(options), root_(defaultRootRef()) {
    // At least one file per step: with zero, done_ would not advance and the load would reschedule
    // itself forever.
    options_.filesPerFrame = std::max(1, options_.filesPerFrame);
}

void AssetStore::setDefaultRoot(const std::string& dir) {
    defaultRootRef() = dir;
}

const std::string& AssetStore::defaultRoot() {
    return defaultRootRef();
}

// Judges the text of the path alone, without touching the disk. Whole components are compared, so
// "ui..old" passes while "ui/../fx" is refused even though it would end up inside the root.
// Backslashes are refused separately because on POSIX they are ordinary characters and do not
// split components.
bool AssetStore::isSafeFolder(const std::string& folder) {
    if (folder.empty() || folder[0] == '/' || folder[0] == '\\') return false;
    fs::path p(folder);
    if (p.is_absolute() || p.has_root_name()) return false;
    for (auto& part : p)
        if (part == "..") return false;
    return folder.find('\\') == std::string::npos;
}

// True means only that the path was accepted. Whether the folder exists is found out by collect,
// when the load starts.
bool AssetStore::enqueue(const std::string& folder) {
    if (!isSafeFolder(folder)) {
        Debug::log("Refusing asset folder outside the assets root: '" + folder + "'");
        return false;
    }
    queue_.push_back(folder);
    return true;
}

void AssetStore::collect(const std::string& folder, std::vector<Job>& jobs) const {
    fs::path dir = fs::path(root_) / folder;
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) {
        Debug::log("Asset folder not found: " + dir.string());
        return;
    }
    std::vector<fs::path> files;
    // The error_code overloads report trouble instead of throwing; when advancing fails, the walk
    // ends and the files found so far are kept.
    for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec)) files.push_back(it->path());
    // Directory order is unspecified. Sorting fixes which file wins when stems clash: of
    // a/hero.png and b/hero.png, the second stays as "hero".
    std::sort(files.begin(), files.end());
    for (auto& f : files)
        jobs.push_back({f.string(), f.stem().string(), lower(f.extension().string())});
}

void AssetStore::loadQueue(Progress onProgress) {
    if (loading_) {
        // A second load waits for the first, so each caller hears its own end.
        waiting_.push_back({std::move(queue_), std::move(onProgress)});
        // A moved-from vector has unspecified contents, so it is emptied explicitly before new
        // folders are queued.
        queue_.clear();
        return;
    }
    onProgress_ = std::move(onProgress);
    jobs_.clear();
    done_ = 0;
    for (auto& folder : queue_) collect(folder, jobs_);
    queue_.clear();
    // Folders that are missing or hold no files also end here, not just an empty queue. The
    // callback then runs before this call returns.
    if (jobs_.empty()) {
        finishLoad();
        return;
    }
    // Must be set before the first step runs, since step returns at once when no load is marked as
    // running.
    loading_ = true;
    scheduleStep();
}

// The store must be owned by a shared_ptr, as create arranges; otherwise the weak pointer is empty
// and the posted task does nothing. The cast brings the base class's pointer back to AssetStore.
void AssetStore::scheduleStep() {
    std::weak_ptr<AssetStore> weak = std::static_pointer_cast<AssetStore>(weak_from_this().lock());
    TaskQueue::main().post([weak] {
        if (auto self = weak.lock()) self->step();
    });
}

void AssetStore::step() {
    // A task posted before purge may still arrive after it; the cleared flag turns it into a
    // no-op.
    if (!loading_) return;
    // With 10 jobs and 4 files per frame the slices are [0,4), [4,8) and [8,10), reporting 0.4,
    // 0.8 and finally 1 from finishLoad.
    size_t first = done_, end = std::min(jobs_.size(), done_ + options_.filesPerFrame);
    // The pictures of one step decode side by side; the textures are made
    // here on the main thread.
    struct Decoded {
        SDL_Surface* surface;
        std::string error;
    };
    // The decoders initialise themselves on first use; do that here, once,
    // rather than racing in the worker threads.
    static const int decoders = IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    (void)decoders;
    // One slot per job of the slice. Slots of files that are not pictures stay invalid, and get
    // must not be called on them.
    std::vector<std::future<Decoded>> decoding(end - first);
    for (size_t i = first; i < end; ++i) {
        if (!isImage(jobs_[i].ext)) continue;
        // The path is captured by copy so that the worker does not touch jobs_. The async policy
        // forces a real thread; the default could defer the decoding until get.
        decoding[i - first] = std::async(std::launch::async, [path = jobs_[i].path] {
            SDL_Surface* surface = IMG_Load(path.c_str());
            // The error text is fetched in the worker because SDL keeps it per thread; the main
            // thread would not see it.
            return Decoded{surface, surface ? "" : IMG_GetError()};
        });
    }
    // Results are taken in job order, whichever decode ends first, so clashing stems resolve the
    // same way each time. The get call blocks until that picture is ready.
    for (size_t i = first; i < end; ++i) {
        const Job& job = jobs_[i];
        if (!isImage(job.ext)) {
            loadFile(job);
            continue;
        }
        Decoded d = decoding[i - first].get();
        auto texture = d.surface ? Texture::fromSurface(d.surface) : nullptr;
        if (!texture) {
            Debug::log("Cannot load texture " + job.path + ": " + d.error);
            continue;
        }
        texture->setName(job.stem);
        // Most of a store's art is not on the screen at any one time: its
        // pixels are decoded again from the file when it is first drawn.
        texture->setSourceFile(job.path);
        // Comes after setSourceFile, so the texture already knows its file when the pixels go.
        texture->releasePixels();
        textures_[job.stem] = texture;
        log("Loaded texture " + job.stem);
    }
    done_ = end;
    // The last slice leaves the reporting to finishLoad, so the final 1 is not reported twice.
    if (done_ >= jobs_.size()) {
        finishLoad();
        return;
    }
    // Keep the callback and the store alive across the call: it may drop the store.
    auto progress = onProgress_;
    auto self = shared_from_this();
    if (progress) progress(static_cast<double>(done_) / static_cast<double>(jobs_.size()));
    // The callback may have called purge, which clears the flag; no further step is posted then.
    if (loading_) scheduleStep();
}

void AssetStore::loadFile(const Job& job) {
    const auto& ext = job.ext;
    if (ext == ".xml" || ext == ".fnt" || ext == ".pex") {
        loadXmlFile(job);
    } else if (ext == ".json") {
        std::string text;
        if (!readText(job.path, text)) {
            Debug::log("Cannot read " + job.path);
            return;
        }
        // An exception leaving this function would also leave step before it schedules the next
        // one, and the load would stay unfinished. On a parse failure an older object of the same
        // stem remains, as the assignment is not reached.
        try {
            objects_[job.stem] = parseJson(text);
            log("Loaded object " + job.stem);
        } catch (const std::exception& e) {
            Debug::log("Bad JSON in " + job.path + ": " + e.what());
        }
    } else if (ext == ".wav" || ext == ".ogg" || ext == ".mp3") {
        if (auto s = Sound::fromFile(job.path)) {
            sounds_[job.stem] = s;
            log("Loaded sound " + job.stem);
        }
    } else {
        log("Skipping " + job.path);
    }
}

// The root element decides what the document is, not the extension: "font" and "TextureAtlas" are
// parked for finishLoad, while other documents are stored right away.
void AssetStore::loadXmlFile(const Job& job) {
    std::string text;
    auto doc = std::make_shared<pugi::xml_document>();
    if (!readText(job.path, text) || !doc->load_string(text.c_str())) {
        Debug::log("Cannot parse XML " + job.path);
        return;
    }
    std::string rootName = doc->document_element().name();
    if (rootName == "font") {
        // Keeps the text because BitmapFont::fromXml takes text, and the directory because page
        // files are named relative to the font's own file. Fonts do not enter xmls_.
        pendingFonts_.push_back({job.stem, fs::path(job.path).parent_path().string(), text});
        return;
    }
    if (rootName == "TextureAtlas") {
        pendingAtlases_.emplace_back(job.path, doc);
        // When descriptors are kept, control falls through and the same document is both parked
        // and stored.
        if (!options_.keepAtlasXml) return;
    }
    xmls_[job.stem] = doc;
    log("Loaded XML " + job.stem);
}

void AssetStore::finishLoad() {
    // Atlases and fonts are put together once every image of the load is in.
    for (auto& [path, doc] : pendingAtlases_) {
        std::string imagePath = doc->document_element().attribute("imagePath").as_string();
        std::string stem = stemOf(path), imageStem = stemOf(imagePath);
        // The image is looked up by stem among the loaded textures first, then read from beside
        // the descriptor. For ui/hud.xml naming "hud_a.png", that is "hud_a", then ui/hud_a.png.
        TexturePtr texture = find(textures_, imageStem);
        if (!texture)
            texture = Texture::fromFile((fs::path(path).parent_path() / imagePath).string());
        std::string text;
        readText(path, text);
        auto atlas = texture ? TextureAtlas::fromXml(texture, text) : nullptr;
        if (!atlas) {
            Debug::log("Cannot build texture atlas " + path);
            continue;
        }
        atlas->setName(stem);
        addTextureAtlas(stem, atlas);
        // The image lives on as the atlas, not as a loose texture.
        textures_.erase(imageStem);
        log("Loaded texture atlas " + stem);
    }
    pendingAtlases_.clear();
    for (auto& f : pendingFonts_) {
        pugi::xml_document doc;
        doc.load_string(f.xml.c_str());
        std::vector<TexturePtr> pages;
        for (auto page : doc.document_element().child("pages").children("page")) {
            // Pages are placed by id, not by order of appearance: if id 1 comes first, the list
            // grows to two entries and slot 0 stays null until its own element is read.
            size_t id = page.attribute("id").as_uint();
            std::string file = page.attribute("file").as_string();
            TexturePtr t = find(textures_, stemOf(file));
            if (!t) t = Texture::fromFile((fs::path(f.dir) / file).string());
            if (pages.size() <= id) pages.resize(id + 1);
            pages[id] = t;
        }
        auto font = BitmapFont::fromXml(f.xml, pages);
        if (!font) {
            Debug::log("Cannot build bitmap font " + f.stem);
            continue;
        }
        addBitmapFont(f.stem, font);
        log("Loaded bitmap font " + f.stem);
    }
    pendingFonts_.clear();
    jobs_.clear();
    done_ = 0;
    // The load's state is reset before the callback runs, so a loadQueue call made inside it
    // starts a new load instead of waiting for this one.
    loading_ = false;
    // Moved to a local because that nested loadQueue would assign onProgress_ while the old
    // function is still running.
    auto progress = std::move(onProgress_);
    onProgress_ = nullptr;
    auto self = weak_from_this().lock();  // the callback may drop the store
    if (progress) progress(1.0);
    // If the callback began a load of its own, the waiting ones stay put until that load reaches
    // this point.
    if (waiting_.empty() || loading_) return;
    auto next = std::move(waiting_.front());
    // Removed before loadQueue is called, because that call comes straight back into finishLoad
    // when the folders yield no files, and would otherwise take the same entry again.
    waiting_.erase(waiting_.begin());
    queue_.insert(queue_.end(), next.folders.begin(), next.folders.end());
    loadQueue(std::move(next.onProgress));
}

void AssetStore::log(const std::string& line) const {
    if (options_.verbose) Debug::log(line);
}

TexturePtr AssetStore::getTexture(const std::string& name) const {
    if (auto t = find(textures_, name)) return t;
    // Atlases are asked in the order they were added, and the first match wins. at() relies on
    // atlasOrder_ and atlases_ holding the same names, so both must change together.
    for (auto& atlasName : atlasOrder_)
        if (auto t = atlases_.at(atlasName)->getTexture(name)) return t;
    return nullptr;
}

// An empty prefix matches everything. A name held both loose and in an atlas is returned once for
// each.
std::vector<TexturePtr> AssetStore::getTextures(const std::string& prefix) const {
    std::vector<TexturePtr> out;
    for (auto& [name, t] : textures_)
        if (name.rfind(prefix, 0) == 0) out.push_back(t);
    for (auto& atlasName : atlasOrder_)
        for (auto& t : atlases_.at(atlasName)->getTextures(prefix)) out.push_back(t);
    return out;
}

TextureAtlasPtr AssetStore::getTextureAtlas(const std::string& name) const {
    return find(atlases_, name);
}
XmlPtr AssetStore::getXml(const std::string& name) const {
    return find(xmls_, name);
}
Value AssetStore::getObject(const std::string& name) const {
    return find(objects_, name);
}
SoundPtr AssetStore::getSound(const std::string& name) const {
    return find(sounds_, name);
}
BitmapFontPtr AssetStore::getBitmapFont(const std::string& name) const {
    return find(fonts_, name);
}

std::vector<std::string> AssetStore::getTextureNames() const {
    return keysOf(textures_);
}
std::vector<std::string> AssetStore::getTextureAtlasNames() const {
    // In order of adding, unlike the other name lists, which come out sorted.
    return atlasOrder_;
}
std::vector<std::string> AssetStore::getXmlNames() const {
    return keysOf(xmls_);
}
std::vector<std::string> AssetStore::getObjectNames() const {
    return keysOf(objects_);
}
std::vector<std::string> AssetStore::getSoundNames() const {
    return keysOf(sounds_);
}
std::vector<std::string> AssetStore::getBitmapFontNames() const {
    return keysOf(fonts_);
}

void AssetStore::addTexture(const std::string& name, TexturePtr texture) {
    if (texture) textures_[name] = std::move(texture);
}

void AssetStore::addTextureAtlas(const std::string& name, TextureAtlasPtr atlas) {
    if (!atlas) return;
    // Replacing an atlas keeps its old place in the search order and avoids a duplicate name in
    // the list.
    if (!atlases_.count(name)) atlasOrder_.push_back(name);
    atlases_[name] = std::move(atlas);
}

void AssetStore::addXml(const std::string& name, XmlPtr xml) {
    if (xml) xmls_[name] = std::move(xml);
}

void AssetStore::addObject(const std::string& name, Value object) {
    objects_[name] = std::move(object);
}

void AssetStore::addSound(const std::string& name, SoundPtr sound) {
    if (sound) sounds_[name] = std::move(sound);
}

void AssetStore::addBitmapFont(const std::string& name, BitmapFontPtr font) {
    if (!font) return;
    fonts_[name] = font;
    BitmapFont::registerFont(name, font);
}

void AssetStore::removeTexture(const std::string& name) {
    textures_.erase(name);
}

void AssetStore::removeTextureAtlas(const std::string& name) {
    if (!atlases_.erase(name)) return;
    atlasOrder_.erase(std::remove(atlasOrder_.begin(), atlasOrder_.end(), name), atlasOrder_.end());
}

void AssetStore::removeXml(const std::string& name) {
    xmls_.erase(name);
}
void AssetStore::removeObject(const std::string& name) {
    objects_.erase(name);
}
void AssetStore::removeSound(const std::string& name) {
    sounds_.erase(name);
}

void AssetStore::removeBitmapFont(const std::string& name) {
    auto it = fonts_.find(name);
    if (it == fonts_.end()) return;
    // Another store may have registered its own font under the name since.
    if (BitmapFont::get(name) == it->second) BitmapFont::unregisterFont(name);
    fonts_.erase(it);
}

void AssetStore::purge() {
    // Fonts go through removeBitmapFont so that they also leave the shared registry. The loop
    // walks a copy of the names, since each call erases from fonts_.
    for (auto& name : keysOf(fonts_)) removeBitmapFont(name);
    textures_.clear();
    atlases_.clear();
    atlasOrder_.clear();
    xmls_.clear();
    objects_.clear();
    sounds_.clear();
    queue_.clear();
    jobs_.clear();
    pendingAtlases_.clear();
    pendingFonts_.clear();
    // Waiting loads are dropped together with their callbacks, which get no final report.
    waiting_.clear();
    done_ = 0;
    loading_ = false;
    onProgress_ = nullptr;
}

}  // namespace zu

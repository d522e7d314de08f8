/*
 * Reads and writes zipped animation bundles and plays their timelines as sprites. Loading resolves
 * the path, then reads the manifest, the atlas with its image, and each listed timeline; the first
 * failure abandons the whole bundle. Clips share the bundle's parsed timeline and atlas through
 * shared pointers, so they outlive its disposal. A playing clip is driven by a clock through a
 * weak ticket: elapsed time becomes whole frame steps, and each new frame rearranges a set of
 * images that is reused by part name.
 */
#include "platform/runtime/AnimationBundle.h"

#include <SDL.h>
#include <SDL_image.h>
#include <zip.h>

#include <filesystem>

#include "base/core/Debug.h"
#include "base/core/ValueJson.h"
#include "base/time/TaskQueue.h"
#include "base/time/Tweener.h"
#include "platform/runtime/AssetStore.h"

namespace zu {

namespace fs = std::filesystem;

namespace {

constexpr const char* MANIFEST = "manifest.json";
constexpr const char* ATLAS_XML = "atlas.xml";
constexpr const char* ATLAS_PNG = "atlas.png";
constexpr const char* TIMELINE_DIR = "timelines/";
// Far above any bundle's file; the size a damaged zip claims is not taken up
// front beyond it.
constexpr zip_uint64_t MAX_ENTRY_BYTES = 64u << 20;
// A clip steps frame by frame through its clock's time: a rate of zero or
// below, or far beyond any screen's, would stall it or spin it for ever.
constexpr double MAX_FPS = 1000;

// The zip behind a bundle path, or "" when there is none.
std::string resolve(const std::string& path) {
    fs::path p(path);
    // Relative paths start at the asset store's root, not at the process's working directory.
    if (p.is_relative()) p = fs::path(AssetStore::defaultRoot()) / p;
    std::error_code ec;
    if (fs::is_regular_file(p, ec)) return p.string();
    fs::path zipped = p;
    // The suffix is appended, not swapped in: intro.v2 becomes intro.v2.zip.
    zipped += ".zip";
    if (fs::is_regular_file(zipped, ec)) return zipped.string();
    if (fs::is_directory(p, ec)) {
        // With several zips in the folder, the first one the directory listing yields is taken,
        // and that order is unspecified.
        for (auto& entry : fs::directory_iterator(p, ec))
            if (entry.path().extension() == ".zip") return entry.path().string();
    }
    return "";
}

// Owns a read-only libzip handle for the length of a load. Check ok() before read(), which passes
// the handle on without testing it.
class Zip {
  public:
    explicit Zip(const std::string& path) {
        int err = 0;
        zip_ = zip_open(path.c_str(), ZIP_RDONLY, &err);
    }
    ~Zip() {
        // Nothing was changed, so the archive is discarded rather than closed, which would be the
        // writing path.
        if (zip_) zip_discard(zip_);
    }
    bool ok() const { return zip_ != nullptr; }
    bool read(const std::string& name, std::string& out) {
        zip_stat_t st;
        if (zip_stat(zip_, name.c_str(), 0, &st) != 0) return false;
        // The size comes from the archive's own directory, so it is checked before it decides how
        // much memory the resize below takes. An entry of exactly 64 MiB still passes.
        if (!(st.valid & ZIP_STAT_SIZE) || st.size > MAX_ENTRY_BYTES) {
            Debug::log("Animation bundle entry " + name + " is too large");
            return false;
        }
        zip_file_t* f = zip_fopen(zip_, name.c_str(), 0);
        if (!f) return false;
        out.resize(st.size);
        zip_int64_t n = out.empty() ? 0 : zip_fread(f, out.data(), st.size);
        zip_fclose(f);
        // A short read or an error (-1) differs from the stated size and counts as failure; an
        // empty entry gives 0 == 0 and succeeds.
        return n == static_cast<zip_int64_t>(st.size);
    }

  private:
    zip_t* zip_ = nullptr;
};

// A value of another type, such as the string "5", is treated like a missing one and gives the
// fallback.
double field(const Value& record, const char* key, double fallback) {
    const Value& v = record[key];
    return v.isNumber() ? v.asNumber() : fallback;
}

// Turns one timeline record into frames of parts. Null means the frames list is missing or a part
// lacks its part or texture string; the caller then rejects the bundle. The name comes from the
// manifest, not from the record's own name field.
std::shared_ptr<AnimationBundle::Timeline> parseTimeline(const std::string& name, const Value& v) {
    auto t = std::make_shared<AnimationBundle::Timeline>();
    t->name = name;
    t->fps = field(v, "fps", t->fps);
    // Written as a negated range so that NaN, which fails every comparison, is caught as well.
    if (!(t->fps > 0 && t->fps <= MAX_FPS)) {
        Debug::log("Animation timeline " + name + ": fps " + numberToString(t->fps) +
                   " out of range, " + numberToString(AnimationBundle::Timeline().fps) + " taken");
        t->fps = AnimationBundle::Timeline().fps;
    }
    const Value& frames = v["frames"];
    if (!frames.isList()) return nullptr;
    for (auto& frame : *frames.asList()) {
        std::vector<AnimationBundle::Part> parts;
        const Value& list = frame["parts"];
        // A frame without a parts list is still stored, as an empty one, so later frames keep
        // their numbers and timing.
        if (list.isList()) {
            for (auto& p : *list.asList()) {
                AnimationBundle::Part part;
                if (!p["part"].isString() || !p["texture"].isString()) return nullptr;
                part.part = p["part"].asString();
                part.texture = p["texture"].asString();
                part.x = field(p, "x", 0);
                part.y = field(p, "y", 0);
                part.pivotX = field(p, "pivotX", 0);
                part.pivotY = field(p, "pivotY", 0);
                // Scale and alpha fall back to 1, since 0 would make a part that omits them
                // invisible.
                part.scaleX = field(p, "scaleX", 1);
                part.scaleY = field(p, "scaleY", 1);
                part.rotation = field(p, "rotation", 0);
                part.alpha = field(p, "alpha", 1);
                parts.push_back(std::move(part));
            }
        }
        t->frames.push_back(std::move(parts));
    }
    return t;
}

// A clock's hold on a clip: weak, and cancelled when the clip stops.
class ClipTicket : public Animatable {
  public:
    explicit ClipTicket(std::weak_ptr<AnimationClip> clip) : clip_(std::move(clip)) {}
    void advanceTime(double seconds) override {
        // The lock keeps the clip alive for the whole step, even if its completion callback drops
        // the last outside reference.
        if (auto c = clip_.lock()) c->advanceTime(seconds);
    }
    // Reports completion both after stop() and once the clip is gone, so a forgotten clip does not
    // leave a live ticket behind.
    bool isComplete() const override { return cancelled || clip_.expired(); }
    bool cancelled = false;

  private:
    std::weak_ptr<AnimationClip> clip_;
};

}  // namespace

// Every failure goes through fail, which fills *error when given, logs the reason and returns
// null. The bundle is returned only once all its timelines have parsed, so callers do not see a
// partial one.
std::shared_ptr<AnimationBundle> AnimationBundle::loadNow(const std::string& path,
                                                          std::string* error) {
    auto fail = [&](const std::string& why) -> std::shared_ptr<AnimationBundle> {
        if (error) *error = why;
        Debug::log(why);
        return nullptr;
    };
    std::string file = resolve(path);
    if (file.empty()) return fail("Animation bundle not found: " + path);
    Zip zip(file);
    if (!zip.ok()) return fail("Animation bundle is not a zip file: " + file);
    std::string manifestText, xml, png;
    if (!zip.read(MANIFEST, manifestText)) return fail("Animation bundle has no manifest: " + file);
    Value manifest;
    try {
        manifest = parseJson(manifestText);
    } catch (const std::exception& e) {
        return fail("Animation bundle manifest is broken (" + std::string(e.what()) + "): " + file);
    }
    std::string atlasName = manifest["atlas"].isString() ? manifest["atlas"].asString() : ATLAS_XML;
    if (!zip.read(atlasName, xml)) return fail("Animation bundle has no atlas: " + file);
    // The image entry is found from the atlas entry's name, not from the XML's imagePath:
    // art/main.xml needs art/main.png beside it in the zip.
    std::string imageName = fs::path(atlasName).replace_extension(".png").string();
    if (!zip.read(imageName, png)) return fail("Animation bundle has no atlas image: " + file);
    // SDL reads straight from png without copying it, so the string must live until decoding ends.
    // The final 1 makes IMG_Load_RW close the stream. The cast to int fits because read() caps the
    // entry size.
    SDL_Surface* surface =
        IMG_Load_RW(SDL_RWFromConstMem(png.data(), static_cast<int>(png.size())), 1);
    auto texture = surface ? Texture::fromSurface(surface) : nullptr;
    auto atlas = texture ? TextureAtlas::fromXml(texture, xml) : nullptr;
    if (!atlas) return fail("Animation bundle atlas is broken: " + file);

    auto bundle = std::make_shared<AnimationBundle>();
    bundle->atlas_ = atlas;
    const Value& names = manifest["timelines"];
    if (!names.isList() || names.size() == 0)
        return fail("Animation bundle lists no timelines: " + file);
    for (auto& n : *names.asList()) {
        if (!n.isString()) return fail("Animation bundle manifest is broken: " + file);
        std::string text;
        if (!zip.read(TIMELINE_DIR + n.asString() + ".json", text))
            return fail("Animation bundle misses timeline " + n.asString() + ": " + file);
        std::shared_ptr<Timeline> t;
        try {
            // A parse error is swallowed here and leaves t null, so it meets the same failure
            // below as a record of the wrong shape.
            t = parseTimeline(n.asString(), parseJson(text));
        } catch (const std::exception&) {
        }
        if (!t) return fail("Animation bundle timeline " + n.asString() + " is broken: " + file);
        bundle->timelines_[t->name] = t;
    }
    return bundle;
}

void AnimationBundle::load(const std::string& path, Loaded done) {
    // The path and callback are moved or copied into the task, so the caller's own may be gone
    // when it runs. Even a missing file is reported from the queue, not from inside this call.
    TaskQueue::main().post([path, done = std::move(done)] {
        std::string error;
        auto bundle = loadNow(path, &error);
        if (done) done(bundle, bundle ? std::string() : error);
    });
}

bool AnimationBundle::write(const std::string& zipPath, const Contents& contents) {
    int err = 0;
    zip_t* z = zip_open(zipPath.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    if (!z) {
        Debug::log("Cannot write animation bundle " + zipPath);
        return false;
    }
    // libzip reads the buffers when the archive closes; they live until then.
    std::vector<std::pair<std::string, std::string>> files;
    auto names = list();
    for (auto& [name, timeline] : contents.timelines) {
        names->push_back(name);
        files.emplace_back(TIMELINE_DIR + name + ".json", stringifyJson(timeline));
    }
    auto manifest = rec({{"format", 1}, {"atlas", ATLAS_XML}, {"timelines", names}});
    files.emplace_back(MANIFEST, stringifyJson(manifest, 2));
    files.emplace_back(ATLAS_XML, contents.atlasXml);
    files.emplace_back(ATLAS_PNG, contents.atlasPng);
    bool ok = true;
    // Pointers into files are taken only after the vector is complete; growing it later could move
    // short strings and leave libzip with dangling buffers. The last argument 0 tells libzip not
    // to free them.
    for (auto& [name, data] : files) {
        zip_source_t* src = zip_source_buffer(z, data.data(), data.size(), 0);
        if (!src || zip_file_add(z, name.c_str(), src, ZIP_FL_OVERWRITE) < 0) {
            // A successful zip_file_add takes over the source; after a failed one it is still ours
            // to free.
            if (src) zip_source_free(src);
            ok = false;
        }
    }
    // The archive is actually written here, so this is where disk errors show up. A failed close
    // leaves the handle open, hence the discard.
    if (zip_close(z) != 0) {
        zip_discard(z);
        ok = false;
    }
    if (!ok) Debug::log("Cannot write animation bundle " + zipPath);
    return ok;
}

std::vector<std::string> AnimationBundle::timelineNames() const {
    std::vector<std::string> names;
    for (auto& [name, t] : timelines_) names.push_back(name);
    return names;
}

AnimationClipPtr AnimationBundle::createClip(const std::string& timeline) const {
    auto it = timelines_.find(timeline);
    if (it == timelines_.end()) return nullptr;
    auto clip = std::make_shared<AnimationClip>(it->second, atlas_);
    // A new clip has frame_ at -1 and no images; this fills in the first frame before the caller
    // gets it.
    clip->gotoFrame(0);
    return clip;
}

void AnimationBundle::dispose() {
    disposed_ = true;
    timelines_.clear();
    atlas_.reset();
}

// The timeline must not be null. fps_ reads the member because the parameter has been moved from
// by then; that relies on timeline_ being declared before fps_.
AnimationClip::AnimationClip(std::shared_ptr<const AnimationBundle::Timeline> timeline,
                             TextureAtlasPtr atlas)
    : timeline_(std::move(timeline)), atlas_(std::move(atlas)), fps_(timeline_->fps) {
    setName(timeline_->name);
}

void AnimationClip::play(Juggler* clock) {
    // A second call while playing is ignored, even with another clock; call stop() first to change
    // clocks.
    if (playing_) return;
    playing_ = true;
    // shared_from_this needs the clip to be owned by a shared_ptr already, as createClip arranges.
    auto ticket =
        std::make_shared<ClipTicket>(std::static_pointer_cast<AnimationClip>(shared_from_this()));
    ticket_ = ticket;
    (clock ? *clock : Tweener::ticker()).add(ticket);
}

void AnimationClip::stop() {
    playing_ = false;
    // The clock may still hold the ticket, so it is marked instead of removed. Each play() makes a
    // fresh ticket, so the mark never needs undoing. Stopping twice is harmless, as ticket_ is
    // null by then.
    if (auto t = std::static_pointer_cast<ClipTicket>(ticket_)) t->cancelled = true;
    ticket_.reset();
}

void AnimationClip::gotoFrame(int frame) {
    time_ = 0;
    // Out-of-range frames go to the nearest end: with 12 frames, 20 shows 11. The inner max keeps
    // the upper bound from being -1 for an empty timeline, which std::clamp does not allow; show()
    // then ignores frame 0.
    show(std::clamp(frame, 0, std::max(0, numFrames() - 1)));
}

void AnimationClip::advanceTime(double seconds) {
    if (!playing_ || numFrames() == 0) return;
    time_ += seconds;
    double frameTime = 1.0 / fps_;
    int next = frame_;
    // Leftover time is carried over so the rate holds on uneven ticks. At 40 fps a frame lasts
    // 0.025 s: a tick of 0.06 s steps two frames and keeps about 0.01 s.
    while (time_ >= frameTime) {
        time_ -= frameTime;
        ++next;
    }
    if (next == frame_) return;
    if (next >= numFrames()) {
        if (!loop_) {
            show(numFrames() - 1);
            // Stopping before the callback lets the callback call play() again; while playing_ was
            // still true that would do nothing.
            stop();
            if (onComplete_) onComplete_();
            return;
        }
        // The remainder keeps the overshoot: with 10 frames, a step to 11 lands on frame 1.
        next %= numFrames();
    }
    show(next);
}

void AnimationClip::show(int frame) {
    // Showing the current frame again is a no-op, so the images are touched only when the frame
    // changes.
    if (frame < 0 || frame >= numFrames() || frame == frame_) return;
    frame_ = frame;
    // Everything is hidden first and the frame's own parts are shown again below, so a part absent
    // from this frame stays hidden but keeps its image for later.
    for (auto& [name, image] : parts_) image->setVisible(false);
    int index = 0;
    for (auto& p : timeline_->frames[static_cast<size_t>(frame)]) {
        auto texture = atlas_ ? atlas_->getTexture(p.texture) : nullptr;
        // A part whose picture is not in the atlas is skipped before index advances, leaving no
        // gap in the child order.
        if (!texture) continue;
        auto& image = parts_[p.part];
        if (!image) {
            image = Image::create(texture);
            image->setName(p.part);
        } else if (image->texture() != texture) {
            image->setTexture(texture);
            // The image keeps its old size when its texture changes, so it is refitted before the
            // part's scale is applied.
            image->readjustSize();
        }
        image->setPivotX(p.pivotX);
        image->setPivotY(p.pivotY);
        image->setPosition(p.x, p.y);
        image->setScaleX(p.scaleX);
        image->setScaleY(p.scaleY);
        image->setRotation(p.rotation);
        image->setAlpha(p.alpha);
        image->setVisible(true);
        // Children follow the frame's drawing order. A part named twice in
        // one frame is already placed: it moves within the children, whose
        // last place is then one lower.
        const int end = image->parent() == this ? numChildren() - 1 : numChildren();
        // For a frame naming hand twice in a new clip, the first goes to place 0; the second has
        // index 1 but end 0, so it stays at 0 with the later values.
        addChildAt(image, std::min(index++, end));
    }
}

void AnimationClip::dispose() {
    // Cancels the ticket first, so the clock has no live hold on a clip whose sprite is being torn
    // down.
    stop();
    Sprite::dispose();
}

}  // namespace zu

#include "platform/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <map>

#include "base/core/Debug.h"

namespace zu {

namespace {

SDL_Surface* toRgba(SDL_Surface* s) {
    if (!s) return nullptr;
    if (s->format->format == SDL_PIXELFORMAT_RGBA32) return s;
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    return c;
}

// Renderers in use, each with a serial, so a renderer destroyed and another
// made at the same address are told apart.
std::map<SDL_Renderer*, uint64_t>& liveRenderers() {
    // Never destroyed: textures held by other statics die after it would.
    static auto* live = new std::map<SDL_Renderer*, uint64_t>();
    return *live;
}
uint64_t nextSerial = 1;

}  // namespace

void Texture::rendererStarted(SDL_Renderer* renderer) {
    if (renderer) liveRenderers()[renderer] = nextSerial++;
}

void Texture::rendererEnding(SDL_Renderer* renderer) {
    liveRenderers().erase(renderer);
}

Texture::~Texture() {
    // A GPU copy whose renderer has gone was freed with it.
    if (gpu_) {
        auto it = liveRenderers().find(gpuOwner_);
        if (it != liveRenderers().end() && it->second == gpuSerial_) SDL_DestroyTexture(gpu_);
    }
    if (surface_) SDL_FreeSurface(surface_);
}

namespace {
bool& dropAfterUpload() {
    static bool drop = true;
    return drop;
}
}  // namespace

void Texture::setDropPixelsAfterUpload(bool drop) {
    dropAfterUpload() = drop;
}

TexturePtr Texture::fromFile(const std::string& path) {
    SDL_Surface* s = IMG_Load(path.c_str());
    if (!s) {
        Debug::log("Texture: cannot load " + path + ": " + IMG_GetError());
        return nullptr;
    }
    TexturePtr t = fromSurface(s);
    if (t) t->setSourceFile(path);
    return t;
}

void Texture::setSourceFile(std::string path) {
    if (root_) return;
    sourceFile_ = std::move(path);
}

void Texture::releasePixels() {
    if (root_) return root_->releasePixels();
    if (!surface_ || sourceFile_.empty() || !dropAfterUpload()) return;
    SDL_FreeSurface(surface_);
    surface_ = nullptr;
}

bool Texture::reloadPixels() {
    if (surface_) return true;
    if (sourceFile_.empty()) return false;
    SDL_Surface* s = toRgba(IMG_Load(sourceFile_.c_str()));
    if (!s || s->w != int(region_.width) || s->h != int(region_.height)) {
        // The file changed under us: draw nothing rather than misplaced frames.
        Debug::log("Texture: cannot read " + sourceFile_ + " again");
        if (s) SDL_FreeSurface(s);
        sourceFile_.clear();
        return false;
    }
    surface_ = s;
    return true;
}

TexturePtr Texture::fromSurface(SDL_Surface* surface) {
    SDL_Surface* s = toRgba(surface);
    if (!s) return nullptr;
    TexturePtr t(new Texture());
    t->surface_ = s;
    t->region_ = {0, 0, double(s->w), double(s->h)};
    t->setupUv();
    return t;
}

TexturePtr Texture::fromColor(int width, int height, uint32_t argb) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    SDL_FillRect(s, nullptr,
                 SDL_MapRGBA(s->format, (argb >> 16) & 255, (argb >> 8) & 255, argb & 255,
                             (argb >> 24) & 255));
    return fromSurface(s);
}

TexturePtr Texture::fromTexture(TexturePtr parent, Rectangle region, Rectangle frame,
                                bool rotated) {
    if (!parent) return nullptr;
    TexturePtr t(new Texture());
    // Regions of regions resolve to the root, so drawing needs one lookup.
    Texture* p = parent.get();
    Rectangle r = region;
    if (p->root_) {
        r.x += p->region_.x;
        r.y += p->region_.y;
    }
    t->root_ = p->root_ ? p->root_ : parent;
    t->region_ = r;
    t->rotated_ = rotated;
    if (frame.width > 0 && frame.height > 0) {
        t->frame_ = frame;
        t->hasFrame_ = true;
    }
    t->setupUv();
    return t;
}

double Texture::width() const {
    return hasFrame_ ? frame_.width : nativeWidth();
}
double Texture::height() const {
    return hasFrame_ ? frame_.height : nativeHeight();
}

void Texture::setupUv() {
    const Texture* r = root();
    double rw = r->region_.width > 0 ? r->region_.width : 1;
    double rh = r->region_.height > 0 ? r->region_.height : 1;
    // Local (u, v) over the stored pixels, then into the region of the root.
    Matrix m;
    if (rotated_) {
        // Stored turned a quarter clockwise: local top-left is the region's top-right.
        m = Matrix{0, 1, -1, 0, 1, 0};
    }
    Matrix scale{region_.width / rw, 0, 0, region_.height / rh, region_.x / rw, region_.y / rh};
    uvMatrix_ = m.then(scale);
}

SDL_Surface* Texture::surface() const {
    Texture* r = const_cast<Texture*>(root());
    r->reloadPixels();
    return r->surface_;
}

SDL_Surface* Texture::copyPixels() const {
    SDL_Surface* src = surface();
    if (!src) return nullptr;
    int w = int(nativeWidth()), h = int(nativeHeight());
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!out) return nullptr;
    const auto* in = static_cast<const uint8_t*>(src->pixels);
    auto* o = static_cast<uint8_t*>(out->pixels);
    int rx = int(region_.x), ry = int(region_.y);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // For a rotated frame, local (x, y) sits at region (rw - 1 - y, x).
            int sx = rotated_ ? rx + int(region_.width) - 1 - y : rx + x;
            int sy = rotated_ ? ry + x : ry + y;
            if (sx < 0 || sy < 0 || sx >= src->w || sy >= src->h) continue;
            std::memcpy(o + y * out->pitch + x * 4, in + sy * src->pitch + sx * 4, 4);
        }
    return out;
}

SDL_Texture* Texture::sdlTexture(SDL_Renderer* renderer) {
    if (root_) return root_->sdlTexture(renderer);
    if (!renderer || (!surface_ && sourceFile_.empty())) return nullptr;
    auto& live = liveRenderers();
    auto owner = live.find(gpuOwner_);
    bool ownerAlive = owner != live.end() && owner->second == gpuSerial_;
    if (gpu_ && (!ownerAlive || gpuOwner_ != renderer)) {
        if (ownerAlive) SDL_DestroyTexture(gpu_);
        gpu_ = nullptr;
    }
    if (!gpu_) {
        if (!reloadPixels()) return nullptr;
        if (!live.count(renderer)) rendererStarted(renderer);
        gpu_ = SDL_CreateTextureFromSurface(renderer, surface_);
        gpuOwner_ = renderer;
        gpuSerial_ = live[renderer];
        gpuStale_ = false;
        if (!gpu_) Debug::log(std::string("Texture: upload failed: ") + SDL_GetError());
    } else if (gpuStale_) {
        if (!reloadPixels()) return gpu_;
        SDL_UpdateTexture(gpu_, nullptr, surface_->pixels, surface_->pitch);
        gpuStale_ = false;
    }
    // The renderer has its own copy now; a file's pixels can be read again.
    if (gpu_) releasePixels();
    return gpu_;
}

void Texture::pixelsChanged() {
    if (root_) {
        root_->pixelsChanged();
        return;
    }
    gpuStale_ = true;
    // These pixels are no longer the file's: keep them.
    sourceFile_.clear();
}

}  // namespace zu

/*
 * Collects triangles into one batch and sends it to SDL when the texture, blend mode or clip
 * rectangle changes. drawObject stacks an object's matrix, alpha and blend onto state_,
 * drawContent adds its clip, and drawTriangles places vertices by that state as they are queued,
 * so state_ may change between draws without a flush. A frame starts with beginFrame and needs
 * finish at the end to send the last batch. Clips are named by their index in clips_.
 * renderToSurface nests a separate drawing inside a frame and then puts the outer state back.
 */
#include "platform/render/Painter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <string>

#include "base/core/Debug.h"
#include "platform/render/FragmentFilter.h"
#include "platform/render/Texture.h"

namespace zu {

namespace {

Painter* currentPainter = nullptr;

// Rounds to nearest and limits to a byte: 101 * 0.5 gives 51, 200 * 1.5 gives 255.
uint8_t scaleChannel(uint8_t c, double m) {
    double v = c * m + 0.5;
    return static_cast<uint8_t>(v <= 0 ? 0 : v >= 255 ? 255 : v);
}

bool sameRect(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

// Position, texture coordinate and colour all move by the same t, so a cut triangle looks the same
// as the whole one: a channel going from 0 to 200 is 50 at t = 0.25.
SDL_Vertex lerp(const SDL_Vertex& a, const SDL_Vertex& b, float t) {
    auto mix = [t](float x, float y) { return x + (y - x) * t; };
    auto mixc = [t](uint8_t x, uint8_t y) {
        return static_cast<uint8_t>(std::lround(x + (float(y) - float(x)) * t));
    };
    SDL_Vertex o;
    o.position = {mix(a.position.x, b.position.x), mix(a.position.y, b.position.y)};
    o.tex_coord = {mix(a.tex_coord.x, b.tex_coord.x), mix(a.tex_coord.y, b.tex_coord.y)};
    o.color = {mixc(a.color.r, b.color.r), mixc(a.color.g, b.color.g), mixc(a.color.b, b.color.b),
               mixc(a.color.a, b.color.a)};
    return o;
}

}  // namespace

Painter::Painter(SDL_Renderer* renderer) : renderer_(renderer) {
    Texture::rendererStarted(renderer_);
    vertices_.reserve(4096);
    indices_.reserve(6144);
    // "Screen" needs a custom blend mode; where the renderer refuses it,
    // additive is the nearest look.
    SDL_BlendMode screen = SDL_ComposeCustomBlendMode(
        SDL_BLENDFACTOR_SRC_ALPHA, SDL_BLENDFACTOR_ONE_MINUS_SRC_COLOR, SDL_BLENDOPERATION_ADD,
        SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
    // Whether the mode works is found out by asking, on a one-pixel texture and on the draw state,
    // because flush uses the one for textured and the other for plain batches.
    if (renderer_) {
        SDL_Texture* probe =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 1, 1);
        if (probe) {
            screenSupported_ = SDL_SetTextureBlendMode(probe, screen) == 0 &&
                               SDL_SetRenderDrawBlendMode(renderer_, screen) == 0;
            SDL_DestroyTexture(probe);
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        }
    }
    // At full alpha, 0.5 screened onto 0.5 gives 0.5 + 0.5 * 0.5 = 0.75, where additive gives 1.
    screenMode_ = screenSupported_ ? screen : SDL_BLENDMODE_ADD;
}

Painter::~Painter() {
    Texture::rendererEnding(renderer_);
    // Without this, current() would return a destroyed painter.
    if (currentPainter == this) currentPainter = nullptr;
}

Painter* Painter::current() {
    return currentPainter;
}
void Painter::setCurrent(Painter* p) {
    currentPainter = p;
}

// Drops anything still queued, then clears the target. The colour is packed as alpha, red, green,
// blue from the top byte: 0xFF204060 is opaque with red 0x20.
void Painter::beginFrame(uint32_t clearArgb) {
    drawCalls_ = 0;
    cachedDraws_ = 0;
    clips_.clear();
    state_ = {};
    vertices_.clear();
    indices_.clear();
    // The renderer's clip is changed directly below, so the next flush must set its own again.
    clipApplied_ = false;
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, (clearArgb >> 16) & 255, (clearArgb >> 8) & 255,
                           clearArgb & 255, (clearArgb >> 24) & 255);
    SDL_RenderClear(renderer_);
}

void Painter::finish() {
    flush();
}

// Auto lands in the default here; drawObject never stores it, keeping the parent's mode instead.
SDL_BlendMode Painter::sdlBlend(BlendMode m) const {
    switch (m) {
        case BlendMode::Add:
            return SDL_BLENDMODE_ADD;
        case BlendMode::Screen:
            return screenMode_;
        case BlendMode::Multiply:
            return SDL_BLENDMODE_MOD;
        case BlendMode::None:
            return SDL_BLENDMODE_NONE;
        default:
            return SDL_BLENDMODE_BLEND;
    }
}

void Painter::drawObject(DisplayObject& object) {
    if (!object.visible() || object.alpha() <= 0) return;
    State saved = state_;
    // The object's own transform applies first and the parent's after it.
    state_.matrix = object.transformationMatrix().then(saved.matrix);
    // Alpha multiplies down the tree: 0.5 inside 0.5 draws at 0.25.
    state_.alpha *= object.alpha();
    if (object.blendMode() != BlendMode::Auto) state_.blend = object.blendMode();
    FragmentFilter* filter = object.filter().get();
    // An object whose filter was disposed is still drawn, without the effect.
    if (filter && !filter->isDisposed())
        filter->render(object, *this);
    else
        drawContent(object);
    state_ = saved;
}

// Draws the object without its filter, which is also what a filter's fallback needs. The clip is
// pushed after the object's matrix is in place, so its rectangle is in the object's own space.
// Only the index is put back afterwards; the entry stays in clips_.
void Painter::drawContent(DisplayObject& object) {
    int savedClip = state_.clip;
    if (const Rectangle* clip = object.clipRect()) pushClip(*clip);
    object.render(*this);
    state_.clip = savedClip;
}

// A clip that stays upright on screen becomes a pixel rectangle for SDL; a rotated or skewed one
// is "soft" and is cut by hand in appendClipped. Each entry carries what it inherits from both
// kinds, so drawing looks only at the innermost one.
void Painter::pushClip(const Rectangle& r) {
    Matrix toPixels = state_.matrix.then(projection_);
    Clip c;
    c.rect = r;
    c.fromPixels = toPixels.inverted();
    // This points into clips_ and is valid only until the push_back below.
    const Clip* parent = state_.clip >= 0 ? &clips_[state_.clip] : nullptr;
    c.hasPixels = parent && parent->hasPixels;
    if (c.hasPixels) c.pixels = parent->pixels;
    c.softParent = parent ? parent->soft : -1;
    c.soft = c.softParent;
    bool aligned = std::abs(toPixels.b) < 1e-9 && std::abs(toPixels.c) < 1e-9;
    if (aligned) {
        Rectangle px = toPixels.transformRect(r);
        SDL_Rect own{int(std::lround(px.x)), int(std::lround(px.y)), 0, 0};
        // The edges are rounded, not the size, so clips that share an edge meet without a gap:
        // 10.4 to 20.6 becomes 10 to 21, a width of 11.
        own.w = std::max(0, int(std::lround(px.right())) - own.x);
        own.h = std::max(0, int(std::lround(px.bottom())) - own.y);
        if (c.hasPixels) {
            SDL_Rect both;
            // Clips that do not overlap leave an empty rectangle, which makes drawTriangles return
            // early.
            if (!SDL_IntersectRect(&own, &c.pixels, &both)) both = {own.x, own.y, 0, 0};
            c.pixels = both;
        } else {
            c.pixels = own;
        }
        c.hasPixels = true;
    } else {
        // The index this entry gets from the push_back below. softParent still names the next soft
        // clip outwards, which forms the chain that appendClipped follows.
        c.soft = static_cast<int>(clips_.size());
    }
    clips_.push_back(c);
    state_.clip = static_cast<int>(clips_.size()) - 1;
}

// Queues triangles with the current matrix, alpha, blend and clip applied, taking them from the
// cache where the key matches. The result is true when a cached copy was used or large triangles
// were cut; false can mean that nothing was drawn or that the triangles went in whole.
bool Painter::drawTriangles(const MeshVertex* vertices, int numVertices, const int* indices,
                            int numIndices, Texture* texture, const ColorTransform& color,
                            Cache* cache, uint64_t revision) {
    if (numVertices <= 0 || numIndices <= 0) return false;
    double alpha = color.a * state_.alpha;
    if (alpha <= 0) return false;
    SDL_Texture* tex = texture ? texture->sdlTexture(renderer_) : nullptr;
    SDL_BlendMode blend = sdlBlend(state_.blend);
    const Clip* clip = state_.clip >= 0 ? &clips_[state_.clip] : nullptr;
    bool hasRect = clip && clip->hasPixels;
    SDL_Rect rect = hasRect ? clip->pixels : SDL_Rect{};
    if (hasRect && (rect.w <= 0 || rect.h <= 0)) return false;
    if (tex != batchTexture_ || blend != batchBlend_ || hasRect != batchHasRect_ ||
        (hasRect && !sameRect(rect, batchRect_))) {
        // The old batch has to go out before the batch fields change, because flush draws with
        // them.
        flush();
        batchTexture_ = tex;
        batchBlend_ = blend;
        batchHasRect_ = hasRect;
        batchRect_ = rect;
    }

    const Matrix m = state_.matrix.then(projection_);
    const Matrix uv = tex ? texture->uvMatrix() : Matrix{};
    const bool plain = color.r == 1 && color.g == 1 && color.b == 1 && alpha == 1;
    const int soft = clip ? clip->soft : -1;
    const float ma = float(m.a), mb = float(m.b), mc = float(m.c), md = float(m.d);
    const float mtx = float(m.tx), mty = float(m.ty);
    const float ua = float(uv.a), ub = float(uv.b), uc = float(uv.c), ud = float(uv.d);
    const float utx = float(uv.tx), uty = float(uv.ty);
    int texWidth = 0, texHeight = 0;
    // Only textured triangles on the software renderer need cutting.
    const bool cut = tex && softwareRenderer() &&
                     SDL_QueryTexture(tex, nullptr, nullptr, &texWidth, &texHeight) == 0 &&
                     texWidth > 0 && texHeight > 0;
    // Zero when nothing is cut, so the texture's size then has no effect on the key.
    if (!cut) texWidth = texHeight = 0;

    // Triangles cut by a hand-made clip are not kept: the clip's own
    // placement would have to be part of the key.
    bool store = false;
    // The key holds only the counts of vertices and indices, not their contents, so a caller that
    // passes a cache must change revision whenever either changes.
    if (cache && soft < 0) {
        const Cache::Key key{revision,
                             numVertices,
                             numIndices,
                             {ma, mb, mc, md, mtx, mty},
                             {ua, ub, uc, ud, utx, uty},
                             color.r,
                             color.g,
                             color.b,
                             alpha,
                             texWidth,
                             texHeight,
                             cut};
        // The first draw with a new key only notes it, the second stores the finished triangles
        // and the third copies them. Something that moves every frame therefore never pays for
        // storing.
        if (cache->known_ && cache->key_ == key) {
            if (cache->filled_) {
                const int base = static_cast<int>(vertices_.size());
                vertices_.insert(vertices_.end(), cache->vertices_.begin(),
                                 cache->vertices_.end());
                const size_t ib = indices_.size();
                indices_.resize(ib + cache->indices_.size());
                int* idx = indices_.data() + ib;
                const int* from = cache->indices_.data();
                // Cached indices count from 0 and are moved to where the copy landed: with base
                // 100, 0, 1, 2 become 100, 101, 102.
                for (size_t i = 0, n = cache->indices_.size(); i < n; ++i) idx[i] = from[i] + base;
                ++cachedDraws_;
                return true;
            }
            store = true;
        } else {
            cache->clear();
            cache->known_ = true;
            cache->key_ = key;
        }
    }

    // Marks where this draw starts, for the cutting and the storing below.
    const size_t firstVertex = vertices_.size(), firstIndex = indices_.size();
    // Vertices under a soft clip wait in scratch_, since only what is left after clipping goes
    // into the batch.
    std::vector<SDL_Vertex>& out = soft >= 0 ? scratch_ : vertices_;
    if (soft >= 0) scratch_.clear();
    const int base = static_cast<int>(out.size());
    out.resize(base + numVertices);
    SDL_Vertex* o = out.data() + base;
    for (int i = 0; i < numVertices; ++i) {
        const MeshVertex& v = vertices[i];
        o[i].position.x = ma * v.x + mc * v.y + mtx;
        o[i].position.y = mb * v.x + md * v.y + mty;
        o[i].tex_coord.x = ua * v.u + uc * v.v + utx;
        o[i].tex_coord.y = ub * v.u + ud * v.v + uty;
        if (plain)
            o[i].color = {v.r, v.g, v.b, v.a};
        else
            o[i].color = {scaleChannel(v.r, color.r), scaleChannel(v.g, color.g),
                          scaleChannel(v.b, color.b), scaleChannel(v.a, alpha)};
    }
    if (soft >= 0) {
        appendClipped(scratch_.data(), numVertices, indices, numIndices, soft);
    } else {
        appendIndices(indices, numIndices, numVertices, base);
    }
    // Cutting comes before storing, so a cached copy already holds the pieces and skips this work.
    const bool pieces = cut && prepareSoftwareGeometry(firstVertex, firstIndex, texWidth, texHeight);
    if (store) {
        cache->vertices_.assign(vertices_.begin() + static_cast<long>(firstVertex), vertices_.end());
        cache->indices_.resize(indices_.size() - firstIndex);
        const int from = static_cast<int>(firstVertex);
        for (size_t i = 0; i < cache->indices_.size(); ++i)
            cache->indices_[i] = indices_[firstIndex + i] - from;
        cache->filled_ = true;
    }
    return pieces;
}

void Painter::appendIndices(const int* indices, int numIndices, int numVertices, int base) {
    // One bad index would make the renderer refuse the whole batch (and the
    // software cut read past the vertices): its triangle is left out, as is
    // an unfinished one at the end.
    const int whole = numIndices - numIndices % 3;
    bool bad = whole != numIndices;
    // The cast turns a negative index into a huge number, so one comparison catches both ends of
    // the range.
    for (int i = 0; i < whole; ++i)
        bad |= static_cast<unsigned>(indices[i]) >= static_cast<unsigned>(numVertices);
    const size_t ib = indices_.size();
    // The usual case: the list is copied whole without looking at single triangles.
    if (!bad) {
        indices_.resize(ib + whole);
        int* idx = indices_.data() + ib;
        for (int i = 0; i < whole; ++i) idx[i] = indices[i] + base;
        return;
    }
    int skipped = numIndices % 3 ? 1 : 0;
    for (int t = 0; t < whole; t += 3) {
        const int a = indices[t], b = indices[t + 1], c = indices[t + 2];
        if (a < 0 || a >= numVertices || b < 0 || b >= numVertices || c < 0 || c >= numVertices) {
            ++skipped;
            continue;
        }
        indices_.insert(indices_.end(), {a + base, b + base, c + base});
    }
    // Logged once per painter, as a bad mesh would otherwise fill the log on every draw.
    if (!badIndicesLogged_) {
        badIndicesLogged_ = true;
        Debug::log("Painter: left out " + std::to_string(skipped) +
                   " triangles with vertex indices out of range (of " +
                   std::to_string(numVertices) +
                   " vertices) or unfinished; later ones are not logged");
    }
}

void Painter::appendClipped(const SDL_Vertex* v, int n, const int* indices, int numIndices,
                            int softClip) {
    // Each triangle is cut against every hand-made clip around it, in that
    // clip's own space, and the polygon left is fanned back into triangles.
    std::vector<SDL_Vertex> poly, next;
    for (int t = 0; t + 2 < numIndices; t += 3) {
        poly.clear();
        bool valid = true;
        for (int k = 0; k < 3; ++k) {
            int i = indices[t + k];
            // A triangle with an index out of range is left out here without a log line.
            if (i < 0 || i >= n)
                valid = false;
            else
                poly.push_back(v[i]);
        }
        if (!valid) continue;
        // Goes from the innermost soft clip outwards and stops early once nothing is left of the
        // triangle.
        for (int ci = softClip; ci >= 0 && poly.size() >= 3; ci = clips_[ci].softParent) {
            const Clip& c = clips_[ci];
            // Vertices are already in pixels; taken back into the clip's space, its rotated edges
            // become upright again.
            auto local = [&](const SDL_Vertex& p) {
                return c.fromPixels.transform(p.position.x, p.position.y);
            };
            // Distances inside each of the four edges (positive inside).
            auto edge = [&](int e, const SDL_Vertex& p) {
                Point q = local(p);
                switch (e) {
                    case 0:
                        return q.x - c.rect.x;
                    case 1:
                        return c.rect.right() - q.x;
                    case 2:
                        return q.y - c.rect.y;
                    default:
                        return c.rect.bottom() - q.y;
                }
            };
            // Each edge cuts what the one before it left. A convex shape gains at most one corner
            // per edge, so one clip turns a triangle into at most seven corners.
            for (int e = 0; e < 4 && poly.size() >= 3; ++e) {
                next.clear();
                for (size_t i = 0; i < poly.size(); ++i) {
                    const SDL_Vertex& a = poly[i];
                    const SDL_Vertex& b = poly[(i + 1) % poly.size()];
                    double da = edge(e, a), db = edge(e, b);
                    // A corner exactly on the edge counts as inside.
                    if (da >= 0) next.push_back(a);
                    // Where a side crosses the edge, a new corner is added at the crossing:
                    // distances 3 and -1 give t = 3 / 4. The signs differ here, so da - db is
                    // never zero.
                    if ((da >= 0) != (db >= 0)) next.push_back(lerp(a, b, float(da / (da - db))));
                }
                poly.swap(next);
            }
        }
        if (poly.size() < 3) continue;
        int base = static_cast<int>(vertices_.size());
        vertices_.insert(vertices_.end(), poly.begin(), poly.end());
        // Every triangle shares the first corner: five corners give 0 1 2, 0 2 3 and 0 3 4.
        for (size_t i = 1; i + 1 < poly.size(); ++i) {
            indices_.push_back(base);
            indices_.push_back(base + int(i));
            indices_.push_back(base + int(i) + 1);
        }
    }
}

void Painter::flush() {
    // Vertices can be queued without indices, when all their triangles were left out; they are
    // dropped too.
    if (indices_.empty()) {
        vertices_.clear();
        return;
    }
    // The renderer's clip is set only when it differs from the one last applied, or when
    // clipApplied_ says that record no longer holds.
    if (!clipApplied_ || batchHasRect_ != appliedHasRect_ ||
        (batchHasRect_ && !sameRect(batchRect_, appliedRect_))) {
        SDL_RenderSetClipRect(renderer_, batchHasRect_ ? &batchRect_ : nullptr);
        appliedHasRect_ = batchHasRect_;
        appliedRect_ = batchRect_;
        clipApplied_ = true;
    }
    if (batchTexture_)
        SDL_SetTextureBlendMode(batchTexture_, batchBlend_);
    else
        SDL_SetRenderDrawBlendMode(renderer_, batchBlend_);
    if (SDL_RenderGeometry(renderer_, batchTexture_, vertices_.data(),
                           static_cast<int>(vertices_.size()), indices_.data(),
                           static_cast<int>(indices_.size())) != 0) {
        // A failed batch is logged and dropped, and the frame goes on.
        Debug::log(std::string("Painter: drawing failed: ") + SDL_GetError());
    }
    ++drawCalls_;
    vertices_.clear();
    indices_.clear();
}

// Draws an object into a target of its own and returns the pixels as a surface that the caller
// then owns, or null when the size, the target or the reading fails. It may be called in the
// middle of a frame, and filters do so from within drawObject.
SDL_Surface* Painter::renderToSurface(DisplayObject& object, const Matrix& matrix, int width,
                                      int height, bool withFilter) {
    if (width <= 0 || height <= 0) return nullptr;
    // What is queued belongs to the present target and must reach it before the switch.
    flush();
    SDL_Texture* target = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32,
                                            SDL_TEXTUREACCESS_TARGET, width, height);
    if (!target) {
        Debug::log(std::string("Painter: no render target: ") + SDL_GetError());
        return nullptr;
    }
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    State savedState = state_;
    Matrix savedProjection = projection_;
    size_t savedClips = clips_.size();
    SDL_Texture* savedTexture = batchTexture_;
    // The frame being drawn goes on after this, also when drawing throws.
    auto restore = [&] {
        // After an exception, half-built triangles may still be queued; they must not end up in
        // the outer target.
        vertices_.clear();
        indices_.clear();
        SDL_SetRenderTarget(renderer_, previous);
        SDL_DestroyTexture(target);
        clipApplied_ = false;
        projection_ = savedProjection;
        state_ = savedState;
        // Entries the outer drawing refers to by index stay; those added here go.
        clips_.resize(savedClips);
        batchTexture_ = savedTexture;
    };

    SDL_Surface* out = nullptr;
    try {
        SDL_SetRenderTarget(renderer_, target);
        SDL_RenderSetClipRect(renderer_, nullptr);
        clipApplied_ = false;
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
        SDL_RenderClear(renderer_);
        // With the projection back at its default and a fresh state, the parent's transform, alpha
        // and clip do not reach into the surface.
        projection_ = {};
        state_ = {};
        state_.matrix = matrix;
        FragmentFilter* filter = object.filter().get();
        if (withFilter && filter && !filter->isDisposed())
            filter->render(object, *this);
        else
            drawContent(object);
        // The last triangles are still queued, so they are sent before the pixels are read.
        flush();
        out = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
        if (out && SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, out->pixels,
                                        out->pitch) != 0) {
            Debug::log(std::string("Painter: cannot read pixels: ") + SDL_GetError());
            SDL_FreeSurface(out);
            out = nullptr;
        }
    } catch (...) {
        if (out) SDL_FreeSurface(out);
        restore();
        throw;
    }
    restore();

    // Blending onto a transparent target leaves colours multiplied by their
    // coverage; textures here hold straight colour.
    if (out) {
        auto* p = static_cast<uint8_t*>(out->pixels);
        for (int y = 0; y < height; ++y) {
            uint8_t* row = p + y * out->pitch;
            for (int x = 0; x < width; ++x) {
                uint8_t* px = row + x * 4;
                int a = px[3];
                // Alpha 0 would divide by zero and 255 would change nothing.
                if (a == 0 || a == 255) continue;
                // White at alpha 128 reads back as 128 and becomes 128 * 255 / 128 = 255. The
                // limit catches a channel that came out slightly above its alpha.
                for (int k = 0; k < 3; ++k) px[k] = uint8_t(std::min(255, px[k] * 255 / a));
            }
        }
    }
    return out;
}

bool Painter::softwareRenderer() {
    // The answer is kept per renderer, so the name is looked up once and not on every draw.
    if (softwareKnown_ != renderer_) {
        SDL_RendererInfo info{};
        isSoftware_ = SDL_GetRendererInfo(renderer_, &info) == 0 && info.name &&
                      std::string(info.name) == "software";
        softwareKnown_ = renderer_;
    }
    return isSoftware_;
}

bool Painter::prepareSoftwareGeometry(size_t firstVertex, size_t firstIndex, int w, int h) {
    // The software renderer's textured-triangle filler overruns its texture
    // on large triangles (seen with a full-window picture: it reads past the
    // end of the pixels and crashes). Small triangles stay within bounds, so
    // large ones are cut into four until each spans at most MAX_EDGE pixels,
    // and every coordinate is kept within the outer texels' centres.
    constexpr float MAX_EDGE = 128.0f;
    // For a texture 4 texels wide the range is 0.125 to 0.875; for a single texel both ends are
    // 0.5.
    const float u0 = 0.5f / w, u1 = 1.0f - u0, v0 = 0.5f / h, v1 = 1.0f - v0;
    auto extent = [](const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c) {
        float minX = std::min({a.position.x, b.position.x, c.position.x});
        float maxX = std::max({a.position.x, b.position.x, c.position.x});
        float minY = std::min({a.position.y, b.position.y, c.position.y});
        float maxY = std::max({a.position.y, b.position.y, c.position.y});
        return std::max(maxX - minX, maxY - minY);
    };
    // Starts at this draw's own vertices; those before them belong to earlier draws in the batch.
    for (size_t i = firstVertex; i < vertices_.size(); ++i) {
        SDL_Vertex& v = vertices_[i];
        v.tex_coord.x = std::clamp(v.tex_coord.x, u0, u1);
        v.tex_coord.y = std::clamp(v.tex_coord.y, v0, v1);
    }
    // Most draws hold no large triangle at all: they go as they are.
    size_t first = firstIndex;
    while (first + 2 < indices_.size() &&
           extent(vertices_[indices_[first]], vertices_[indices_[first + 1]],
                  vertices_[indices_[first + 2]]) <= MAX_EDGE)
        first += 3;
    if (first + 2 >= indices_.size()) return false;
    // The small triangles keep their shared vertices; the pieces of the
    // large ones are added after them. Cut pieces lie between clamped
    // corners, so their coordinates stay clamped.
    cutIndices_.assign(indices_.begin() + static_cast<long>(first), indices_.end());
    indices_.resize(first);
    for (size_t i = 0; i + 2 < cutIndices_.size(); i += 3) {
        const int ia = cutIndices_[i], ib = cutIndices_[i + 1], ic = cutIndices_[i + 2];
        const SDL_Vertex &a = vertices_[ia], &b = vertices_[ib], &c = vertices_[ic];
        if (extent(a, b, c) <= MAX_EDGE) {
            indices_.insert(indices_.end(), {ia, ib, ic});
            continue;
        }
        cutWork_.push_back({a, b, c});
        // Works through a stack of copied corners, because adding to vertices_ can move it and
        // leave a, b and c dangling.
        while (!cutWork_.empty()) {
            auto t = cutWork_.back();
            cutWork_.pop_back();
            if (extent(t[0], t[1], t[2]) > MAX_EDGE) {
                // Splitting at the midpoints halves the extent each time, so the loop ends: 512
                // pixels go to 256 and then 128, which makes 16 pieces.
                SDL_Vertex ab = lerp(t[0], t[1], 0.5f), bc = lerp(t[1], t[2], 0.5f),
                           ca = lerp(t[2], t[0], 0.5f);
                cutWork_.push_back({t[0], ab, ca});
                cutWork_.push_back({ab, t[1], bc});
                cutWork_.push_back({ca, bc, t[2]});
                // The middle piece, between the three corner ones.
                cutWork_.push_back({ab, bc, ca});
                continue;
            }
            // Each piece gets three vertices of its own, so those 16 pieces add 48.
            for (const auto& v : t) {
                indices_.push_back(static_cast<int>(vertices_.size()));
                vertices_.push_back(v);
            }
        }
    }
    return true;
}

}  // namespace zu

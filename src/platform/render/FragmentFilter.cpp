/*
 * Keeps an object's filtered drawing as a texture and draws it as one quad in the object's place.
 * render compares the recorded object and revisions with the present ones; on a mismatch it has
 * the painter draw the object to a surface, runs process on it and makes a new texture.
 */
#include "platform/render/FragmentFilter.h"

#include <SDL.h>

#include <cmath>

#include "platform/display/DisplayObject.h"
#include "platform/render/Painter.h"

namespace zu {

namespace {

// Filtered objects larger than this (in pixels per side) are drawn at a
// lower resolution rather than failing to get a render target.
constexpr double MAX_SIDE = 4096;

}  // namespace

void FragmentFilter::clearCache() {
    cachePinned_ = false;
    refresh_ = false;
    output_.reset();
    outputDrawn_.clear();
}

void FragmentFilter::dispose() {
    disposed_ = true;
    output_.reset();
    outputDrawn_.clear();
}

void FragmentFilter::detach() {
    auto object = attached_.lock();
    // The object may have been given another filter since, which must stay.
    if (object && object->filter().get() == this) object->setFilter(nullptr);
    attached_.reset();
}

void FragmentFilter::render(DisplayObject& object, Painter& painter) {
    const uint64_t settings = settingsRevision();
    bool stale = !output_ || refresh_ || builtFor_ != &object || builtRevision_ != settings ||
                 (!cachePinned_ && builtObjectRevision_ != object.contentRevision());
    if (stale) {
        const double pad = padding();
        Rectangle b = object.getBounds(&object);
        b = {std::floor(b.x - pad), std::floor(b.y - pad), std::ceil(b.width + 2 * pad),
             std::ceil(b.height + 2 * pad)};
        double scale = 1;
        // Bounds of 8192 x 1024 get scale 0.5 and a target of 4096 x 512; the quad below still
        // covers the full bounds.
        if (b.width > MAX_SIDE || b.height > MAX_SIDE)
            scale = MAX_SIDE / std::max(b.width, b.height);
        int w = std::max(1, int(std::ceil(b.width * scale)));
        int h = std::max(1, int(std::ceil(b.height * scale)));
        // Moves the top-left corner of the bounds to pixel 0, 0.
        Matrix toPixels{scale, 0, 0, scale, -b.x * scale, -b.y * scale};
        // The last argument leaves the filter out; with it on, the painter would call this render
        // again without end.
        SDL_Surface* s = painter.renderToSurface(object, toPixels, w, h, false);
        if (!s) {
            // No render target here: draw the object plainly.
            painter.drawContent(object);
            return;
        }
        process(s);
        output_ = Texture::fromSurface(s);
        outputBounds_ = b;
        builtRevision_ = settings;
        builtObjectRevision_ = object.contentRevision();
        builtFor_ = &object;
        refresh_ = false;
        builtScale_ = scale;
        ++computes_;
    }
    const Rectangle& b = outputBounds_;
    MeshVertex v[4];
    const float l = float(b.x), t = float(b.y), r = float(b.right()), btm = float(b.bottom());
    v[0].x = l, v[0].y = t, v[0].u = 0, v[0].v = 0;
    v[1].x = r, v[1].y = t, v[1].u = 1, v[1].v = 0;
    v[2].x = l, v[2].y = btm, v[2].u = 0, v[2].v = 1;
    v[3].x = r, v[3].y = btm, v[3].u = 1, v[3].v = 1;
    static const int quad[6] = {0, 1, 2, 1, 3, 2};
    // computes_ serves as the quad's revision, since its corners change only when the output is
    // built anew.
    painter.drawTriangles(v, 4, quad, 6, output_.get(), ColorTransform{}, &outputDrawn_,
                          uint64_t(computes_));
}

}  // namespace zu

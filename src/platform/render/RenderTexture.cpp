/*
 * Keeps a straight-alpha RGBA surface in memory and blends rendered objects into it on the CPU. A
 * draw has the painter render the object to a temporary surface of the same size, then lays that
 * over the stored pixels. Clearing and drawing both end in pixelsChanged, so the next sdlTexture
 * call uploads the new pixels.
 */
#include "platform/render/RenderTexture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>

#include "base/core/Debug.h"
#include "platform/display/DisplayObject.h"
#include "platform/render/Painter.h"

namespace zu {

std::shared_ptr<RenderTexture> RenderTexture::create(int width, int height, uint32_t argb) {
    // A zero or negative size becomes 1, so the surface has at least one pixel.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, width), std::max(1, height), 32,
                                                    SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    std::shared_ptr<RenderTexture> t(new RenderTexture());
    t->surface_ = s;
    t->region_ = {0, 0, double(s->w), double(s->h)};
    t->setupUv();
    t->clear(argb);
    return t;
}

void RenderTexture::clear(uint32_t argb) {
    // The fill replaces pixels without blending, so argb 0 erases to transparent.
    SDL_FillRect(surface_, nullptr,
                 SDL_MapRGBA(surface_->format, (argb >> 16) & 255, (argb >> 8) & 255, argb & 255,
                             (argb >> 24) & 255));
    pixelsChanged();
}

void RenderTexture::draw(DisplayObject& object, const Matrix* matrix, Painter* painter) {
    if (!painter) painter = Painter::current();
    if (!painter) {
        Debug::log("RenderTexture: no painter to draw with");
        return;
    }
    Matrix m = matrix ? *matrix : object.transformationMatrix();
    SDL_Surface* layer = painter->renderToSurface(object, m, surface_->w, surface_->h, true);
    if (!layer) return;
    // Straight-alpha "over" onto what is already there.
    for (int y = 0; y < layer->h; ++y) {
        const uint8_t* src = static_cast<uint8_t*>(layer->pixels) + y * layer->pitch;
        uint8_t* dst = static_cast<uint8_t*>(surface_->pixels) + y * surface_->pitch;
        for (int x = 0; x < layer->w; ++x) {
            const uint8_t* s = src + x * 4;
            uint8_t* d = dst + x * 4;
            int sa = s[3];
            if (sa == 0) continue;
            if (sa == 255 || d[3] == 0) {
                std::memcpy(d, s, 4);
                continue;
            }
            // Alpha sa is at least 1 here, so oa is never zero. Colour 200 over 100, both at alpha
            // 128, gives oa of about 0.752, stored as colour 167 and alpha 192.
            double a = sa / 255.0, da = d[3] / 255.0, oa = a + da * (1 - a);
            for (int k = 0; k < 3; ++k) d[k] = uint8_t((s[k] * a + d[k] * da * (1 - a)) / oa + 0.5);
            d[3] = uint8_t(oa * 255 + 0.5);
        }
    }
    SDL_FreeSurface(layer);
    pixelsChanged();
}

bool RenderTexture::savePng(const std::string& path) const {
    if (IMG_SavePNG(surface_, path.c_str()) != 0) {
        Debug::log("RenderTexture: cannot write " + path + ": " + IMG_GetError());
        return false;
    }
    return true;
}

}  // namespace zu

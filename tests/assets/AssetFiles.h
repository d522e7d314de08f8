/*
 * Gives the asset tests the root of the built asset tree and a decoder that turns an image file
 * into RGBA bytes they can index by pixel.
 */
#pragma once

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace zu::assets_test {

namespace fs = std::filesystem;

inline const fs::path ASSETS = fs::path(ZU_BUILD_DIR) / "assets";

// A decoded picture as RGBA bytes.
struct Picture {
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> surface{nullptr, SDL_FreeSurface};

    explicit Picture(const fs::path& file) {
        if (SDL_Surface* raw = IMG_Load(file.c_str())) {
            // RGBA32 means the bytes lie in the order R, G, B, A on any machine, whatever format
            // the file decodes to.
            surface.reset(SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0));
            SDL_FreeSurface(raw);
        }
    }
    // False after a failed load or conversion; the accessors below dereference the surface, so ask
    // this first.
    bool ok() const { return surface != nullptr; }
    int width() const { return surface->w; }
    int height() const { return surface->h; }
    const uint8_t* at(int x, int y) const {
        // Rows lie pitch bytes apart, which can be more than width * 4. Nothing checks x and y.
        return static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch + x * 4;
    }
};

}  // namespace zu::assets_test

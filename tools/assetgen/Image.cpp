/*
 * Implements the pixel operations of Image and its exchange with PNG and JPEG files. Colours are
 * stored with straight alpha, so composite and scaled weight them by alpha and divide it out again
 * afterwards. blit and composite share one clipping loop and accept positions partly or wholly
 * outside the target, whereas crop relies on its caller for a valid rectangle. PNG goes through
 * libpng's simplified API, and JPEG through an SDL surface.
 */
#include "Image.h"

#include <SDL.h>
#include <SDL_image.h>
#include <png.h>

#include <algorithm>
#include <cstring>

namespace assetgen {

namespace {

// Calls f(source pixel, destination pixel) for every pixel of src that lands
// inside dst when src's top-left corner is put at (x, y).
template <typename F>
void overlap(const Image& src, Image& dst, int x, int y, F f) {
    // The clipping is done in source coordinates: x = -3 starts at column 3, and x = 90 in a
    // target 100 wide stops before column 10. Without any overlap the loops do not run.
    for (int sy = std::max(0, -y); sy < std::min(src.height, dst.height - y); ++sy)
        for (int sx = std::max(0, -x); sx < std::min(src.width, dst.width - x); ++sx)
            f(src.at(sx, sy), dst.at(x + sx, y + sy));
}

}  // namespace

void Image::blit(const Image& src, int x, int y) {
    // Alpha is copied too, so transparent source pixels erase what was there.
    overlap(src, *this, x, y, [](const uint8_t* s, uint8_t* d) { std::memcpy(d, s, 4); });
}

void Image::composite(const Image& src, int x, int y) {
    overlap(src, *this, x, y, [](const uint8_t* s, uint8_t* d) {
        float sa = s[3] / 255.0f, da = d[3] / 255.0f;
        // Half-opaque white over half-opaque black gives oa = 0.75 and a colour of 255 * 0.5 /
        // 0.75 = 170.
        float oa = sa + da * (1 - sa);
        // Two fully transparent pixels would otherwise lead to a division by zero below.
        if (oa <= 0) {
            std::memset(d, 0, 4);
            return;
        }
        for (int c = 0; c < 3; ++c) {
            float v = (s[c] * sa + d[c] * da * (1 - sa)) / oa;
            d[c] = uint8_t(std::clamp(v + 0.5f, 0.0f, 255.0f));
        }
        d[3] = uint8_t(std::clamp(oa * 255.0f + 0.5f, 0.0f, 255.0f));
    });
}

bool Image::opaqueBounds(int& bx, int& by, int& bw, int& bh) const {
    // The box starts inside out, so the first visible pixel sets all four sides. If maxX is still
    // -1 at the end there was none, and the output arguments stay untouched.
    int minX = width, minY = height, maxX = -1, maxY = -1;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (at(x, y)[3] > 0) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
    if (maxX < 0) return false;
    bx = minX;
    by = minY;
    bw = maxX - minX + 1;
    bh = maxY - minY + 1;
    return true;
}

Image Image::crop(int x, int y, int w, int h) const {
    Image out(w, h);
    // Nothing is clipped here: the rectangle must lie wholly inside the image.
    for (int row = 0; row < h; ++row) std::memcpy(out.at(0, row), at(x, y + row), size_t(w) * 4);
    return out;
}

// Box-filtered downscale (and nearest upscale), enough for thumbnails.
Image Image::scaled(int w, int h) const {
    Image out(w, h);
    for (int y = 0; y < h; ++y) {
        // Shrinking 10 rows to 4, output row 1 averages source rows 2 to 4. When enlarging, the
        // range can come out empty; the max then keeps one row, which amounts to nearest sampling.
        int y0 = y * height / h, y1 = std::max(y0 + 1, (y + 1) * height / h);
        for (int x = 0; x < w; ++x) {
            int x0 = x * width / w, x1 = std::max(x0 + 1, (x + 1) * width / w);
            double acc[4] = {0, 0, 0, 0};
            int n = 0;
            for (int sy = y0; sy < y1; ++sy)
                for (int sx = x0; sx < x1; ++sx) {
                    const uint8_t* p = at(sx, sy);
                    double a = p[3];
                    // Weighting by alpha keeps the colour of invisible pixels out of the average:
                    // opaque red beside transparent black gives pure red at alpha 128.
                    acc[0] += p[0] * a;
                    acc[1] += p[1] * a;
                    acc[2] += p[2] * a;
                    acc[3] += a;
                    ++n;
                }
            uint8_t* d = out.at(x, y);
            if (acc[3] > 0)
                for (int c = 0; c < 3; ++c) d[c] = uint8_t(acc[c] / acc[3] + 0.5);
            d[3] = uint8_t(acc[3] / n + 0.5);
        }
    }
    return out;
}

// The descriptor libpng's simplified API writes an RGBA image with.
static png_image rgbaPngFor(const Image& image) {
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = png_uint_32(image.width);
    png.height = png_uint_32(image.height);
    png.format = PNG_FORMAT_RGBA;
    return png;
}

bool writePng(const Image& image, const std::string& path) {
    png_image png = rgbaPngFor(image);
    // A row stride of 0 tells libpng that the rows are tightly packed, as they are in pixels.
    int ok = png_image_write_to_file(&png, path.c_str(), 0, image.pixels.data(), 0, nullptr);
    png_image_free(&png);
    return ok != 0;
}

std::string encodePng(const Image& image) {
    png_image png = rgbaPngFor(image);
    png_alloc_size_t size = 0;
    std::string out;
    // The first call has no buffer and only reports the size needed; the second encodes. Failure
    // of either gives an empty string.
    if (png_image_write_to_memory(&png, nullptr, &size, 0, image.pixels.data(), 0, nullptr)) {
        out.resize(size);
        if (!png_image_write_to_memory(&png, out.data(), &size, 0, image.pixels.data(), 0, nullptr))
            out.clear();
    }
    png_image_free(&png);
    return out;
}

bool readPng(const std::string& path, Image& image) {
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str())) return false;
    // Set after the header is read, because that call fills in the file's own format. libpng then
    // converts to RGBA, which matches the four bytes per pixel allocated next.
    png.format = PNG_FORMAT_RGBA;
    image = Image(int(png.width), int(png.height));
    int ok = png_image_finish_read(&png, nullptr, image.pixels.data(), 0, nullptr);
    png_image_free(&png);
    return ok != 0;
}

bool writeJpeg(const Image& image, const std::string& path, int quality) {
    // JPEG has no alpha: flatten onto white first.
    std::vector<uint8_t> rgb(size_t(image.width) * size_t(image.height) * 3);
    for (size_t i = 0, n = size_t(image.width) * size_t(image.height); i < n; ++i) {
        const uint8_t* p = &image.pixels[i * 4];
        // Black at alpha 128 becomes 255 * 127 / 255 = 127, a mid grey.
        for (int c = 0; c < 3; ++c)
            rgb[i * 3 + c] = uint8_t((p[c] * p[3] + 255 * (255 - p[3])) / 255);
    }
    // The surface uses the memory of rgb without copying it, so rgb must live until the surface is
    // freed.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        rgb.data(), image.width, image.height, 24, image.width * 3, SDL_PIXELFORMAT_RGB24);
    if (!surface) return false;
    int rc = IMG_SaveJPG(surface, path.c_str(), quality);
    SDL_FreeSurface(surface);
    return rc == 0;
}

}  // namespace assetgen

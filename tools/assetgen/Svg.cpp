/*
 * Loads an SVG with librsvg, lets Cairo paint it into a 32-bit surface and copies that into an
 * Image with straight alpha. The output image is assigned only after a successful render, so a
 * failed call leaves the caller's image as it was.
 */
#include "Svg.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace assetgen {

bool renderSvg(const std::string& path, Image& out, double scale) {
    GError* error = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_file(path.c_str(), &error);
    if (!handle) {
        std::fprintf(stderr, "assetgen: cannot read %s: %s\n", path.c_str(),
                     error ? error->message : "unknown error");
        if (error) g_error_free(error);
        return false;
    }
    gdouble w = 0, h = 0;
    if (!rsvg_handle_get_intrinsic_size_in_pixels(handle, &w, &h) || w <= 0 || h <= 0) {
        std::fprintf(stderr, "assetgen: %s has no pixel size (set width and height)\n",
                     path.c_str());
        g_object_unref(handle);
        return false;
    }
    // Sizes round to whole pixels, so 33 at scale 0.5 gives 17, and the viewport uses the rounded
    // size.
    int pw = int(std::lround(w * scale)), ph = int(std::lround(h * scale));
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pw, ph);
    cairo_t* cr = cairo_create(surface);
    RsvgRectangle viewport{0, 0, double(pw), double(ph)};
    bool ok = rsvg_handle_render_document(handle, cr, &viewport, &error);
    if (!ok) {
        std::fprintf(stderr, "assetgen: cannot render %s: %s\n", path.c_str(),
                     error ? error->message : "unknown error");
        if (error) g_error_free(error);
    }
    cairo_destroy(cr);
    // Cairo wants pending drawing flushed before the pixels are read directly.
    cairo_surface_flush(surface);
    if (ok) {
        out = Image(pw, ph);
        const unsigned char* data = cairo_image_surface_get_data(surface);
        int stride = cairo_image_surface_get_stride(surface);
        for (int y = 0; y < ph; ++y) {
            // Rows are stride bytes apart, which may be more than pw * 4. Each pixel is a
            // native-endian word, so shifts find the channels on any byte order.
            const uint32_t* row = reinterpret_cast<const uint32_t*>(data + y * stride);
            for (int x = 0; x < pw; ++x) {
                uint32_t p = row[x];
                uint8_t a = uint8_t(p >> 24);
                uint8_t* d = out.at(x, y);
                d[3] = a;
                // Skipping clear pixels also avoids dividing by zero below.
                if (a == 0) continue;
                // Cairo stores premultiplied colour; the atlases want straight alpha.
                d[0] = uint8_t(std::min(255u, (((p >> 16) & 0xff) * 255 + a / 2) / a));
                // Adding a / 2 rounds to nearest: 64 stored at alpha 128 gives (16320 + 64) / 128
                // = 128.
                d[1] = uint8_t(std::min(255u, (((p >> 8) & 0xff) * 255 + a / 2) / a));
                d[2] = uint8_t(std::min(255u, ((p & 0xff) * 255 + a / 2) / a));
            }
        }
    }
    cairo_surface_destroy(surface);
    g_object_unref(handle);
    return ok;
}

}  // namespace assetgen

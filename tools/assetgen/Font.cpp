/*
 * Renders characters with FreeType into a packed bitmap font page with metrics, and describes such
 * a page as BMFont XML. Each glyph goes from a coverage mask through optional shadow and outline
 * masks into a coloured frame; the frames are packed together, and their positions are then copied
 * back into the glyph records. bmfontXml only reads the finished result, so it belongs after a
 * bakeFont call that returned true. drawText takes no part in baking and composites plain glyphs
 * straight onto an image, using a FreeType handle of its own.
 */
#include "Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "Atlas.h"

namespace assetgen {

namespace {

// Coverage mask with one float per pixel, from 0 for none to 1 for full. at() does not check
// bounds, while get() answers 0 outside the mask, so the filters and paint can sample past the
// edges.
struct Alpha {
    int w = 0, h = 0;
    std::vector<float> v;
    Alpha(int w_, int h_) : w(w_), h(h_), v(size_t(w_) * size_t(h_), 0.0f) {}
    float& at(int x, int y) { return v[size_t(y) * size_t(w) + size_t(x)]; }
    float get(int x, int y) const {
        if (x < 0 || y < 0 || x >= w || y >= h) return 0.0f;
        return v[size_t(y) * size_t(w) + size_t(x)];
    }
};

// Grows the coverage by r pixels with a round brush, keeping soft edges.
Alpha dilate(const Alpha& src, int r) {
    Alpha out(src.w, src.h);
    // A pixel's weight is reach minus its distance, clamped to 0..1. With r = 2, reach is 3:
    // distances up to 2 count fully, the offset (2, 1) at distance 2.24 weighs 0.76, and distance
    // 3 weighs nothing.
    int reach = r + 1;
    for (int y = 0; y < src.h; ++y)
        for (int x = 0; x < src.w; ++x) {
            float best = 0;
            for (int dy = -reach; dy <= reach; ++dy)
                for (int dx = -reach; dx <= reach; ++dx) {
                    float weight =
                        std::clamp(float(reach) - std::sqrt(float(dx * dx + dy * dy)), 0.0f, 1.0f);
                    if (weight <= 0) continue;
                    // The maximum, unlike a sum, cannot push coverage above that of the source.
                    best = std::max(best, src.get(x + dx, y + dy) * weight);
                }
            out.at(x, y) = best;
        }
    return out;
}

// Three box blurs approximate a gaussian.
Alpha blur(const Alpha& src, int r) {
    Alpha a = src;
    // Each pass blurs rows into t and columns back into a, which reads 2 * (2r + 1) samples per
    // pixel instead of (2r + 1) squared. With r = 0 the copy is returned as it is, giving a hard
    // shadow.
    for (int pass = 0; pass < 3 && r > 0; ++pass) {
        Alpha t(a.w, a.h);
        for (int y = 0; y < a.h; ++y)
            for (int x = 0; x < a.w; ++x) {
                float s = 0;
                for (int k = -r; k <= r; ++k) s += a.get(x + k, y);
                // The divisor stays at the full window width near the border, so samples outside
                // count as empty and coverage fades there.
                t.at(x, y) = s / float(2 * r + 1);
            }
        for (int y = 0; y < a.h; ++y)
            for (int x = 0; x < a.w; ++x) {
                float s = 0;
                for (int k = -r; k <= r; ++k) s += t.get(x, y + k);
                a.at(x, y) = s / float(2 * r + 1);
            }
    }
    return a;
}

// Colours the mask, shifted by (ox, oy), on a layer of its own and composites that over img. The
// colours must not be empty; with a single one, the gradient rows have no effect.
void paint(Image& img, const Alpha& mask, int ox, int oy, const std::vector<Rgba>& colours,
           int gradTop, int gradBottom) {
    Image layer(img.width, img.height);
    for (int y = 0; y < img.height; ++y) {
        Rgba c = colours.front();
        if (colours.size() > 1) {
            float t = std::clamp(float(y - gradTop) / float(std::max(1, gradBottom - gradTop)),
                                 0.0f, 1.0f);
            float pos = t * float(colours.size() - 1);
            // With three colours and t = 0.75, pos is 1.5, so the result lies halfway between the
            // second and third. At t = 1, pos is the last index; the cap on i keeps i + 1 in range
            // and f becomes 1.
            size_t i = std::min(size_t(pos), colours.size() - 2);
            float f = pos - float(i);
            const Rgba &a = colours[i], &b = colours[i + 1];
            c = Rgba{uint8_t(a.r + (b.r - a.r) * f), uint8_t(a.g + (b.g - a.g) * f),
                     uint8_t(a.b + (b.b - a.b) * f), uint8_t(a.a + (b.a - a.a) * f)};
        }
        for (int x = 0; x < img.width; ++x) {
            float m = mask.get(x - ox, y - oy);
            if (m <= 0) continue;
            uint8_t* p = layer.at(x, y);
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
            p[3] = uint8_t(std::clamp(m * float(c.a) + 0.5f, 0.0f, 255.0f));
        }
    }
    img.composite(layer, 0, 0);
}

}  // namespace

// Kernings are appended to out, so pass a fresh BakedFont. After a false return, its metrics may
// already have been written.
bool bakeFont(const FontRecipe& recipe, BakedFont& out) {
    FT_Library lib;
    if (FT_Init_FreeType(&lib)) return false;
    FT_Face face;
    if (FT_New_Face(lib, recipe.ttf.c_str(), 0, &face)) {
        std::fprintf(stderr, "assetgen: cannot load font %s\n", recipe.ttf.c_str());
        FT_Done_FreeType(lib);
        return false;
    }
    FT_Set_Pixel_Sizes(face, 0, FT_UInt(recipe.size));
    // FreeType gives these metrics in 1/64 pixel, so the shift by 6 yields whole pixels: 5120
    // becomes 80.
    out.base = int(face->size->metrics.ascender >> 6);
    out.lineHeight = int(face->size->metrics.height >> 6);
    // Border added on each side of a glyph. Outline 3, blur 4 and shadow (2, 5) give 3 + 8 + 5 + 1
    // = 17. The glyph offsets subtract it again, so a wider border does not move the text.
    const int margin = recipe.outline + recipe.shadowBlur * 2 +
                       std::max(std::abs(recipe.shadowX), std::abs(recipe.shadowY)) + 1;

    std::vector<Frame> frames;
    std::vector<BakedGlyph> glyphs;
    std::vector<uint32_t> present;
    for (uint32_t code : recipe.chars) {
        // Index 0 is the face's missing-glyph symbol, so characters the face lacks are left out.
        if (FT_Get_Char_Index(face, code) == 0) continue;
        if (FT_Load_Char(face, code, FT_LOAD_RENDER)) continue;
        FT_GlyphSlot g = face->glyph;
        BakedGlyph glyph;
        glyph.code = code;
        glyph.xadvance = int(g->advance.x >> 6) + recipe.advanceExtra;
        present.push_back(code);
        int bw = int(g->bitmap.width), bh = int(g->bitmap.rows);
        // A blank glyph such as the space has nothing to pack, but stays listed for its advance.
        if (bw == 0 || bh == 0) {
            glyphs.push_back(glyph);
            continue;
        }
        Alpha cover(bw + 2 * margin, bh + 2 * margin);
        for (int y = 0; y < bh; ++y)
            for (int x = 0; x < bw; ++x)
                cover.at(x + margin, y + margin) =
                    g->bitmap.buffer[y * g->bitmap.pitch + x] / 255.0f;
        Image img(cover.w, cover.h);
        // The gradient runs over the font's ascender, whatever the glyph's height.
        int top = margin + int(g->bitmap_top) - out.base;
        // This is the frame row of the baseline, and top lies base rows above it, possibly outside
        // the frame. With margin 5, bitmap_top 60 and base 80 they are 65 and -15, so the ink,
        // starting at row 5, begins a quarter of the way down the gradient.
        int bottom = margin + int(g->bitmap_top);
        // The shadow is cast by the outlined shape, and the outline is a solid shape rather than a
        // ring. The order shadow, outline, fill therefore matters: each covers the middle of the
        // one before.
        Alpha body = recipe.outline > 0 ? dilate(cover, recipe.outline) : cover;
        if (recipe.shadowX || recipe.shadowY || recipe.shadowBlur)
            paint(img, blur(body, recipe.shadowBlur), recipe.shadowX, recipe.shadowY,
                  {recipe.shadowColour}, 0, 1);
        if (recipe.outline > 0) paint(img, body, 0, 0, {recipe.outlineColour}, 0, 1);
        paint(img, cover, 0, 0, recipe.fill, top, bottom);
        glyph.xoffset = int(g->bitmap_left) - margin;
        // Distance from the top of the line down to the frame: 80 - 60 - 5 = 15 in the example
        // above.
        glyph.yoffset = out.base - int(g->bitmap_top) - margin;
        glyph.width = img.width;
        glyph.height = img.height;
        // The name records the glyph's index, which differs from the frame's index once a blank
        // glyph has been skipped. After packing it leads each position back to its glyph.
        frames.push_back(Frame{std::to_string(glyphs.size()), std::move(img), {}, 0, 0});
        glyphs.push_back(glyph);
    }
    if (FT_HAS_KERNING(face)) {
        // Both orders of a pair are tried, since kerning for (a, b) need not equal that for (b,
        // a). Amounts of zero whole pixels are dropped.
        for (uint32_t a : present)
            for (uint32_t b : present) {
                FT_Vector k;
                if (FT_Get_Kerning(face, FT_Get_Char_Index(face, a), FT_Get_Char_Index(face, b),
                                   FT_KERNING_DEFAULT, &k) == 0 &&
                    (k.x >> 6) != 0)
                    out.kernings.emplace_back(a, b, int(k.x >> 6));
            }
    }
    FT_Done_Face(face);
    FT_Done_FreeType(lib);

    AtlasOptions options;
    options.extrude = 0;
    if (!packAtlas(frames, options, out.page)) {
        std::fprintf(stderr, "assetgen: font %s does not fit one page\n", recipe.name.c_str());
        return false;
    }
    for (const Frame& f : frames) {
        BakedGlyph& glyph = glyphs[size_t(std::stoi(f.name))];
        glyph.x = f.x;
        glyph.y = f.y;
    }
    out.glyphs = std::move(glyphs);
    return true;
}

std::string bmfontXml(const FontRecipe& recipe, const BakedFont& font,
                      const std::string& pageFile) {
    std::ostringstream x;
    x << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<font>\n";
    x << "  <info face=\"" << escapeXml(recipe.name) << "\" size=\"" << recipe.size
      << "\" bold=\"0\" italic=\"0\" charset=\"\" unicode=\"1\" stretchH=\"100\" smooth=\"1\" "
         "aa=\"1\" "
         "padding=\"0,0,0,0\" spacing=\"2,2\"/>\n";
    x << "  <common lineHeight=\"" << font.lineHeight << "\" base=\"" << font.base << "\" scaleW=\""
      << font.page.width << "\" scaleH=\"" << font.page.height << "\" pages=\"1\" packed=\"0\"/>\n";
    x << "  <pages>\n    <page id=\"0\" file=\"" << escapeXml(pageFile) << "\"/>\n  </pages>\n";
    x << "  <chars count=\"" << font.glyphs.size() << "\">\n";
    // Blank glyphs are written too, with zero width and height, so that the reader learns their
    // advance.
    for (const BakedGlyph& g : font.glyphs)
        x << "    <char id=\"" << g.code << "\" x=\"" << g.x << "\" y=\"" << g.y << "\" width=\""
          << g.width << "\" height=\"" << g.height << "\" xoffset=\"" << g.xoffset
          << "\" yoffset=\"" << g.yoffset << "\" xadvance=\"" << g.xadvance
          << "\" page=\"0\" chnl=\"15\"/>\n";
    x << "  </chars>\n";
    x << "  <kernings count=\"" << font.kernings.size() << "\">\n";
    for (const auto& [a, b, amount] : font.kernings)
        x << "    <kerning first=\"" << a << "\" second=\"" << b << "\" amount=\"" << amount
          << "\"/>\n";
    x << "  </kernings>\n</font>\n";
    return x.str();
}

void drawText(Image& image, const std::string& ttf, int size, int x, int baseline,
              const std::string& text, Rgba colour) {
    // The library handle is created once and kept for later calls, whereas the face is opened and
    // closed on each call.
    static FT_Library lib = nullptr;
    if (!lib && FT_Init_FreeType(&lib)) return;
    FT_Face face;
    if (FT_New_Face(lib, ttf.c_str(), 0, &face)) return;
    FT_Set_Pixel_Sizes(face, 0, FT_UInt(size));
    // Each byte is taken as a character code of its own; UTF-8 sequences are not decoded.
    for (unsigned char c : text) {
        if (FT_Load_Char(face, c, FT_LOAD_RENDER)) continue;
        FT_GlyphSlot g = face->glyph;
        Image glyph(int(g->bitmap.width), int(g->bitmap.rows));
        for (int gy = 0; gy < glyph.height; ++gy)
            for (int gx = 0; gx < glyph.width; ++gx) {
                uint8_t* p = glyph.at(gx, gy);
                p[0] = colour.r;
                p[1] = colour.g;
                p[2] = colour.b;
                p[3] = uint8_t(g->bitmap.buffer[gy * g->bitmap.pitch + gx] * colour.a / 255);
            }
        // bitmap_top counts upwards from the baseline and image rows count downwards, hence the
        // subtraction. x serves as the pen and moves on by each advance.
        image.composite(glyph, x + g->bitmap_left, baseline - g->bitmap_top);
        x += int(g->advance.x >> 6);
    }
    FT_Done_Face(face);
}

}  // namespace assetgen

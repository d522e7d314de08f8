/*
 * Renders characters from a font file into one texture and describes them in BMFont XML, which
 * BitmapFont::fromXml then reads. The passes depend on each other: rasterising gives glyph sizes,
 * packing gives positions and the atlas height, and only then can the pixels and the XML be
 * written.
 */
#include "platform/runtime/FontGenerator.h"

#include <SDL.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>
#include <vector>

#include "base/core/Debug.h"

namespace zu {

namespace {

// The width is fixed; the height follows from the packing.
constexpr int ATLAS_WIDTH = 1024;
constexpr char32_t SPACE = U' ';

std::map<std::string, std::string>& families() {
    static std::map<std::string, std::string> f;
    return f;
}

std::vector<char32_t> decodeUtf8(const std::string& s) {
    std::vector<char32_t> out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // The lead byte's high bits give the sequence length; a byte matching none of the patterns
        // is taken as a single unit.
        int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
        // The shifted mask strips the length bits from the lead byte. For C3 A9, len is 2 and C3 &
        // 1F is 3; then 3 << 6 | 29 hex gives E9, "é".
        char32_t cp = len == 1 ? c : c & (0x7F >> len);
        for (int k = 1; k < len && i + k < s.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(cp);
        i += static_cast<size_t>(len);
    }
    return out;
}

// Covers what a double-quoted attribute value needs, so apostrophes and '>' pass unchanged.
std::string escapeXml(const std::string& s) {
    std::string out;
    for (char c : s) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

struct Glyph {
    char32_t code;
    int x = 0, y = 0, w = 0, h = 0;
    int xOffset = 0, yOffset = 0, advance = 0;
    // One alpha byte per pixel, w * h in all, row after row without padding.
    std::vector<uint8_t> coverage;
};

struct Library {
    FT_Library ft = nullptr;
    FT_Face face = nullptr;
    ~Library() {
        // The face goes first because FT_Done_FreeType destroys the faces still belonging to the
        // library. Being a destructor, this also covers the early returns in generate.
        if (face) FT_Done_Face(face);
        if (ft) FT_Done_FreeType(ft);
    }
};

}  // namespace

void FontGenerator::registerFamily(const std::string& family, const std::string& ttfPath) {
    families()[family] = ttfPath;
}

std::string FontGenerator::familyPath(const std::string& family) {
    auto it = families().find(family);
    return it == families().end() ? "" : it->second;
}

BitmapFontPtr FontGenerator::generateFromFamily(const std::string& family,
                                                const std::string& fontName,
                                                const std::string& chars, const Options& options) {
    std::string path = familyPath(family);
    if (path.empty()) {
        Debug::log("Unknown font family: " + family);
        return nullptr;
    }
    return generate(path, fontName, chars, options);
}

BitmapFontPtr FontGenerator::generate(const std::string& ttfPath, const std::string& fontName,
                                      const std::string& chars, const Options& options) {
    Library lib;
    // FreeType calls return zero on success, and the short circuit keeps a face from being opened
    // on a failed library.
    if (FT_Init_FreeType(&lib.ft) || FT_New_Face(lib.ft, ttfPath.c_str(), 0, &lib.face)) {
        Debug::log("Cannot open font file " + ttfPath);
        return nullptr;
    }
    // Rounds to whole pixels and keeps at least one: 12.5 becomes 13, 0.2 becomes 1.
    int px = std::max(1, static_cast<int>(std::lround(options.size)));
    FT_Set_Pixel_Sizes(lib.face, 0, static_cast<FT_UInt>(px));
    // FreeType metrics are in 1/64 pixel, so shifting by 6 gives whole pixels: 1184 becomes 18.
    int ascender = static_cast<int>(lib.face->size->metrics.ascender >> 6);
    int lineHeight = static_cast<int>(lib.face->size->metrics.height >> 6);

    auto codes = decodeUtf8(chars);
    // A space is added even when not asked for, so that its advance is in the font.
    if (std::find(codes.begin(), codes.end(), SPACE) == codes.end()) codes.push_back(SPACE);
    std::vector<Glyph> glyphs;
    for (char32_t code : codes) {
        // Repeated characters are rendered once: "AAB" gives A, B and the added space.
        if (std::any_of(glyphs.begin(), glyphs.end(),
                        [&](const Glyph& g) { return g.code == code; }))
            continue;
        if (FT_Load_Char(lib.face, code, FT_LOAD_RENDER)) continue;
        FT_GlyphSlot slot = lib.face->glyph;
        Glyph g;
        g.code = code;
        g.w = static_cast<int>(slot->bitmap.width);
        g.h = static_cast<int>(slot->bitmap.rows);
        g.xOffset = slot->bitmap_left;
        // bitmap_top counts upwards from the baseline, while the offset counts down from the top
        // of the line: ascender 18 and top 14 give 4.
        g.yOffset = ascender - slot->bitmap_top;
        g.advance = static_cast<int>(slot->advance.x >> 6);
        g.coverage.resize(static_cast<size_t>(g.w * g.h));
        // Rows are copied one by one because the bitmap's pitch can differ from its width. The
        // copy is needed since the next FT_Load_Char reuses the slot.
        for (int row = 0; row < g.h; ++row)
            std::copy_n(slot->bitmap.buffer + row * slot->bitmap.pitch, g.w,
                        g.coverage.begin() + row * g.w);
        glyphs.push_back(std::move(g));
    }

    // Shelf packing, rows of the tallest glyph in them.
    int pad = std::max(0, options.padding), x = pad, y = pad, rowH = 0;
    for (auto& g : glyphs) {
        // Glyphs without pixels, such as the space, take no room but stay in the list for their
        // advance.
        if (g.w == 0 || g.h == 0) continue;
        // With padding 2 and x at 1000, a glyph 22 wide ends exactly at 1024 and fits; one 23 wide
        // opens a new row.
        if (x + g.w + pad > ATLAS_WIDTH) {
            x = pad;
            y += rowH + pad;
            rowH = 0;
        }
        g.x = x, g.y = y;
        x += g.w + pad;
        rowH = std::max(rowH, g.h);
    }
    // The last row is still open, so its height is added here. The minimum of 1 matters when no
    // glyph has pixels and padding is 0.
    int height = std::max(1, y + rowH + pad);
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, ATLAS_WIDTH, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        Debug::log(std::string("Cannot make a font texture: ") + SDL_GetError());
        return nullptr;
    }
    SDL_FillRect(surface, nullptr, 0);
    // The colour is packed as 0xRRGGBB: 0xFF8000 splits into 255, 128 and 0.
    uint8_t r = (options.color >> 16) & 0xFF, gr = (options.color >> 8) & 0xFF,
            b = options.color & 0xFF;
    auto* pixels = static_cast<uint8_t*>(surface->pixels);
    for (auto& g : glyphs)
        for (int row = 0; row < g.h; ++row)
            for (int col = 0; col < g.w; ++col) {
                // The pitch is the surface's row length in bytes, and each pixel takes four.
                // RGBA32 means R, G, B, A in memory on either byte order, so p[3] is alpha.
                uint8_t* p = pixels + (g.y + row) * surface->pitch + (g.x + col) * 4;
                p[0] = r, p[1] = gr, p[2] = b,
                p[3] = g.coverage[static_cast<size_t>(row * g.w + col)];
            }
    auto texture = Texture::fromSurface(surface);
    if (!texture) return nullptr;
    texture->setName(fontName);

    std::string face = escapeXml(fontName);
    std::ostringstream xml;
    xml << "<font><info face=\"" << face << "\" size=\"" << px << "\"/>"
        << "<common lineHeight=\"" << lineHeight << "\" base=\"" << ascender << "\" scaleW=\""
        << ATLAS_WIDTH << "\" scaleH=\"" << height << "\" pages=\"1\"/>"
        << "<pages><page id=\"0\" file=\"" << face << "\"/></pages><chars count=\"" << glyphs.size()
        << "\">";
    for (auto& g : glyphs)
        xml << "<char id=\"" << static_cast<uint32_t>(g.code) << "\" x=\"" << g.x << "\" y=\""
            << g.y << "\" width=\"" << g.w << "\" height=\"" << g.h << "\" xoffset=\"" << g.xOffset
            << "\" yoffset=\"" << g.yOffset << "\" xadvance=\"" << g.advance
            << "\" page=\"0\" chnl=\"15\"/>";
    xml << "</chars></font>";
    // Page id 0 in the XML corresponds to the single texture passed here.
    auto font = BitmapFont::fromXml(xml.str(), {texture});
    if (!font) return nullptr;
    // Reached only when both the texture and the font were built, so a failed call registers
    // nothing here.
    BitmapFont::registerFont(fontName, font);
    return font;
}

}  // namespace zu

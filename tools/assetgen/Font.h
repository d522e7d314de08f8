#pragma once

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "Image.h"

namespace assetgen {

struct Rgba {
    uint8_t r = 255, g = 255, b = 255, a = 255;
};

// How one bitmap font is baked: the face, its size, the characters, and the
// looks drawn under and over the glyph (all optional).
struct FontRecipe {
    std::string name;  // the BMFont face, which the game asks for by name
    std::string ttf;
    int size = 80;
    std::vector<uint32_t> chars;
    // Fill: one colour, or a vertical gradient from ascender to baseline.
    std::vector<Rgba> fill{Rgba{}};
    int outline = 0;
    Rgba outlineColour{40, 30, 50, 255};
    int shadowX = 0, shadowY = 0, shadowBlur = 0;
    Rgba shadowColour{0, 0, 0, 110};
    int advanceExtra = 0;
};

struct BakedGlyph {
    uint32_t code = 0;
    int x = 0, y = 0, width = 0, height = 0;
    int xoffset = 0, yoffset = 0, xadvance = 0;
};

struct BakedFont {
    Image page;
    std::vector<BakedGlyph> glyphs;
    std::vector<std::tuple<uint32_t, uint32_t, int>> kernings;
    int lineHeight = 0, base = 0;
};

// Renders the recipe's glyphs with FreeType and packs them into one page.
// Logs and returns false when the face cannot be loaded or the page overflows.
bool bakeFont(const FontRecipe& recipe, BakedFont& out);
// The AngelCode BMFont XML descriptor of a baked font.
std::string bmfontXml(const FontRecipe& recipe, const BakedFont& font, const std::string& pageFile);

// Draws text in a plain face into image (for the contact sheets).
void drawText(Image& image, const std::string& ttf, int size, int x, int baseline,
              const std::string& text, Rgba colour);

}  // namespace assetgen

#pragma once

#include <cstdint>
#include <string>

#include "platform/display/BitmapFont.h"

namespace zu {

// Renders bitmap fonts at run time from TrueType files (FreeType): every
// glyph of a set at one size and colour, packed into one texture, and
// registered for text fields under a font name. The space always gets its
// advance, whether or not the set lists it.
class FontGenerator {
  public:
    struct Options {
        double size = 80;           // pixels per em
        uint32_t color = 0xFFFFFF;  // 0xRRGGBB; coverage becomes alpha
        int padding = 2;            // empty pixels around each glyph in the texture
    };

    // Families are known by name ("Segoe UI") and found in a file.
    static void registerFamily(const std::string& family, const std::string& ttfPath);
    static std::string familyPath(const std::string& family);

    // chars is UTF-8. Null (and a logged error) when the file cannot be read.
    static BitmapFontPtr generate(const std::string& ttfPath, const std::string& fontName,
                                  const std::string& chars, const Options& options);
    static BitmapFontPtr generateFromFamily(const std::string& family, const std::string& fontName,
                                            const std::string& chars, const Options& options);
};

}  // namespace zu

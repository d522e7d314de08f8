/*
 * Renders a small glyph set from a TrueType file into a bitmap font, then checks its characters,
 * metrics and pixel colour. The font is found again through the BitmapFont registry, which is
 * shared across tests, so the entry is removed at the end. Failures are expected as null results
 * with a log line.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/runtime/FontGenerator.h"
#include "support/base/LogCapture.h"

using namespace zu;

namespace {
const char* TTF = "/usr/share/fonts/truetype/open-sans/OpenSans-Light.ttf";
}

TEST(RuntimeFontGenerator, RendersTheGlyphSetInItsColourAndRegistersTheFont) {
    if (!std::filesystem::exists(TTF)) GTEST_SKIP() << "no Open Sans on this machine";
    FontGenerator::registerFamily("Test Light", TTF);
    FontGenerator::Options options;
    options.size = 40;
    options.color = 0x20A0FF;
    auto font = FontGenerator::generateFromFamily("Test Light", "TestFont", "AB1.é", options);
    ASSERT_TRUE(font);
    EXPECT_EQ(BitmapFont::get("TestFont"), font);
    // The text is UTF-8, so the two bytes of the accented letter must be decoded to the single
    // code 0xE9.
    for (int code : {65, 66, 49, 46, 0xE9}) EXPECT_TRUE(font->hasChar(code)) << code;
    EXPECT_FALSE(font->hasChar('C'));
    EXPECT_GT(font->lineHeight(), 40);

    // The space is there without being asked for: an advance and no pixels.
    const auto* space = font->glyph(' ');
    ASSERT_TRUE(space);
    EXPECT_GT(space->xAdvance, 0);
    // Measured at 40, the size it was generated at, so advances and kerning add up without
    // scaling.
    EXPECT_DOUBLE_EQ(font->lineWidth("A A", 40), font->glyph('A')->xAdvance * 2 + space->xAdvance +
                                                     font->kerning('A', ' ') +
                                                     font->kerning(' ', 'A'));

    // The glyph's opaque pixels carry the colour.
    const auto* a = font->glyph('A');
    ASSERT_TRUE(a && a->texture);
    SDL_Surface* pixels = a->texture->copyPixels();
    ASSERT_TRUE(pixels);
    uint8_t best[4] = {0, 0, 0, 0};
    for (int y = 0; y < pixels->h; ++y)
        for (int x = 0; x < pixels->w; ++x) {
            uint8_t r, g, b, al;
            // Pitch is in bytes and may include padding; dividing by 4 turns it into a row step in
            // 32-bit pixels.
            Uint32 px = static_cast<Uint32*>(pixels->pixels)[y * pixels->pitch / 4 + x];
            SDL_GetRGBA(px, pixels->format, &r, &g, &b, &al);
            // Keeps the most opaque pixel, since the soft edges of a glyph are a poor place to
            // read its colour.
            if (al > best[3]) best[0] = r, best[1] = g, best[2] = b, best[3] = al;
        }
    SDL_FreeSurface(pixels);
    EXPECT_EQ(best[3], 255);
    EXPECT_EQ(best[0], 0x20);
    EXPECT_EQ(best[1], 0xA0);
    EXPECT_EQ(best[2], 0xFF);
    BitmapFont::unregisterFont("TestFont");
}

TEST(RuntimeFontGenerator, AnUnknownFamilyOrFileIsLoggedNotThrown) {
    test::LogCapture log;
    EXPECT_EQ(FontGenerator::generateFromFamily("No Such Family", "X", "A", {}), nullptr);
    EXPECT_EQ(FontGenerator::generate("/no/such.ttf", "X", "A", {}), nullptr);
    EXPECT_EQ(BitmapFont::get("X"), nullptr);
    // One line for each failed call.
    EXPECT_EQ(log.lines().size(), 2u);
}

/*
 * Checks text layout with a small bitmap font whose measures are simple enough to work out by
 * hand, and then the reading of that font from files. The layout tests refer to the font by its
 * registered name, so the fixture registers it before each test and takes it out again afterwards.
 * Box sizes follow the advance widths, while text bounds follow the glyph images, which end one
 * unit earlier at size 10.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <fstream>

#include "platform/DisplayFixtures.h"
#include "platform/display/TextField.h"
#include "support/base/LogCapture.h"

namespace zu {
namespace {

class TextLayoutTest : public ::testing::Test {
  protected:
    void SetUp() override { BitmapFont::registerFont("Blocks", test::blockFont()); }
    void TearDown() override { BitmapFont::unregisterFont("Blocks"); }

    static TextFormat format(double size, HAlign h = HAlign::Center, VAlign v = VAlign::Center) {
        TextFormat f;
        f.font = "Blocks";
        f.size = size;
        f.hAlign = h;
        f.vAlign = v;
        return f;
    }
    // The box starts at 0 by 0; turning on self-sizing replaces it with the measured size of the
    // text.
    static TextFieldPtr selfSized(const std::string& text, TextFormat f) {
        auto t = TextField::create(0, 0, text, f);
        t->setAutoSize(true);
        return t;
    }
};

TEST_F(TextLayoutTest, SelfSizedBoxFollowsAdvancesKerningAndSpacing) {
    struct Case {
        const char* text;
        double size, spacing, width, height;
    };
    // At size 10 most letters advance 7 and a line is 12 high, and both grow with the size. "Hello
    // World" has nine such letters, a space and a W: 63 + 4 + 9 = 76. "ABC" with spacing 3 has two
    // gaps: 21 + 6 = 27. An empty text is 0 wide but still one line high.
    const Case cases[] = {
        // A(0) V(7-2) A(12): the last glyph ends at 12 + 7.
        {"AVA", 10, 0, 19, 12},
        {"AVA", 20, 0, 38, 24},
        // The space advances 4 and the W 9.
        {"Hello World", 10, 0, 76, 12},
        // Spacing goes between glyphs, not after the last.
        {"ABC", 10, 3, 27, 12},
        // Line breaks still break; the widest line sets the width.
        {"AB\nABCD", 10, 0, 28, 24},
        {"", 10, 0, 0, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TextFormat f = format(c.size);
        f.letterSpacing = c.spacing;
        auto t = selfSized(c.text, f);
        EXPECT_DOUBLE_EQ(t->boxWidth(), c.width);
        EXPECT_DOUBLE_EQ(t->boxHeight(), c.height);
        EXPECT_DOUBLE_EQ(t->width(), c.width);
    }
}

TEST_F(TextLayoutTest, SelfSizedTextDoesNotWrapAndCentresItsLines) {
    auto t = selfSized("AB\nABCD", format(10));
    EXPECT_EQ(t->numLines(), 2);
    // The short line sits in the middle of the long one.
    EXPECT_DOUBLE_EQ(t->textBounds().x, 0);
    Rectangle first = t->glyphs().getBounds(&t->glyphs());
    // 27 and not the box width of 28: the last glyph's image is 6 wide, one less than its advance.
    EXPECT_DOUBLE_EQ(first.width, 27);
    // The spaces would allow a break, but a self-sized box has no width limit to wrap at.
    auto wide = selfSized("AAAA AAAA AAAA AAAA AAAA AAAA", format(10));
    EXPECT_EQ(wide->numLines(), 1);
}

// The text bounds have to stay within the box on all four sides. The applied size may only go down
// from the requested one, and stays equal to it when the text already fits.
TEST_F(TextLayoutTest, ShrinkToFitNeverLeavesTheBoxNorGrows) {
    struct Case {
        const char* text;
        double boxW, boxH, size;
        bool shrinks;
    };
    const Case cases[] = {
        {"Hi", 200, 100, 20, false},
        {"The quick brown fox jumps over the lazy dog", 100, 30, 20, true},
        {"The quick brown fox jumps over the lazy dog", 200, 60, 45, true},
        // One long word shrinks rather than being cut in two.
        {"WWWWWWWWWW", 40, 40, 20, true},
        {"line one\nline two\nline three", 400, 30, 20, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto t = TextField::create(c.boxW, c.boxH, c.text, format(c.size));
        t->setAutoScale(true);
        Rectangle b = t->textBounds();
        EXPECT_GE(b.x, 0);
        EXPECT_GE(b.y, 0);
        EXPECT_LE(b.right(), c.boxW);
        EXPECT_LE(b.bottom(), c.boxH);
        EXPECT_LE(t->appliedSize(), c.size);
        EXPECT_EQ(t->appliedSize() < c.size, c.shrinks);
        // The box itself stays as given.
        EXPECT_DOUBLE_EQ(t->boxWidth(), c.boxW);
        EXPECT_DOUBLE_EQ(t->boxHeight(), c.boxH);
    }
    // Ten W advance 90, and the last image ends one unit earlier, at 89. Size 5 would need 44.5
    // and does not fit into 40; size 4 needs 35.6.
    auto word = TextField::create(40, 40, "WWWWWWWWWW", format(20));
    word->setAutoScale(true);
    EXPECT_EQ(word->numLines(), 1);
    // 89 units at size 10 must fit 40: the largest whole step from 20 is 4.
    EXPECT_DOUBLE_EQ(word->appliedSize(), 4);
}

TEST_F(TextLayoutTest, WordsWrapAtSpacesWithinTheWidth) {
    // "AAA BBB" ends at 46 by advances (its last glyph at 45); the next word
    // would end at 57 > 50.
    auto t = TextField::create(50, 100, "AAA BBB CCC", format(10, HAlign::Left, VAlign::Top));
    EXPECT_EQ(t->numLines(), 2);
    Rectangle b = t->textBounds();
    EXPECT_DOUBLE_EQ(b.x, 0);
    EXPECT_DOUBLE_EQ(b.y, 2);
    EXPECT_DOUBLE_EQ(b.right(), 45);
    // The second line starts at 12, its glyphs begin 2 below the line's top and are 8 high, so the
    // text ends at 22.
    EXPECT_DOUBLE_EQ(b.bottom(), 12 + 2 + 8);
}

// Lines are placed by advance width and line height, not by the images. Centred: (100 - 14) / 2 =
// 43 across, and (50 - 12) / 2 = 19 plus the glyph offset of 2 gives 21 down. Right and bottom:
// 100 - 14 = 86 and 50 - 12 + 2 = 40.
TEST_F(TextLayoutTest, AlignmentPlacesTheTextInTheBox) {
    struct Case {
        HAlign h;
        VAlign v;
        double x, y;
    };
    // "AB" is 14 wide by advances, its glyphs 13 wide from x 0 and 8 high from y 2.
    const Case cases[] = {
        {HAlign::Left, VAlign::Top, 0, 2},
        {HAlign::Center, VAlign::Center, 43, 21},
        {HAlign::Right, VAlign::Bottom, 86, 40},
        {HAlign::Right, VAlign::Top, 86, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.h) << "/" << int(c.v));
        auto t = TextField::create(100, 50, "AB", format(10, c.h, c.v));
        Rectangle b = t->textBounds();
        EXPECT_DOUBLE_EQ(b.x, c.x);
        EXPECT_DOUBLE_EQ(b.y, c.y);
        EXPECT_DOUBLE_EQ(b.width, 13);
        EXPECT_DOUBLE_EQ(b.height, 8);
    }
    EXPECT_EQ(parseHAlign("right"), HAlign::Right);
    EXPECT_EQ(parseVAlign("bottom"), VAlign::Bottom);
    EXPECT_EQ(parseHAlign("middle"), HAlign::Center);
}

// A new text is measured again without a further call, and the box goes from 2 * 7 = 14 to 4 * 7 =
// 28. The revision number has to grow along with it.
TEST_F(TextLayoutTest, ChangingTheTextLaysItOutAgain) {
    auto t = selfSized("AB", format(10));
    EXPECT_DOUBLE_EQ(t->boxWidth(), 14);
    uint64_t before = t->revision();
    t->setText("ABCD");
    EXPECT_DOUBLE_EQ(t->boxWidth(), 28);
    EXPECT_GT(t->revision(), before);
    // One quad per glyph with pixels; the space has none.
    t->setText("A B");
    // Two visible letters at four vertices each.
    EXPECT_EQ(t->glyphs().numVertices(), 8);
}

// Two fields ask for the same missing font, and the log may name it only once. Both fields are
// still created, with no glyphs to draw.
TEST_F(TextLayoutTest, UnknownFontIsLoggedOnceAndDrawsNothing) {
    test::LogCapture log;
    TextFormat f = format(10);
    f.font = "No Such Font";
    auto t = TextField::create(100, 50, "AB", f);
    auto again = TextField::create(100, 50, "CD", f);
    EXPECT_EQ(t->glyphs().numVertices(), 0);
    EXPECT_EQ(again->glyphs().numVertices(), 0);
    int lines = 0;
    // The comparison adds 1 for each line that names the font and 0 for the others.
    for (auto& l : log.lines()) lines += l.find("No Such Font") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

// The page image and the font description are written to the same directory, and the font is then
// loaded through the path of the description alone.
TEST(TextFont, ReadsBmFontFilesWithTheirPages) {
    test::TempDir dir;
    SDL_Surface* page = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(page, nullptr, 0xFFFFFFFF);
    ASSERT_EQ(IMG_SavePNG(page, dir.file("blocks.png").c_str()), 0);
    SDL_FreeSurface(page);
    // The temporary stream closes at the end of this statement, so the file is complete before it
    // is read.
    std::ofstream(dir.file("blocks.fnt")) << test::blockFontXml("Block Face");

    auto font = BitmapFont::fromFile(dir.file("blocks.fnt"));
    ASSERT_TRUE(font);
    EXPECT_EQ(font->name(), "Block Face");
    EXPECT_DOUBLE_EQ(font->size(), 10);
    EXPECT_DOUBLE_EQ(font->lineHeight(), 12);
    ASSERT_TRUE(font->glyph('W'));
    EXPECT_DOUBLE_EQ(font->glyph('W')->xAdvance, 9);
    EXPECT_DOUBLE_EQ(font->kerning('A', 'V'), -2);
    // The space is a known glyph with an advance but no image, which is why it adds no quad to a
    // text.
    EXPECT_FALSE(font->glyph(' ')->texture);
}

// A wrong root element, XML that breaks off, and a missing file each give no font and exactly one
// log line.
TEST(TextFont, BadInputIsLoggedAndGivesNoFont) {
    test::LogCapture log;
    EXPECT_FALSE(BitmapFont::fromXml("<notAFont/>", {}));
    EXPECT_FALSE(BitmapFont::fromXml("<font><info", {}));
    EXPECT_FALSE(BitmapFont::fromFile("/nonexistent/font.fnt"));
    EXPECT_EQ(log.lines().size(), 3u);

    // A page id near 2^32 would have sized the page list to it.
    test::TempDir dir;
    // The first id is the largest 32-bit value, 2^32 - 1; the second shows that a far smaller id,
    // 256, is refused as well.
    for (const char* id : {"4294967295", "256"}) {
        // Emptied in each round, so the message found below belongs to this id.
        log.clear();
        std::ofstream(dir.file("wild.fnt"))
            << "<font><info face=\"x\" size=\"10\"/><common lineHeight=\"12\" base=\"10\"/>"
               "<pages><page id=\""
            << id << "\" file=\"wild.png\"/></pages></font>";
        EXPECT_FALSE(BitmapFont::fromFile(dir.file("wild.fnt"))) << id;
        EXPECT_TRUE(log.contains(std::string("BitmapFont: page id ") + id + " out of range"));
    }
}

}  // namespace
}  // namespace zu

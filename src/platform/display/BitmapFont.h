#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/core/Object.h"
#include "platform/display/Geometry.h"
#include "platform/render/Texture.h"

namespace zu {

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Center, Bottom };
// "left", "center", "right" / "top", "center", "bottom"; anything else is the centre.
HAlign parseHAlign(const std::string& s);
VAlign parseVAlign(const std::string& s);

// One laid-out glyph: its texture and where it goes, in the text's space.
struct CharLocation {
    TexturePtr texture;
    double x = 0, y = 0, scale = 1;
    int charId = 0;
};

struct TextLayoutOptions {
    double width = 0, height = 0;  // the box
    double size = 0;               // the wanted size; 0 means the font's own
    HAlign hAlign = HAlign::Center;
    VAlign vAlign = VAlign::Center;
    double letterSpacing = 0;  // points added after every glyph, at the wanted size
    double leading = 0;        // points added between lines
    bool wordWrap = true;      // wrap at spaces within the width
    bool autoScale = false;    // lower the size until the text fits the box
    bool clip = false;         // leave out lines that pass the box
};

struct TextLayout {
    std::vector<CharLocation> chars;
    double size = 0;    // the size used (lower than asked when shrunk)
    Rectangle bounds;   // of the laid-out glyph boxes, in the text's space
    double width = 0;   // the widest line, by advances
    double height = 0;  // the lines' heights with leading
    int lines = 0;
};

// A bitmap font in the BMFont XML format: glyph regions on one or more page
// textures, offsets and advances, kerning pairs.
class BitmapFont : public Object {
  public:
    std::string className() const override { return "BitmapFont"; }

    // Far more page images than any font has.
    static constexpr size_t MAX_PAGES = 256;

    // pages: the page textures in the order of their ids. Null (and a logged
    // error) on malformed XML.
    static std::shared_ptr<BitmapFont> fromXml(const std::string& xml,
                                               std::vector<TexturePtr> pages);
    // Reads the .fnt file and its page images (relative to the file); null
    // when one cannot be read or a page id is not below MAX_PAGES.
    static std::shared_ptr<BitmapFont> fromFile(const std::string& path);

    // Fonts by name for text fields. Registering a name again replaces it.
    static void registerFont(const std::string& name, std::shared_ptr<BitmapFont> font);
    static void unregisterFont(const std::string& name);
    static std::shared_ptr<BitmapFont> get(const std::string& name);

    const std::string& name() const { return name_; }  // the face of the file
    double size() const { return size_; }
    double lineHeight() const { return lineHeight_; }
    double baseline() const { return base_; }
    bool hasChar(int id) const { return chars_.count(id) != 0; }
    // The code points of UTF-8 text, as the fonts read it: malformed bytes
    // are skipped.
    static std::vector<int> codePoints(const std::string& utf8);

    TextLayout layout(const std::string& text, const TextLayoutOptions& options) const;
    // The width of one line at the given size, without wrapping.
    double lineWidth(const std::string& line, double size, double letterSpacing = 0) const;

    struct Glyph {
        int id = 0;
        double xOffset = 0, yOffset = 0, xAdvance = 0;
        TexturePtr texture;  // null for glyphs without pixels (space)
        double width = 0, height = 0;
    };
    const Glyph* glyph(int id) const;
    double kerning(int first, int second) const;

  private:
    // Lines laid out at scale 1 with a wrap width in font units (<=0: no wrap).
    // brokeWord reports a word cut because it alone was wider than the wrap width.
    std::vector<std::vector<CharLocation>> arrange(const std::vector<int>& codes, double wrapWidth,
                                                   double spacing, std::vector<double>* lineWidths,
                                                   bool* brokeWord = nullptr) const;

    std::string name_;
    double size_ = 0, lineHeight_ = 0, base_ = 0;
    std::map<int, Glyph> chars_;
    std::map<std::pair<int, int>, double> kernings_;
    std::vector<TexturePtr> pages_;
};

using BitmapFontPtr = std::shared_ptr<BitmapFont>;

}  // namespace zu

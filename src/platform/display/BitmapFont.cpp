/*
 * Loads bitmap fonts from an XML descriptor and its page images, keeps them in a registry by name,
 * and lays text out as positioned glyphs. fromFile() loads the pages and hands them to fromXml(),
 * which cuts each glyph's texture from its page. Text goes through codePoints() to arrange(),
 * which works in font units, that is, at size_; lineWidth() and layout() divide widths and spacing
 * by the scale on the way in and multiply the results by it on the way out.
 */
#include "platform/display/BitmapFont.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <pugixml.hpp>
#include <sstream>

#include "base/core/Debug.h"
#include "base/core/Storage.h"

namespace zu {

namespace {

// The map is built on first use, so a font can be registered even while other static objects are
// still being initialised.
std::map<std::string, BitmapFontPtr>& registry() {
    static std::map<std::string, BitmapFontPtr> fonts;
    return fonts;
}

// The glyph pointer leads into the font's own table, so a Placed is good only while the font lives
// and its table is unchanged.
struct Placed {
    const BitmapFont::Glyph* glyph;
    double pen;  // the glyph's origin on the line, in font units
};

}  // namespace

std::vector<int> BitmapFont::codePoints(const std::string& s) {
    std::vector<int> out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = s[i];
        // The high bits of the UTF-8 lead byte give the length: 0xC3 >> 5 is 6, so two bytes. A
        // stray continuation byte gives 0; it is skipped alone, as is the lead byte of a sequence
        // cut short by the end of the string.
        int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (len == 0 || i + len > s.size()) {
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload bits. For 0xC3 0xA9 it is 0x1F, which leaves 3,
        // and (3 << 6) | 0x29 makes 233.
        int cp = len == 1 ? c : c & (0xFF >> (len + 1));
        for (int k = 1; k < len; ++k) cp = (cp << 6) | (s[i + k] & 0x3F);
        out.push_back(cp);
        i += len;
    }
    return out;
}

// Text that names no known alignment falls back to the centre, as in parseVAlign().
HAlign parseHAlign(const std::string& s) {
    return s == "left" ? HAlign::Left : s == "right" ? HAlign::Right : HAlign::Center;
}

VAlign parseVAlign(const std::string& s) {
    return s == "top" ? VAlign::Top : s == "bottom" ? VAlign::Bottom : VAlign::Center;
}

std::shared_ptr<BitmapFont> BitmapFont::fromXml(const std::string& xml,
                                                std::vector<TexturePtr> pages) {
    pugi::xml_document doc;
    pugi::xml_parse_result ok = doc.load_string(xml.c_str());
    pugi::xml_node font = doc.child("font");
    if (!ok || !font) {
        Debug::log(std::string("BitmapFont: not a font descriptor: ") + ok.description());
        return nullptr;
    }
    auto f = std::make_shared<BitmapFont>();
    f->pages_ = std::move(pages);
    pugi::xml_node info = font.child("info"), common = font.child("common");
    f->name_ = info.attribute("face").as_string();
    // A negative size asks for character height rather than cell height;
    // either way it is the size the glyphs were drawn at.
    f->size_ = std::abs(info.attribute("size").as_double());
    f->lineHeight_ = common.attribute("lineHeight").as_double();
    f->base_ = common.attribute("base").as_double();
    // lineWidth() and layout() divide by size_, so it must not stay 0: the line height stands in
    // for a missing size, and 1 for a missing line height.
    if (f->size_ <= 0) f->size_ = f->lineHeight_ > 0 ? f->lineHeight_ : 1;
    for (pugi::xml_node c : font.child("chars").children("char")) {
        Glyph g;
        g.id = c.attribute("id").as_int();
        g.xOffset = c.attribute("xoffset").as_double();
        g.yOffset = c.attribute("yoffset").as_double();
        g.xAdvance = c.attribute("xadvance").as_double();
        g.width = c.attribute("width").as_double();
        g.height = c.attribute("height").as_double();
        size_t page = c.attribute("page").as_uint();
        // A glyph with no area or no loaded page, typically the space, keeps a null texture:
        // arrange() still advances the pen over it but returns no CharLocation for it.
        if (g.width > 0 && g.height > 0 && page < f->pages_.size() && f->pages_[page]) {
            g.texture = Texture::fromTexture(
                f->pages_[page],
                {c.attribute("x").as_double(), c.attribute("y").as_double(), g.width, g.height});
        }
        f->chars_[g.id] = std::move(g);
    }
    // The key is an ordered pair, so the kerning of A before V is separate from that of V before
    // A.
    for (pugi::xml_node k : font.child("kernings").children("kerning"))
        f->kernings_[{k.attribute("first").as_int(), k.attribute("second").as_int()}] =
            k.attribute("amount").as_double();
    return f;
}

std::shared_ptr<BitmapFont> BitmapFont::fromFile(const std::string& path) {
    Storage::FileText file = Storage::readFile(path);
    if (!file.ok()) {
        Debug::log("BitmapFont: cannot read " + path);
        return nullptr;
    }
    std::string xml = std::move(file.text);
    // This parse only finds the page files, whose names are relative to the descriptor's folder;
    // fromXml() parses the same text again for the glyphs.
    pugi::xml_document doc;
    if (!doc.load_string(xml.c_str()) || !doc.child("font")) {
        Debug::log("BitmapFont: not a font descriptor: " + path);
        return nullptr;
    }
    std::vector<TexturePtr> pages;
    std::filesystem::path dir = std::filesystem::path(path).parent_path();
    for (pugi::xml_node p : doc.child("font").child("pages").children("page")) {
        size_t id = p.attribute("id").as_uint();
        // Ids count up from 0; a wild one would size the page list after it.
        if (id >= MAX_PAGES) {
            Debug::log("BitmapFont: page id " + std::to_string(id) + " out of range: " + path);
            return nullptr;
        }
        // Pages may come in any order. An id that is skipped leaves a null entry, which fromXml()
        // accepts by giving its glyphs no texture.
        if (pages.size() <= id) pages.resize(id + 1);
        pages[id] = Texture::fromFile((dir / p.attribute("file").as_string()).string());
        if (!pages[id]) return nullptr;
    }
    return fromXml(xml, std::move(pages));
}

// Registering a null font removes the name, so get() never finds an entry without a font.
void BitmapFont::registerFont(const std::string& name, std::shared_ptr<BitmapFont> font) {
    if (font)
        registry()[name] = std::move(font);
    else
        registry().erase(name);
}

void BitmapFont::unregisterFont(const std::string& name) {
    registry().erase(name);
}

std::shared_ptr<BitmapFont> BitmapFont::get(const std::string& name) {
    auto it = registry().find(name);
    return it == registry().end() ? nullptr : it->second;
}

const BitmapFont::Glyph* BitmapFont::glyph(int id) const {
    auto it = chars_.find(id);
    return it == chars_.end() ? nullptr : &it->second;
}

double BitmapFont::kerning(int first, int second) const {
    auto it = kernings_.find({first, second});
    return it == kernings_.end() ? 0 : it->second;
}

// Breaks lines at newlines, and at wrapWidth when it is above 0. Widths are appended to lineWidths
// and brokeWord is only ever set to true, so the caller must clear both beforehand. Lines without
// a visible glyph are returned too, which keeps lines and widths matched by index.
std::vector<std::vector<CharLocation>> BitmapFont::arrange(const std::vector<int>& codes,
                                                           double wrapWidth, double spacing,
                                                           std::vector<double>* lineWidths,
                                                           bool* brokeWord) const {
    // Lines as placed glyphs; a word that alone is wider than the wrap width
    // is broken where it overflows.
    std::vector<std::vector<Placed>> lines(1);
    // Runs parallel to lines: the index of the latest space on each line, or -1 for none.
    std::vector<int> lastSpace(1, -1);
    double pen = 0;
    int previous = -1;
    auto extent = [](const Placed& p) {
        // A glyph may be drawn past its advance, so the further edge counts: pen 10, advance 8,
        // offset 1 and width 9 give 20, not 18.
        return std::max(p.pen + p.glyph->xAdvance, p.pen + p.glyph->xOffset + p.glyph->width);
    };
    for (int code : codes) {
        if (code == '\r') continue;
        if (code == '\n') {
            lines.emplace_back();
            lastSpace.push_back(-1);
            pen = 0;
            previous = -1;
            continue;
        }
        const Glyph* g = glyph(code);
        // A code the font lacks takes no room and leaves `previous` as it was, so its two
        // neighbours are kerned against each other.
        if (!g) continue;
        double x = pen + (previous >= 0 ? kerning(previous, code) : 0);
        auto& line = lines.back();
        Placed placed{g, x};
        // A space never starts a new line and may hang over the edge. An empty line accepts a
        // glyph of any width, or one wider than the wrap width would never be placed.
        if (wrapWidth > 0 && !line.empty() && code != ' ' && extent(placed) > wrapWidth) {
            std::vector<Placed> moved;
            int space = lastSpace.back();
            if (space >= 0) {
                moved.assign(line.begin() + space + 1, line.end());
                line.resize(space);  // the space at the break goes
            }
            if (space < 0 && brokeWord) *brokeWord = true;
            // Growing the outer vector may leave `line` dangling, so the old line is cut
            // beforehand and lines.back() is used from here on.
            lines.emplace_back();
            lastSpace.push_back(-1);
            // Moves the unfinished word to pen 0. For "AB CD" with advances of 10 and a wrap width
            // of 45, D at 40 overflows: C moves from 30 to 0 and D to 10. With nothing to move,
            // the new glyph itself starts at 0.
            double shift = moved.empty() ? x : moved.front().pen;
            for (Placed p : moved) {
                p.pen -= shift;
                lines.back().push_back(p);
            }
            x -= shift;
            placed.pen = x;
        }
        if (code == ' ') lastSpace.back() = static_cast<int>(lines.back().size());
        lines.back().push_back(placed);
        pen = x + g->xAdvance + spacing;
        previous = code;
    }
    std::vector<std::vector<CharLocation>> out;
    for (auto& line : lines) {
        double width = 0;
        std::vector<CharLocation> locs;
        for (const Placed& p : line) {
            // Measured before the texture test, so spaces count towards the width, trailing ones
            // too.
            width = std::max(width, extent(p));
            if (!p.glyph->texture) continue;
            CharLocation c;
            c.texture = p.glyph->texture;
            c.x = p.pen + p.glyph->xOffset;
            c.y = p.glyph->yOffset;
            c.charId = p.glyph->id;
            locs.push_back(std::move(c));
        }
        if (lineWidths) lineWidths->push_back(width);
        out.push_back(std::move(locs));
    }
    return out;
}

double BitmapFont::lineWidth(const std::string& line, double size, double letterSpacing) const {
    // A size of 0 or less means the font's own. For a font of size 32 asked for at 16 the scale is
    // 0.5, so a letter spacing of 2 goes in as 4 and comes out as 2 again.
    double scale = (size > 0 ? size : size_) / size_;
    std::vector<double> widths;
    arrange(codePoints(line), 0, letterSpacing / scale, &widths);
    double w = 0;
    for (double v : widths) w = std::max(w, v);
    return w * scale;
}

TextLayout BitmapFont::layout(const std::string& text, const TextLayoutOptions& o) const {
    const std::vector<int> codes = codePoints(text);
    double size = o.size > 0 ? o.size : size_;
    const bool sized = o.width > 0 && o.height > 0;
    std::vector<std::vector<CharLocation>> lines;
    std::vector<double> widths;
    double scale = 1;
    // Shrinking steps down one point at a time, so the result is the largest
    // whole step below the asked size that fits.
    for (;;) {
        scale = size / size_;
        widths.clear();
        const bool wrap = o.wordWrap && o.width > 0;
        bool broke = false;
        lines =
            arrange(codes, wrap ? o.width / scale : 0, o.letterSpacing / scale, &widths, &broke);
        // Without autoScale or a full box the first pass stands. At size 1 the loop ends even if
        // the text still does not fit.
        if (!o.autoScale || !sized || size <= 1) break;
        // Shrinking rather than cutting a word in two.
        double maxWidth = 0;
        for (double w : widths) maxWidth = std::max(maxWidth, w * scale);
        // Leading is not scaled and lies only between lines: 3 lines of 40 at scale 0.5 with
        // leading 4 take 60 + 8 = 68. arrange() returns at least one line, so the unsigned size()
        // - 1 cannot wrap.
        double height = lines.size() * lineHeight_ * scale + (lines.size() - 1) * o.leading;
        if (!broke && maxWidth <= o.width + 1e-9 && height <= o.height + 1e-9) break;
        size = std::max(1.0, size - 1);
    }

    TextLayout out;
    out.size = size;
    out.lines = static_cast<int>(lines.size());
    double maxWidth = 0;
    for (double w : widths) maxWidth = std::max(maxWidth, w * scale);
    const double lineStep = lineHeight_ * scale + o.leading;
    const double textHeight = lines.size() * lineHeight_ * scale + (lines.size() - 1) * o.leading;
    out.width = maxWidth;
    out.height = textHeight;
    const double boxW = o.width > 0 ? o.width : maxWidth;
    const double boxH = o.height > 0 ? o.height : textHeight;
    // Text taller than its box starts above it: for 120 in a box of 100, top is -10 when centred
    // and -20 at the bottom.
    double top = o.vAlign == VAlign::Top      ? 0
                 : o.vAlign == VAlign::Bottom ? boxH - textHeight
                                              : (boxH - textHeight) / 2;
    bool first = true;
    for (size_t i = 0; i < lines.size(); ++i) {
        double lineTop = top + i * lineStep;
        // Clipping drops whole lines, from the first whose bottom passes the box; out.lines,
        // out.width and out.height still describe the full text.
        if (o.clip && sized && lineTop + lineHeight_ * scale > boxH + 1e-9) break;
        double w = widths[i] * scale;
        double left = o.hAlign == HAlign::Left    ? 0
                      : o.hAlign == HAlign::Right ? boxW - w
                                                  : (boxW - w) / 2;
        for (CharLocation& c : lines[i]) {
            c.x = left + c.x * scale;
            c.y = lineTop + c.y * scale;
            c.scale = scale;
            Rectangle r{c.x, c.y, c.texture->width() * scale, c.texture->height() * scale};
            // The first glyph seeds the bounds, so the default rectangle takes no part in the
            // union.
            out.bounds = first ? r : out.bounds.united(r);
            first = false;
            out.chars.push_back(std::move(c));
        }
    }
    // With no visible glyph placed, the bounds shrink to an empty rectangle at the point where the
    // alignment would put the text.
    if (first) {
        double left = o.hAlign == HAlign::Left ? 0 : o.hAlign == HAlign::Right ? boxW : boxW / 2;
        out.bounds = {left, top, 0, 0};
    }
    return out;
}

}  // namespace zu

/*
 * Draws PNG sheets of the assets in a directory tree, so that they can be checked by eye.
 * writePreviews walks the tree and chooses a renderer by file type: texture atlases, fonts,
 * animation archives and room descriptions each get sheets as they are met, while PNGs without a
 * descriptor are gathered by directory and drawn after the walk. The renderers report failure by
 * returning false, and the results are combined so that the walk continues with the next file.
 * Malformed JSON is different: its exception is not caught here and ends the whole run.
 */
#include <zip.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include "Build.h"
#include "Font.h"
#include "Image.h"

namespace assetgen {

namespace {

// drawText returns quietly when this face cannot be opened, so the sheets then come out without
// labels.
const char* LABEL_FONT = "/usr/share/fonts/truetype/open-sans/OpenSans-Regular.ttf";
// Sizes in pixels, apart from COLUMNS. A cell is a THUMB square with a LABEL strip below for two
// lines of text, and GAP separates the cells and borders the sheet.
constexpr int THUMB = 200, LABEL = 34, GAP = 12, COLUMNS = 6;

struct Entry {
    std::string name;
    Image image;
};

// Flattens a relative path into a single file name, so that all sheets fit in one directory:
// ui/icons becomes ui_icons.png.
std::string sheetName(const fs::path& rel) {
    std::string s = rel.string();
    std::replace(s.begin(), s.end(), '/', '_');
    return s + ".png";
}

// Clips the rectangle to the image and writes alpha 255 whatever c.a holds, which keeps sheet
// backgrounds opaque.
void fill(Image& img, int x, int y, int w, int h, Rgba c) {
    for (int yy = std::max(0, y); yy < std::min(img.height, y + h); ++yy)
        for (int xx = std::max(0, x); xx < std::min(img.width, x + w); ++xx) {
            uint8_t* p = img.at(xx, yy);
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = 255;
        }
}

// One cell per frame: the frame on a checkerboard, fitted to the cell, with
// its name and size underneath.
bool writeSheet(const std::vector<Entry>& entries, const fs::path& path) {
    // An empty atlas yields no sheet and counts as success. Returning here also keeps cols above
    // zero for the division below.
    if (entries.empty()) return true;
    int cols = std::min<int>(COLUMNS, int(entries.size()));
    // Rounds up: 13 entries in 6 columns give (13 + 5) / 6 = 3 rows.
    int rows = (int(entries.size()) + cols - 1) / cols;
    Image sheet(cols * (THUMB + GAP) + GAP, rows * (THUMB + LABEL + GAP) + GAP);
    fill(sheet, 0, 0, sheet.width, sheet.height, Rgba{46, 52, 64, 255});
    for (size_t i = 0; i < entries.size(); ++i) {
        int cx = GAP + int(i % size_t(cols)) * (THUMB + GAP);
        int cy = GAP + int(i / size_t(cols)) * (THUMB + LABEL + GAP);
        // The checkerboard makes transparent areas visible. Its squares are 10 pixels wide, and
        // their colour follows the parity of (x + y) / 10.
        for (int y = 0; y < THUMB; y += 10)
            for (int x = 0; x < THUMB; x += 10)
                fill(sheet, cx + x, cy + y, 10, 10,
                     ((x + y) / 10) % 2 ? Rgba{96, 104, 120, 255} : Rgba{110, 118, 134, 255});
        const Image& img = entries[i].image;
        // Capping k at 1 shows small images at their true size. A 400x100 image gets k = 0.5,
        // becomes 200x50 and is centred 75 pixels down the cell. The lower limit of 1 keeps very
        // thin images from vanishing: 1000x2 would otherwise end up with height 0.
        double k = std::min(1.0, std::min(double(THUMB) / img.width, double(THUMB) / img.height));
        int w = std::max(1, int(img.width * k)), h = std::max(1, int(img.height * k));
        sheet.composite(k < 1 ? img.scaled(w, h) : img, cx + (THUMB - w) / 2, cy + (THUMB - h) / 2);
        std::string size = std::to_string(img.width) + "x" + std::to_string(img.height);
        drawText(sheet, LABEL_FONT, 14, cx + 2, cy + THUMB + 15, entries[i].name,
                 Rgba{236, 239, 244, 255});
        drawText(sheet, LABEL_FONT, 12, cx + 2, cy + THUMB + 30, size, Rgba{160, 170, 186, 255});
    }
    return writePng(sheet, path.string());
}

// Draws a line of text with a baked bitmap font, to check its glyphs and metrics.
void drawBitmapText(Image& dst, const Image& page, const pugi::xml_node& font, int x, int y,
                    const std::string& text) {
    std::map<uint32_t, pugi::xml_node> chars;
    for (pugi::xml_node c : font.child("chars").children("char"))
        chars[c.attribute("id").as_uint()] = c;
    for (unsigned char ch : text) {
        auto it = chars.find(ch);
        // A character the font does not have is skipped without moving x.
        if (it == chars.end()) continue;
        const pugi::xml_node& c = it->second;
        int w = c.attribute("width").as_int(), h = c.attribute("height").as_int();
        // Blank glyphs draw nothing but still advance. Kerning entries are not read, so the
        // spacing shown comes from xadvance alone.
        if (w > 0 && h > 0)
            dst.composite(page.crop(c.attribute("x").as_int(), c.attribute("y").as_int(), w, h),
                          x + c.attribute("xoffset").as_int(), y + c.attribute("yoffset").as_int());
        x += c.attribute("xadvance").as_int();
    }
}

bool fontSheet(const fs::path& fnt, const fs::path& out) {
    pugi::xml_document doc;
    if (!doc.load_file(fnt.c_str())) return false;
    pugi::xml_node font = doc.child("font");
    Image page;
    // The page's file name is taken relative to the directory of the descriptor.
    if (!readPng(
            (fnt.parent_path() / font.child("pages").child("page").attribute("file").as_string())
                .string(),
            page))
        return false;
    int line = font.child("common").attribute("lineHeight").as_int();
    const char* lines[] = {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", "abcdefghijklmnopqrstuvwxyz",
                           "0123456789 +15s 20,000 x3", "!?.,:;'\"()-/&%#@*",
                           "LEVEL UP! Rewards claimed!"};
    // Five lines of text, with 20 pixels above and below.
    Image sheet(1900, line * 5 + 40);
    // A dark upper half and a light lower half show how the fill, outline and shadow stand out
    // against both.
    fill(sheet, 0, 0, sheet.width, sheet.height / 2, Rgba{46, 52, 64, 255});
    fill(sheet, 0, sheet.height / 2, sheet.width, sheet.height - sheet.height / 2,
         Rgba{120, 180, 220, 255});
    for (int i = 0; i < 5; ++i) drawBitmapText(sheet, page, font, 20, 20 + i * line, lines[i]);
    return writePng(sheet, out.string());
}

// Reads a whole entry into out. A read shorter than the size the archive states counts as failure,
// by which time out has already been resized.
bool zipEntry(zip_t* z, const char* name, std::string& out) {
    zip_stat_t st;
    if (zip_stat(z, name, 0, &st) != 0) return false;
    zip_file_t* f = zip_fopen(z, name, 0);
    if (!f) return false;
    out.resize(size_t(st.size));
    bool ok = zip_fread(f, out.data(), st.size) == zip_int64_t(st.size);
    zip_fclose(f);
    return ok;
}

// Draws src into dst through the part's transform (nearest sampling).
void drawPart(Image& dst, const Image& src, const nlohmann::json& p, double k) {
    // k scales the position and the scale factors, but not the pivot, which is measured in pixels
    // of the source image.
    const double x = p.value("x", 0.0) * k, y = p.value("y", 0.0) * k;
    const double px = p.value("pivotX", 0.0), py = p.value("pivotY", 0.0);
    const double sx = p.value("scaleX", 1.0) * k, sy = p.value("scaleY", 1.0) * k;
    const double r = p.value("rotation", 0.0), alpha = p.value("alpha", 1.0);
    // A zero scale would be divided by in the mapping back to the source. Negative scales are
    // allowed and mirror the part.
    if (sx == 0 || sy == 0 || alpha <= 0) return;
    const double c = std::cos(r), s = std::sin(r);
    // The four corners are mapped forwards to find the box the part covers, so that only pixels in
    // that box are tested.
    double minX = 1e9, minY = 1e9, maxX = -1e9, maxY = -1e9;
    for (auto [qx, qy] : {std::pair{0.0, 0.0},
                          {double(src.width), 0.0},
                          {0.0, double(src.height)},
                          {double(src.width), double(src.height)}}) {
        double ux = (qx - px) * sx, uy = (qy - py) * sy;
        double X = x + c * ux - s * uy, Y = y + s * ux + c * uy;
        minX = std::min(minX, X), maxX = std::max(maxX, X), minY = std::min(minY, Y),
        maxY = std::max(maxY, Y);
    }
    Image layer(dst.width, dst.height);
    for (int Y = std::max(0, int(minY)); Y < std::min(dst.height, int(maxY) + 1); ++Y)
        for (int X = std::max(0, int(minX)); X < std::min(dst.width, int(maxX) + 1); ++X) {
            // Runs the transform backwards: remove the position, rotate by -r, divide by the
            // scale, add the pivot. Starting from the target leaves no holes when a part is
            // enlarged. The 0.5 samples pixel centres: unrotated, with x = 10, sx = 0.5 and no
            // pivot, X = 12 gives 2.5 / 0.5, source column 5.
            double dx = X + 0.5 - x, dy = Y + 0.5 - y;
            int qx = int(std::floor(px + (c * dx + s * dy) / sx));
            int qy = int(std::floor(py + (-s * dx + c * dy) / sy));
            // The corners of a rotated part's box lie outside the part itself.
            if (qx < 0 || qy < 0 || qx >= src.width || qy >= src.height) continue;
            const uint8_t* q = src.at(qx, qy);
            uint8_t* d = layer.at(X, Y);
            std::copy_n(q, 3, d);
            d[3] = uint8_t(q[3] * alpha);
        }
    dst.composite(layer, 0, 0);
}

// Eight frames of an animation bundle side by side, at half size.
bool animationSheet(const fs::path& file, const fs::path& out) {
    int err = 0;
    zip_t* z = zip_open(file.c_str(), ZIP_RDONLY, &err);
    if (!z) return false;
    std::string manifestText, xml, png, timelineText;
    bool ok = zipEntry(z, "manifest.json", manifestText) && zipEntry(z, "atlas.xml", xml) &&
              zipEntry(z, "atlas.png", png);
    nlohmann::json manifest = ok ? nlohmann::json::parse(manifestText) : nlohmann::json();
    // Only the first timeline of the manifest is drawn.
    std::string name = ok ? manifest.at("timelines").at(0).get<std::string>() : "";
    ok = ok && zipEntry(z, ("timelines/" + name + ".json").c_str(), timelineText);
    // Closed before ok is tested, so that the archive is released on both paths.
    zip_close(z);
    if (!ok) return false;
    // readPng takes a path, so the atlas bytes pass through a temporary file beside the output,
    // which is removed whether or not it could be read.
    fs::path tmp = out.string() + ".atlas.png";
    writeText(tmp, png);
    Image page;
    bool read = readPng(tmp.string(), page);
    fs::remove(tmp);
    if (!read) return false;
    pugi::xml_document doc;
    doc.load_string(xml.c_str());
    // Each texture is cut out once here and then reused by all eight frames.
    std::map<std::string, Image> textures;
    for (pugi::xml_node s : doc.child("TextureAtlas").children("SubTexture"))
        textures[s.attribute("name").as_string()] =
            page.crop(s.attribute("x").as_int(), s.attribute("y").as_int(),
                      s.attribute("width").as_int(), s.attribute("height").as_int());
    const nlohmann::json timeline = nlohmann::json::parse(timelineText);
    const auto& frames = timeline.at("frames");
    const double k = 0.5;
    const int fw = int(timeline.value("width", 800) * k),
              fh = int(timeline.value("height", 600) * k);
    const int shots = 8;
    Image sheet(shots * (fw + GAP) + GAP, fh + 2 * GAP + LABEL);
    fill(sheet, 0, 0, sheet.width, sheet.height, Rgba{46, 52, 64, 255});
    for (int i = 0; i < shots; ++i) {
        // Spreads the shots evenly from the first frame: 40 frames give 0, 5, 10 and so on up to
        // 35, while 4 frames show each one twice. The timeline needs at least one frame.
        size_t f = frames.size() * size_t(i) / shots;
        Image shot(fw, fh);
        fill(shot, 0, 0, fw, fh, Rgba{120, 180, 220, 255});
        // Parts are drawn in list order, so later ones cover earlier ones. A part whose texture is
        // not in the atlas is left out.
        for (const auto& p : frames[f].at("parts")) {
            auto it = textures.find(p.at("texture").get<std::string>());
            if (it != textures.end()) drawPart(shot, it->second, p, k);
        }
        sheet.blit(shot, GAP + i * (fw + GAP), GAP);
        drawText(sheet, LABEL_FONT, 14, GAP + i * (fw + GAP), fh + GAP + 20,
                 "frame " + std::to_string(f), Rgba{236, 239, 244, 255});
    }
    return writePng(sheet, out.string());
}

// A hidden-object room as the player sees it: the picture with every item
// put back at its layer's place, at half size.
bool roomSheet(const fs::path& assets, const fs::path& psdFile, const fs::path& out) {
    // The name read from this file selects both the background under assets and the item page
    // beside the file itself.
    const nlohmann::json psd = nlohmann::json::parse(readText(psdFile));
    const std::string i = psd.at("name").get<std::string>();
    Image room, page;
    if (!readPng((assets / "games/hiddenObject" / ("scene" + i) / ("bg" + i + ".png")).string(),
                 room) ||
        !readPng((psdFile.parent_path() / ("items" + i + ".png")).string(), page))
        return false;
    const nlohmann::json frames =
        nlohmann::json::parse(readText(psdFile.parent_path() / ("items" + i + "-json.json")))
            .at("frames");
    for (const auto& layer : psd.at("layers")) {
        // Item frames are keyed by the layer's source with an underscore in front. Layers without
        // such a frame are skipped.
        std::string frame = "_" + layer.at("source").get<std::string>();
        if (!frames.contains(frame)) continue;
        const auto& f = frames[frame].at("frame");
        // Compositing in layer order lets later items overlap earlier ones, at full size; the
        // result is only halved when it is written.
        room.composite(page.crop(f.at("x"), f.at("y"), f.at("w"), f.at("h")), layer.at("x"),
                       layer.at("y"));
    }
    return writePng(room.scaled(room.width / 2, room.height / 2), out.string());
}

}  // namespace

bool writePreviews(const fs::path& assets, const fs::path& dir) {
    fs::create_directories(dir);
    bool ok = true;
    std::map<fs::path, std::vector<Entry>> loose;
    for (const auto& e : fs::recursive_directory_iterator(assets)) {
        const fs::path& p = e.path();
        fs::path rel = fs::relative(p, assets);
        // Skips every path containing etc2, and those whose path relative to assets begins with a
        // dot.
        if (rel.string().find("etc2") != std::string::npos || rel.string()[0] == '.') continue;
        if (p.extension() == ".xml") {
            pugi::xml_document doc;
            // XML files that do not load or are not atlases are passed over without counting as
            // failures.
            if (!doc.load_file(p.c_str()) || !doc.child("TextureAtlas")) continue;
            Image page;
            if (!readPng(
                    (p.parent_path() / doc.child("TextureAtlas").attribute("imagePath").as_string())
                        .string(),
                    page)) {
                std::fprintf(stderr, "assetgen: preview: cannot read the page of %s\n", p.c_str());
                ok = false;
                continue;
            }
            std::vector<Entry> entries;
            for (pugi::xml_node s : doc.child("TextureAtlas").children("SubTexture"))
                entries.push_back(
                    {s.attribute("name").as_string(),
                     page.crop(s.attribute("x").as_int(), s.attribute("y").as_int(),
                               s.attribute("width").as_int(), s.attribute("height").as_int())});
            // The call stands to the left of && so that it runs even after an earlier failure;
            // with ok first, all later sheets would be skipped. The branches below keep the same
            // order.
            ok = writeSheet(entries, dir / sheetName(rel.parent_path() / p.stem())) && ok;
        } else if (p.extension() == ".json" && p.stem().string().rfind("psd-data", 0) == 0) {
            // substr(8) drops the psd-data prefix, so psd-data3.json becomes room_3.png.
            ok = roomSheet(assets, p, dir / ("room_" + p.stem().string().substr(8) + ".png")) && ok;
        } else if (p.extension() == ".zip") {
            ok = animationSheet(p, dir / ("anim_" + p.stem().string() + ".png")) && ok;
        } else if (p.extension() == ".fnt") {
            ok = fontSheet(p, dir / sheetName(rel.parent_path() / ("font_" + p.stem().string()))) &&
                 ok;
        } else if (p.extension() == ".png") {
            fs::path stem = p.parent_path() / p.stem();
            // A PNG sharing its name with an .xml or .fnt file is treated as that descriptor's
            // page and is not shown as a loose image.
            if (fs::exists(stem.string() + ".xml") || fs::exists(stem.string() + ".fnt")) continue;
            Image img;
            if (readPng(p.string(), img))
                loose[rel.parent_path()].push_back({p.stem().string(), img});
        }
    }
    for (auto& [rel, entries] : loose) {
        // Directory iteration has no guaranteed order, so sorting by name keeps the layout stable
        // between runs.
        std::sort(entries.begin(), entries.end(),
                  [](const Entry& a, const Entry& b) { return a.name < b.name; });
        // The loose prefix sets these sheets apart from atlas sheets: images in ui/icons go to
        // loose_ui_icons.png.
        ok = writeSheet(entries, dir / sheetName("loose" / rel)) && ok;
    }
    return ok;
}

}  // namespace assetgen

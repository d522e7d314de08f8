// Checks the asset tree that the build makes: the names the game loads, the
// atlases, fonts, sounds and data files it reads.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>
#include <set>
#include <sstream>
#include <tuple>
#include <vector>

#include "assets/AssetFiles.h"

namespace zu::assets_test {
namespace {

// Subfolders that hold the same art once per variant; tests that loop over them expect the same
// names in both.
const std::vector<std::string> VARIANTS{"etc1", "etc2"};

// What one atlas must hold. Its files are <folder>/<variant>/<name>.png and .xml; `frames` lists
// the names that have to be there, and further frames are allowed.
struct AtlasSpec {
    std::string folder;  // below assets/, without the variant
    std::string name;
    std::vector<std::string> frames;
};

// Adds every base with every suffix to the names given: for the domino atlas below, 20 names plus
// 5 bases times 2 suffixes make 30.
std::vector<std::string> withSuffixes(std::vector<std::string> names,
                                      const std::vector<std::string>& bases,
                                      const std::vector<std::string>& suffixes) {
    for (const auto& b : bases)
        for (const auto& s : suffixes) names.push_back(b + s);
    return names;
}

// Read by two tests: one asks that the files exist, the other opens them and checks the frames. An
// entry added here is therefore checked in both variants without further code.
const std::vector<AtlasSpec> COMMON_ATLASES{
    {"common/ui/core",
     "ui_core",
     {"dialog", "dialog_small", "dialog_pane_narrow", "button_close", "button_basic", "button_wide",
      "button_large", "notification", "timer_bg", "timer_base", "progress_bar_wide_empty",
      "progress_bar_wide_full", "progress_bar_handle", "progress_bar_divide_star_dark",
      "progress_bar_divide_star_lit", "arrow_down"}},
    {"common/ui/core_icons",
     "ui_core_icons",
     {"icon_trophy", "icon_share", "icon_close", "icon_replay", "play_video", "icon_hourglass",
      "icon_home", "icon_play", "icon_play_2", "volume_mute", "volume_up", "icon_back", "icon_hint",
      "icon_lives_capacity", "icon_coin", "headline", "coinamount_3", "coinamount_4",
      "coinamount_5"}},
    {"games/domino/ui/game", "ui_game", {"hand_tap", "icon_heart"}},
    {"games/domino/ui/map",
     "ui_map",
     {"levelmarker_unlocked", "levelmarker_bw", "star_full", "star_empty", "star_full_bw",
      "star_empty_bw", "checkmark"}},
    {"games/domino/game", "game",
     withSuffixes(
         {"piece_v_shadow", "piece_v_outside", "piece_v_inside", "layer_0",        "layer_1",
          "layer_2",        "layer_3",         "layer_4",        "layer_5",        "hole_v",
          "hole_v_2",       "hole_v_bg",       "piece_v_locked", "unlocked_arrow", "locked_arrow",
          "bomb_red_timer", "icon_lock",       "bonus_bg",       "button_blank",   "icon_menu"},
         {"bonus_coins", "bonus_life", "bonus_hint", "bonus_key", "bonus_coin"},
         {"_empty", "_full"})},
};

// Names without folder or extension; each must exist as a .wav in at least one of the folders
// below.
const std::vector<std::string> SOUNDS{
    "tick",     "tick_short", "click1",    "click2",      "click3", "click_pop", "pop",
    "confirm",  "sparkles1",  "sparkles2", "cancel",      "won",    "finished",  "choir",
    "computer", "unlock",     "boom",      "bombdown",    "coins",  "pickup",    "chain1",
    "swish",    "gameover",   "star",      "result_star", "chop1",  "chop2"};

// The decoding test walks these folders too and opens each .wav it finds, listed above or not.
const std::vector<std::string> SOUND_FOLDERS{"common/audio", "games/domino/audio/sounds",
                                             "games/lumberjack/audio"};

// A missing file reads as an empty string. Binary mode keeps the bytes as they are, which the Ogg
// reader further down depends on.
std::string readText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// accept() reports bad JSON as false where parse() would throw, so a caller can check several
// files and name each bad one.
bool parses(const fs::path& p) {
    return fs::is_regular_file(p) && nlohmann::json::accept(readText(p));
}

// One frame's rectangle, in pixels of its atlas page.
struct Sub {
    std::string name;
    int x, y, w, h;
};

// A missing attribute reads as 0 or an empty name and raises no error, so a damaged entry shows up
// later as a frame without size. A document that failed to load gives an empty list.
std::vector<Sub> subTextures(const pugi::xml_document& doc) {
    std::vector<Sub> subs;
    for (pugi::xml_node s : doc.child("TextureAtlas").children("SubTexture"))
        subs.push_back({s.attribute("name").as_string(), s.attribute("x").as_int(),
                        s.attribute("y").as_int(), s.attribute("width").as_int(),
                        s.attribute("height").as_int()});
    return subs;
}

// Compares all four channels, alpha included.
bool samePixel(const uint8_t* a, const uint8_t* b) {
    return std::equal(a, a + 4, b);
}

// Holds no data: the tests only read the built tree, each opening the files it needs, so they can
// run in any order. The folder itself is looked up once for the whole suite.
class AssetTree : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(fs::is_directory(ASSETS)) << "build the assets target first";
    }
};

// The paths are gathered first and then checked with EXPECT, so one run lists every missing file
// and does not stop at the first.
TEST_F(AssetTree, CommonFoldersHoldEveryNamedFile) {
    std::vector<fs::path> expected{"splash.jpg",
                                   "games/domino/font/Hobo Std Shadow.fnt",
                                   "games/domino/font/Hobo Std Outlined.fnt",
                                   "games/domino/font/goldenfont.fnt",
                                   "games/domino/data/levels_base.json",
                                   "games/domino/data/balance_base.json",
                                   "games/domino/data/text.json"};
    for (const char* name :
         {"menu_bg", "menu_logo", "menu_domino", "menu_HO", "menu_tower", "menu_lumberjack",
          "logo_domino", "logo_HO", "logo_tower", "logo_lumberjack", "banner"})
        expected.push_back(fs::path("menu/bg") / (std::string(name) + ".png"));
    for (const char* name :
         {"star_particle_config", "star_particle_red_config", "fire_particle_config",
          "fairies_particle_config", "bomb_explosion_config"})
        expected.push_back(fs::path("common/effects") / (std::string(name) + ".xml"));
    for (const char* name : {"star_particle", "particle_sparkle", "dust_particle"})
        expected.push_back(fs::path("common/effects") / (std::string(name) + ".png"));
    // These lie in a folder per variant, so each is expected twice.
    for (const std::string& v : VARIANTS) {
        expected.push_back(fs::path("menu") / v / "item_round_background.png");
        for (const AtlasSpec& a : COMMON_ATLASES) {
            expected.push_back(fs::path(a.folder) / v / (a.name + ".png"));
            expected.push_back(fs::path(a.folder) / v / (a.name + ".xml"));
        }
    }
    for (const fs::path& p : expected) EXPECT_TRUE(fs::is_regular_file(ASSETS / p)) << p;

    for (const std::string& sound : SOUNDS) {
        // The folder does not matter: a sound passes if any of the three has it.
        bool found = std::any_of(
            SOUND_FOLDERS.begin(), SOUND_FOLDERS.end(),
            [&](const std::string& f) { return fs::exists(ASSETS / f / (sound + ".wav")); });
        EXPECT_TRUE(found) << sound;
    }
}

// Checks the metadata first, then each frame's place on the page, its distance to the others, and
// at last the pixels around it.
TEST_F(AssetTree, AtlasesNameEveryFrameInsideTheirPageWithoutOverlapOrBleeding) {
    for (const AtlasSpec& spec : COMMON_ATLASES)
        for (const std::string& v : VARIANTS) {
            SCOPED_TRACE(spec.name + " " + v);
            fs::path dir = ASSETS / spec.folder / v;
            pugi::xml_document doc;
            ASSERT_TRUE(doc.load_file((dir / (spec.name + ".xml")).c_str()));
            std::string imagePath = doc.child("TextureAtlas").attribute("imagePath").as_string();
            // The path is relative to the XML file, so a bare file name means that the page lies
            // beside it.
            EXPECT_EQ(imagePath, spec.name + ".png");
            Picture page(dir / imagePath);
            ASSERT_TRUE(page.ok()) << IMG_GetError();

            std::vector<Sub> subs = subTextures(doc);
            std::set<std::string> names;
            for (const Sub& s : subs) names.insert(s.name);
            for (const std::string& f : spec.frames)
                EXPECT_TRUE(names.count(f)) << "missing frame " << f;
            // The set drops repeats, so it is smaller than the list if two frames share a name.
            EXPECT_EQ(names.size(), subs.size()) << "a frame name is repeated";

            for (size_t i = 0; i < subs.size(); ++i) {
                const Sub& s = subs[i];
                // At least one pixel must stay free on each side for the rim. A frame 40 wide at x
                // = 1 ends before column 41, so the page has to be 42 wide or more.
                EXPECT_TRUE(s.w > 0 && s.h > 0 && s.x >= 1 && s.y >= 1 &&
                            s.x + s.w < page.width() && s.y + s.h < page.height())
                    << s.name << " lies outside its page";
                // Starting at i + 1 compares each pair once and no frame with itself.
                for (size_t j = i + 1; j < subs.size(); ++j) {
                    const Sub& o = subs[j];
                    // Two frames need two free pixels between them on at least one axis, one for
                    // the rim of each. If one ends before column 41, the next may start at 43: 41
                    // + 1 < 43 holds, while 42 would fail.
                    bool apart = s.x + s.w + 1 < o.x || o.x + o.w + 1 < s.x ||
                                 s.y + s.h + 1 < o.y || o.y + o.h + 1 < s.y;
                    EXPECT_TRUE(apart) << s.name << " touches " << o.name;
                }
                // The pixels just outside a frame repeat its edge, so that
                // filtering never pulls in a neighbour or transparent black.
                if (s.x < 1 || s.y < 1 || s.x + s.w >= page.width() || s.y + s.h >= page.height())
                    continue;
                // The test above skips frames at the page's border, which have already failed:
                // at() checks no range, so reading their rim would leave the page.
                bool extruded = true;
                // The left and right rims, row by row, up to the first difference. The next loop
                // does the top and bottom; the four corner pixels of the rim are not compared.
                for (int y = s.y; y < s.y + s.h && extruded; ++y)
                    extruded = samePixel(page.at(s.x - 1, y), page.at(s.x, y)) &&
                               samePixel(page.at(s.x + s.w, y), page.at(s.x + s.w - 1, y));
                for (int x = s.x; x < s.x + s.w && extruded; ++x)
                    extruded = samePixel(page.at(x, s.y - 1), page.at(x, s.y)) &&
                               samePixel(page.at(x, s.y + s.h), page.at(x, s.y + s.h - 1));
                EXPECT_TRUE(extruded) << s.name << " has no extruded rim";
            }
        }
}

// The folders are written out with their variant because the elevator atlas has none.
TEST_F(AssetTree, MiniGameAtlasesHoldTheirFrames) {
    const std::vector<std::tuple<fs::path, std::string, std::vector<std::string>>> atlases{
        {"games/tower/etc1", "game_tower", {"wall", "cloud", "tinyguy", "tree1", "tree2"}},
        {"games/tower/etc2", "game_tower", {"wall", "cloud", "tinyguy", "tree1", "tree2"}},
        {"games/lumberjack/etc1",
         "game_lumberjack",
         {"trunk", "twig", "twig_2", "lumberjack", "lumberjack_chop"}},
        {"games/lumberjack/etc2",
         "game_lumberjack",
         {"trunk", "twig", "twig_2", "lumberjack", "lumberjack_chop"}},
        {"games/elevator", "game_elevator", {"shaft", "magnet", "elevator"}}};
    for (const auto& [folder, name, frames] : atlases) {
        SCOPED_TRACE(folder / name);
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_file((ASSETS / folder / (name + ".xml")).c_str()));
        std::map<std::string, Sub> subs;
        // Keyed by name for the lookups below. Asking the map for an absent name adds an entry of
        // size 0, so a missing frame fails the size checks and does not crash them.
        for (const Sub& sub : subTextures(doc)) subs[sub.name] = sub;
        for (const std::string& f : frames) EXPECT_TRUE(subs.count(f)) << f;
        // These two sizes are exact, where the other frames here only need to exist.
        if (name == "game_tower") {
            EXPECT_EQ(subs["wall"].w, 600);
            EXPECT_EQ(subs["wall"].h, 100);
        }
        if (name == "game_elevator") {
            EXPECT_EQ(subs["magnet"].w, 69);
            EXPECT_EQ(subs["magnet"].h, 384);
        }
    }
}

// Three files describe a room's items: the layer list, the frame JSON and the atlas XML. They must
// agree on names and sizes, or an item would be drawn in the wrong place or not be found.
TEST_F(AssetTree, HiddenObjectRoomsPlaceMoreThanSixItemsBelowTheTopBar) {
    // The top bar is 208 units of a 1080 band fitted to the 1200-wide stage.
    const int topBar = 208 * 1200 / 1080;
    for (int room = 0; room < 3; ++room) {
        SCOPED_TRACE("room " + std::to_string(room));
        const std::string i = std::to_string(room);
        Picture bg(ASSETS / "games/hiddenObject" / ("scene" + i) / ("bg" + i + ".png"));
        ASSERT_TRUE(bg.ok());
        EXPECT_EQ(bg.width(), 1200);
        EXPECT_EQ(bg.height(), 1648);
        for (const std::string& variant : VARIANTS) {
            const fs::path dir = ASSETS / "games/hiddenObject" / ("items" + i) / variant;
            auto psd = nlohmann::json::parse(readText(dir / ("psd-data" + i + ".json")));
            // `auto` copies the frames out of the parsed document, which is a temporary; a
            // reference to them would dangle.
            auto frames =
                nlohmann::json::parse(readText(dir / ("items" + i + "-json.json")))["frames"];
            pugi::xml_document doc;
            ASSERT_TRUE(doc.load_file((dir / ("items" + i + ".xml")).c_str()));
            std::map<std::string, Sub> subs;
            for (const Sub& sub : subTextures(doc)) subs[sub.name] = sub;
            EXPECT_GT(frames.size(), 6u);
            // The map drops repeated names, so equal sizes also rule out a doubled frame in the
            // XML.
            EXPECT_EQ(subs.size(), frames.size());
            EXPECT_EQ(psd["layers"][0]["name"], "Background_back");
            // Every frame has its layer, numbered without gaps, inside the room.
            for (size_t n = 0; n < frames.size(); ++n) {
                // The same item has three spellings: for n = 0 it is layer_0.png in the layer
                // list, _layer_0.png in the frame JSON and _layer_0 in the XML.
                const std::string source = "layer_" + std::to_string(n) + ".png";
                ASSERT_TRUE(frames.contains("_" + source)) << source;
                const Sub& sub = subs["_layer_" + std::to_string(n)];
                // Searched by source and not by position, since the list starts with the
                // background and its order is not the numbering.
                auto layer =
                    std::find_if(psd["layers"].begin(), psd["layers"].end(),
                                 [&](const nlohmann::json& l) { return l["source"] == source; });
                ASSERT_NE(layer, psd["layers"].end()) << source;
                // The atlas must hold the item at the size it has in the room, with no scaling
                // between the two.
                EXPECT_EQ((*layer)["width"], sub.w);
                EXPECT_EQ((*layer)["height"], sub.h);
                // The item's upper edge may touch the bar's lower edge at 231 but not go above it.
                EXPECT_GE((*layer)["y"].get<int>(), topBar) << (*layer)["name"];
                // The far edge may lie exactly on the room's border: an item 80 wide can start at
                // x = 1120 at most.
                EXPECT_LE((*layer)["x"].get<int>() + sub.w, 1200);
                EXPECT_LE((*layer)["y"].get<int>() + sub.h, 1648);
                EXPECT_FALSE((*layer)["name"].get<std::string>().empty());
            }
        }
    }
}

// Sizes are read from the XML of the etc1 atlas alone. A frame that is missing reads as 0 x 0 and
// fails here too.
TEST_F(AssetTree, BoardArtHasTheSizesTheBoardGeometryAssumes) {
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file((ASSETS / "games/domino/game/etc1/game.xml").c_str()));
    std::map<std::string, Sub> frames;
    for (const Sub& s : subTextures(doc)) frames[s.name] = s;
    for (const char* name : {"piece_v_outside", "piece_v_inside"}) {
        EXPECT_EQ(frames[name].w, 141) << name;
        EXPECT_EQ(frames[name].h, 284) << name;
    }
    for (int i = 0; i < 6; ++i) {
        // The faces may differ in size, from 80 up to 101 x 102. The shape comparison further down
        // centres them in a box of that largest size, so a larger face would be cut off there.
        const Sub& f = frames["layer_" + std::to_string(i)];
        EXPECT_TRUE(f.w <= 101 && f.h <= 102 && f.w >= 80 && f.h >= 80)
            << f.name << " " << f.w << "x" << f.h;
    }
    for (const char* name : {"hole_v", "hole_v_2", "hole_v_bg"}) {
        EXPECT_EQ(frames[name].w, 170) << name;
        EXPECT_EQ(frames[name].h, 340) << name;
    }

    Picture bg(ASSETS / "menu/bg/menu_bg.png");
    ASSERT_TRUE(bg.ok());
    EXPECT_EQ(bg.width(), 1200);
    EXPECT_EQ(bg.height(), 1600);
    Picture splash(ASSETS / "splash.jpg");
    ASSERT_TRUE(splash.ok()) << IMG_GetError();
    // The splash only has a least size, while the menu background above must match exactly.
    EXPECT_GE(splash.width(), 1200);
    EXPECT_GE(splash.height(), 1600);
}

// Reads one frame of an atlas as its own picture rows.
struct FramePixels {
    int w = 0, h = 0;
    // Rows follow each other without padding, so pixel (x, y) starts at (y * w + x) * 4. Empty
    // when the frame was not found or the page did not load.
    std::vector<uint8_t> rgba;
};

// Loads the XML and the page anew at each call and copies the frame out, so the result does not
// depend on the page afterwards.
FramePixels framePixels(const fs::path& dir, const std::string& atlas, const std::string& frame) {
    pugi::xml_document doc;
    // The result needs no check: a document that did not load has no frames, the loop finds
    // nothing, and the caller sees empty pixels.
    doc.load_file((dir / (atlas + ".xml")).c_str());
    Picture page(dir / (atlas + ".png"));
    FramePixels out;
    for (const Sub& s : subTextures(doc))
        if (s.name == frame && page.ok()) {
            out.w = s.w;
            out.h = s.h;
            for (int y = s.y; y < s.y + s.h; ++y)
                for (int x = s.x; x < s.x + s.w; ++x)
                    out.rgba.insert(out.rgba.end(), page.at(x, y), page.at(x, y) + 4);
        }
    return out;
}

// Tinting multiplies the art's colour by another, so a hue already in the pixels would shift the
// result.
TEST_F(AssetTree, ArtTheGameTintsIsGreyscale) {
    const std::vector<std::pair<std::string, std::vector<std::string>>> tinted{
        {"common/ui/core/etc1/ui_core",
         {"button_basic", "button_wide", "button_large", "timer_base"}},
        {"games/domino/game/etc1/game",
         withSuffixes({"piece_v_shadow", "piece_v_outside", "bomb_red_timer", "button_blank"},
                      {"bonus_coins", "bonus_life", "bonus_hint", "bonus_key", "bonus_coin"},
                      {"_full"})},
        {"games/tower/etc1/game_tower", {"wall"}},
    };
    for (const auto& [atlas, frames] : tinted)
        for (const std::string& frame : frames) {
            // The last element of the path is the atlas's name and the rest its folder.
            fs::path p = ASSETS / atlas;
            FramePixels f = framePixels(p.parent_path(), p.filename().string(), frame);
            // Without this a missing frame would pass, as it has no coloured pixels either.
            ASSERT_FALSE(f.rgba.empty()) << frame;
            int coloured = 0;
            for (size_t i = 0; i < f.rgba.size(); i += 4) {
                int r = f.rgba[i], g = f.rgba[i + 1], b = f.rgba[i + 2];
                // Pixels with an alpha of 8 or less hardly show and are left out. Neighbouring
                // channels may differ by 3: (200, 203, 206) still counts as grey, (200, 204, 204)
                // does not.
                if (f.rgba[i + 3] > 8 && (std::abs(r - g) > 3 || std::abs(g - b) > 3)) ++coloured;
            }
            EXPECT_EQ(coloured, 0) << frame << " has coloured pixels";
        }
}

// Players who cannot tell the colours apart need the shapes, so each of the 15 pairs of faces is
// compared by outline and the colour is ignored.
TEST_F(AssetTree, TileFacesDifferInShapeNotOnlyInColour) {
    const fs::path dir = ASSETS / "games/domino/game/etc1";
    std::vector<FramePixels> faces;
    for (int i = 0; i < 6; ++i)
        faces.push_back(framePixels(dir, "game", "layer_" + std::to_string(i)));
    // Compare silhouettes: the share of opaque pixels that two faces have in
    // common, over those either has (centred on the same box).
    for (int a = 0; a < 6; ++a)
        for (int b = a + 1; b < 6; ++b) {
            const FramePixels &fa = faces[size_t(a)], &fb = faces[size_t(b)];
            ASSERT_FALSE(fa.rgba.empty() || fb.rgba.empty());
            int both = 0, either = 0;
            for (int y = 0; y < 102; ++y)
                for (int x = 0; x < 101; ++x) {
                    auto opaque = [&](const FramePixels& f) {
                        // Moves from the box to the face: one of 81 x 82 is shifted by 10 both
                        // ways, so box pixel (10, 10) is its pixel (0, 0).
                        int fx = x - (101 - f.w) / 2, fy = y - (102 - f.h) / 2;
                        // The range tests come first, so the index is only worked out for points
                        // on the face; a negative coordinate would turn into a huge one.
                        return fx >= 0 && fy >= 0 && fx < f.w && fy < f.h &&
                               f.rgba[(size_t(fy) * size_t(f.w) + size_t(fx)) * 4 + 3] > 128;
                    };
                    bool oa = opaque(fa), ob = opaque(fb);
                    // A bool adds 0 or 1, so these count the pixels of the overlap and of the
                    // union.
                    both += oa && ob;
                    either += oa || ob;
                }
            // With 6000 pixels in the union, 5000 shared give 0.83 and pass, 5200 give 0.87 and
            // fail. The cast avoids whole-number division. Two faces without opaque pixels give 0
            // / 0, which is not a number and fails as well.
            EXPECT_LT(double(both) / either, 0.85)
                << "layer_" << a << " and layer_" << b << " share a shape";
        }
}

TEST_F(AssetTree, FontsHoldTheGlyphsTheirTextsUse) {
    // Letters, digits and the punctuation of captions, counters and rewards
    // ("+15s", "20,000", "LEVEL UP!", "Please sign in to Google Play Games").
    std::string needed = " !\"%&'()+,-./:;?x";
    // The x in the list above comes again here; it is then simply checked twice.
    for (char c = 'a'; c <= 'z'; ++c) needed += c;
    for (char c = 'A'; c <= 'Z'; ++c) needed += c;
    for (char c = '0'; c <= '9'; ++c) needed += c;
    for (const char* face : {"Hobo Std Shadow", "Hobo Std Outlined", "goldenfont"}) {
        SCOPED_TRACE(face);
        fs::path fnt = ASSETS / "games/domino/font" / (std::string(face) + ".fnt");
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_file(fnt.c_str()));
        pugi::xml_node font = doc.child("font");
        // The face named inside the file must equal the file's own name.
        EXPECT_STREQ(font.child("info").attribute("face").as_string(), face);
        EXPECT_GT(font.child("common").attribute("lineHeight").as_int(), 0);
        // The page is given relative to the .fnt file.
        Picture page(fnt.parent_path() /
                     font.child("pages").child("page").attribute("file").as_string());
        ASSERT_TRUE(page.ok());
        // Glyph rectangles are measured on a page scaleW wide; with a picture of another width
        // they would cut out the wrong parts.
        EXPECT_EQ(font.child("common").attribute("scaleW").as_int(), page.width());
        // Keyed by character code, so the text can be looked up letter by letter.
        std::map<unsigned, pugi::xml_node> chars;
        for (pugi::xml_node c : font.child("chars").children("char"))
            chars[c.attribute("id").as_uint()] = c;
        for (unsigned char c : needed) {
            // Asserted before the lookup, since [] would add an empty node for an unknown
            // character.
            ASSERT_TRUE(chars.count(c)) << "no glyph for '" << c << "'";
            const pugi::xml_node& g = chars[c];
            // An advance of 0 would draw the next letter on top of this one.
            EXPECT_GT(g.attribute("xadvance").as_int(), 0) << c;
            int x = g.attribute("x").as_int(), y = g.attribute("y").as_int();
            int w = g.attribute("width").as_int(), h = g.attribute("height").as_int();
            // A glyph may reach the page's very edge, unlike an atlas frame, which needs a pixel
            // around it for its rim.
            EXPECT_TRUE(x >= 0 && y >= 0 && x + w <= page.width() && y + h <= page.height()) << c;
            // The space has nothing to draw, so only its advance matters.
            if (c != ' ') {
                EXPECT_TRUE(w > 0 && h > 0) << c;
            }
        }
    }
    // The licence texts are expected beside the fonts as well, so a build that drops them fails.
    for (const char* ttf : {"OpenSans-Light.ttf", "OpenSans-Bold.ttf", "LICENSE-OpenSans.txt"})
        EXPECT_TRUE(fs::is_regular_file(ASSETS / "fonts" / ttf)) << ttf;
    EXPECT_TRUE(fs::is_regular_file(ASSETS / "games/domino/font/LICENSE-Lobster.txt"));
}

TEST_F(AssetTree, DataFilesParse) {
    for (const char* file : {"levels_base.json", "balance_base.json", "text.json"})
        EXPECT_TRUE(parses(ASSETS / "games/domino/data" / file)) << file;
    // A thanks text is drawn by the index of its quest story, so the two lists pair up.
    auto text = nlohmann::json::parse(readText(ASSETS / "games/domino/data/text.json"));
    // A missing key reads as null, which is no array, so the test stops here and the sizes below
    // compare real lists.
    ASSERT_TRUE(text["_quests"].is_array());
    ASSERT_TRUE(text["_thanks"].is_array());
    EXPECT_GE(text["_quests"].size(), 2u);
    EXPECT_EQ(text["_quests"].size(), text["_thanks"].size());
    for (const auto& list : {text["_quests"], text["_thanks"]})
        for (const auto& s : list) EXPECT_TRUE(s.is_string() && !s.get<std::string>().empty());
    // The settings file is optional: it is checked in the built tree only if the source tree has
    // one.
    if (fs::exists(fs::path(ZU_SOURCE_DIR) / "assets-src/settings.json")) {
        EXPECT_TRUE(parses(ASSETS / "settings.json"));
    }
}

// Follows the format of particle emitter configs, where each setting is an element of its own.
TEST_F(AssetTree, ParticleConfigsNameATextureOfTheirFolder) {
    for (const char* name :
         {"star_particle_config", "star_particle_red_config", "fire_particle_config",
          "fairies_particle_config", "bomb_explosion_config"}) {
        SCOPED_TRACE(name);
        pugi::xml_document doc;
        ASSERT_TRUE(
            doc.load_file((ASSETS / "common/effects" / (std::string(name) + ".xml")).c_str()));
        pugi::xml_node cfg = doc.child("particleEmitterConfig");
        ASSERT_TRUE(cfg);
        EXPECT_TRUE(fs::exists(ASSETS / "common/effects" /
                               cfg.child("texture").attribute("name").as_string()));
        // The number sits in the element's `value` attribute. A missing element reads as 0, so
        // these two lines also check that the setting is there.
        EXPECT_GT(cfg.child("maxParticles").attribute("value").as_int(), 0);
        EXPECT_GT(cfg.child("particleLifeSpan").attribute("value").as_double(), 0);
        // For these it is enough that the element exists; their values are not looked at, since 0
        // can be valid for a speed or an angle.
        for (const char* key : {"emitterType", "speed", "angle", "gravity", "startColor",
                                "finishColor", "startParticleSize", "finishParticleSize",
                                "blendFuncSource", "blendFuncDestination", "duration"})
            EXPECT_TRUE(cfg.child(key)) << key;
    }
}

// The last Ogg page's granule position is the stream's length in samples.
double oggSeconds(const fs::path& file) {
    std::string data = readText(file);
    // Each page starts with this mark, so the last one found belongs to the final page.
    size_t at = data.rfind("OggS");
    // The position takes 8 bytes from offset 6 of the page header, so 14 bytes must be left. The 0
    // returned otherwise fails the caller's lower limit.
    if (at == std::string::npos || at + 14 > data.size()) return 0;
    uint64_t granule = 0;
    // The number is stored with its lowest byte first, so it is put together from the last byte
    // back. Bytes 44 AC followed by six zeros in hexadecimal give 0xAC44, which is 44100.
    for (int i = 7; i >= 0; --i)
        granule = (granule << 8) | static_cast<unsigned char>(data[at + 6 + size_t(i)]);
    // The result is in seconds for a track sampled at 44100 Hz: a granule position of 2646000
    // gives 60.
    return double(granule) / 44100.0;
}

TEST_F(AssetTree, SoundsDecodeAndMusicLoopsForAboutAMinute) {
    for (const std::string& folder : SOUND_FOLDERS)
        for (const auto& e : fs::directory_iterator(ASSETS / folder)) {
            // Other files in the folder, such as notes, are passed over.
            if (e.path().extension() != ".wav") continue;
            SDL_AudioSpec spec;
            Uint8* buf = nullptr;
            Uint32 len = 0;
            // On success SDL allocates the buffer and the caller has to release it with
            // SDL_FreeWAV; on failure the assertion leaves before that call.
            ASSERT_TRUE(SDL_LoadWAV(e.path().c_str(), &spec, &buf, &len))
                << e.path() << SDL_GetError();
            // The length is in bytes; a file with a valid header and next to no sound fails here.
            EXPECT_GT(len, 400u) << e.path();
            SDL_FreeWAV(buf);
        }
    std::vector<fs::path> tracks;
    for (const auto& e : fs::directory_iterator(ASSETS / "games/domino/audio/music"))
        if (e.path().extension() == ".ogg") tracks.push_back(e.path());
    // Without this an empty music folder would pass, as the loop below would have nothing to
    // check.
    ASSERT_FALSE(tracks.empty());
    for (const fs::path& t : tracks) {
        // Both limits are exclusive, and an unreadable track counts as 0 s and fails the first.
        double seconds = oggSeconds(t);
        EXPECT_GT(seconds, 45) << t;
        EXPECT_LT(seconds, 120) << t;
    }
}

}  // namespace
}  // namespace zu::assets_test

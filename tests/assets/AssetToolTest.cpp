// Runs the asset tool on small source trees and checks what it writes.
#include <gtest/gtest.h>
#include <zip.h>

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>
#include <random>
#include <string>

#include "assets/AssetFiles.h"

namespace zu::assets_test {
namespace {

const fs::path TOOL = fs::path(ZU_BUILD_DIR) / "tools/assetgen/assetgen";

// The rectangle fills the whole canvas, so a packed frame should come out exactly w by h.
std::string square(int w, int h, const std::string& colour) {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(w) +
           "\" height=\"" + std::to_string(h) + "\"><rect width=\"" + std::to_string(w) +
           "\" height=\"" + std::to_string(h) + "\" fill=\"" + colour + "\"/></svg>";
}

// The status is what pclose gives, a wait status and not the bare exit code: 0 means a normal exit
// with code 0, and -1 that the tool could not be started.
struct ToolRun {
    int status = -1;
    std::string output;
};

// Each test works in a temporary folder of its own, with a random number in its name so that runs
// side by side do not meet. The output folder lives as long as the test, so a second run() sees
// what the first one wrote.
class AssetTool : public ::testing::Test {
  protected:
    void SetUp() override {
        // A fatal failure here keeps the test body from running, so a missing tool is reported
        // once per test and not as a string of odd mismatches.
        ASSERT_TRUE(fs::exists(TOOL)) << "build the assetgen target first";
        root_ =
            fs::temp_directory_path() / ("assetgen-test-" + std::to_string(std::random_device{}()));
        fs::create_directories(root_);
        src_ = root_ / "src";
        out_ = root_ / "out";
    }
    void TearDown() override { fs::remove_all(root_); }

    void write(const fs::path& rel, const std::string& text) {
        fs::create_directories((src_ / rel).parent_path());
        // Replaces an earlier file of that name, which is how a test edits a source. The temporary
        // stream closes at the end of the statement, so the text is on disk before run() starts
        // the tool.
        std::ofstream(src_ / rel) << text;
    }
    ToolRun run(const std::string& extra = "") {
        ToolRun r;
        // The quotes let the folders contain spaces; `extra` goes in as it is, so a caller quotes
        // its own paths. Standard error joins the output because tests look for error messages
        // there.
        std::string cmd = "'" + TOOL.string() + "' '" + src_.string() + "' '" + out_.string() +
                          "' " + extra + " 2>&1";
        FILE* p = popen(cmd.c_str(), "r");
        char buf[512];
        while (p && fgets(buf, sizeof buf, p)) r.output += buf;
        // The loop above has read to the end of the output by now, so the tool cannot be stuck on
        // a full pipe while pclose waits for it.
        r.status = p ? pclose(p) : -1;
        return r;
    }

    fs::path root_, src_, out_;
};

// One `etc` source folder must come out as both etc1 and etc2, each with a page and an XML file
// named after the atlas folder without its extension.
TEST_F(AssetTool, AtlasFoldersPackTheirSvgsIntoBothVariants) {
    write("ui/etc/demo.atlas/red.svg", square(40, 30, "#ff0000"));
    write("ui/etc/demo.atlas/blue.svg", square(20, 50, "#0000ff"));
    // Pivots are keyed by the frame's name, which is the SVG's file name without extension.
    write("ui/etc/demo.atlas/atlas.json", R"({"pivots": {"red": [20, 30]}})");
    write("ui/etc/demo.atlas/notes.md", "not an asset");
    write("_drafts/skipped.svg", square(4, 4, "#000000"));
    ToolRun r = run();
    ASSERT_EQ(r.status, 0) << r.output;

    for (const char* variant : {"etc1", "etc2"}) {
        SCOPED_TRACE(variant);
        fs::path dir = out_ / "ui" / variant;
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_file((dir / "demo.xml").c_str()));
        Picture page(dir / "demo.png");
        ASSERT_TRUE(page.ok());
        pugi::xml_node red =
            doc.child("TextureAtlas").find_child_by_attribute("SubTexture", "name", "red");
        ASSERT_TRUE(red);
        EXPECT_EQ(red.attribute("width").as_int(), 40);
        EXPECT_EQ(red.attribute("height").as_int(), 30);
        EXPECT_EQ(red.attribute("pivotX").as_int(), 20);
        EXPECT_EQ(red.attribute("pivotY").as_int(), 30);
        // The frame's top-left pixel: red at 255 with blue at 0 tells the red square from the blue
        // one, so the XML rectangle must point at the right picture.
        const uint8_t* px = page.at(red.attribute("x").as_int(), red.attribute("y").as_int());
        EXPECT_EQ(px[0], 255);
        EXPECT_EQ(px[2], 0);
        // Exactly the two SVGs: neither atlas.json nor notes.md may turn into a frame.
        EXPECT_EQ(std::distance(doc.child("TextureAtlas").children("SubTexture").begin(),
                                doc.child("TextureAtlas").children("SubTexture").end()),
                  2);
    }
    EXPECT_FALSE(fs::exists(out_ / "_drafts"));
    EXPECT_FALSE(fs::exists(out_ / "ui/etc1/notes.md"));
}

// Each atlas folder counts as one unit of work and so does the plain JSON file, hence 3. The whole
// output is compared, so a single extra line from the tool fails the test.
TEST_F(AssetTool, RebuildsOnlyWhatChanged) {
    write("a.atlas/one.svg", square(10, 10, "#ff0000"));
    write("b.atlas/two.svg", square(10, 10, "#00ff00"));
    write("data/info.json", R"({"v": 1})");
    ASSERT_EQ(run().output, "assetgen: 3 built, 0 up to date\n");
    EXPECT_EQ(run().output, "assetgen: 0 built, 3 up to date\n");

    // Two pixels wider than before. Only atlas b is due for a rebuild, and its XML must then show
    // the new width.
    write("b.atlas/two.svg", square(12, 10, "#00ff00"));
    EXPECT_EQ(run().output, "assetgen: 1 built, 2 up to date\n");
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file((out_ / "b.xml").c_str()));
    EXPECT_EQ(doc.child("TextureAtlas").child("SubTexture").attribute("width").as_int(), 12);

    // A deleted output is made again even though its sources did not change.
    fs::remove(out_ / "data/info.json");
    EXPECT_EQ(run().output, "assetgen: 1 built, 2 up to date\n");
    EXPECT_TRUE(fs::exists(out_ / "data/info.json"));
}

// The run as a whole must fail and name the culprit, yet the good atlas is still written and no
// page is left behind for the broken one.
TEST_F(AssetTool, ABrokenSourceFailsTheBuildButNotItsNeighbours) {
    write("bad.atlas/broken.svg", "<svg this is not xml");
    write("good.atlas/fine.svg", square(8, 8, "#ffffff"));
    ToolRun r = run();
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.output.find("broken"), std::string::npos) << r.output;
    EXPECT_TRUE(fs::exists(out_ / "good.png"));
    EXPECT_FALSE(fs::exists(out_ / "bad.png"));
}

// A sheet is named after the atlas's output path with underscores, so ui/etc1/demo gives
// ui_etc1_demo.png. SVGs outside an atlas share a sheet per folder, and etc2 gets no sheet of its
// own.
TEST_F(AssetTool, PreviewWritesAContactSheetPerAtlas) {
    write("ui/etc/demo.atlas/red.svg", square(40, 30, "#ff0000"));
    write("menu/bg.svg", square(30, 30, "#00ff00"));
    ToolRun r = run("--preview '" + (root_ / "preview").string() + "'");
    ASSERT_EQ(r.status, 0) << r.output;
    Picture sheet(root_ / "preview/ui_etc1_demo.png");
    ASSERT_TRUE(sheet.ok());
    EXPECT_GT(sheet.width(), 100);
    EXPECT_TRUE(fs::exists(root_ / "preview/loose_menu.png"));
    EXPECT_FALSE(fs::exists(root_ / "preview/ui_etc2_demo.png"));
}

// An item drawn where it lies in the 1200 x 1648 room.
std::string roomItem(int x, int y, int w, int h) {
    // Only the rectangle is painted on a canvas the size of the room, so the tool has to find the
    // item's place and size from what is drawn.
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1200\" height=\"1648\"><rect x=\"" +
           std::to_string(x) + "\" y=\"" + std::to_string(y) + "\" width=\"" + std::to_string(w) +
           "\" height=\"" + std::to_string(h) + "\" fill=\"#ff8800\"/></svg>";
}

// parse throws on a missing or malformed file, which ends the calling test as a failure.
nlohmann::json readJson(const fs::path& p) {
    std::ifstream in(p);
    return nlohmann::json::parse(in);
}

// The room's index, 3, goes into the names scene3, bg3, items3 and psd-data3. Two items share the
// name Lamp on purpose of the check: they can be told apart only by their layer source and
// position.
TEST_F(AssetTool, RoomWritesPictureItemAtlasAndLayerFiles) {
    write(
        "games/hiddenObject/demo.room/room.json",
        R"({"index": 3, "items": [{"name": "Lamp", "svg": "a.svg"}, {"name": "Lamp", "svg": "b.svg"},
                                    {"name": "Heart Key", "svg": "c.svg"}]})");
    write("games/hiddenObject/demo.room/bg.svg", square(1200, 1648, "#334455"));
    write("games/hiddenObject/demo.room/a.svg", roomItem(418, 372, 119, 169));
    write("games/hiddenObject/demo.room/b.svg", roomItem(100, 900, 60, 40));
    write("games/hiddenObject/demo.room/c.svg", roomItem(700, 1500, 80, 90));
    ToolRun r = run();
    ASSERT_EQ(r.status, 0) << r.output;

    const fs::path base = out_ / "games/hiddenObject";
    Picture bg(base / "scene3/bg3.png");
    ASSERT_TRUE(bg.ok());
    EXPECT_EQ(bg.width(), 1200);
    EXPECT_EQ(bg.height(), 1648);
    for (const char* variant : {"etc1", "etc2"}) {
        SCOPED_TRACE(variant);
        const fs::path dir = base / "items3" / variant;
        nlohmann::json psd = readJson(dir / "psd-data3.json");
        EXPECT_EQ(psd["width"], 1200);
        EXPECT_EQ(psd["height"], 1648);
        EXPECT_EQ(psd["name"], "3");
        // Highest layer first: the background, then the items from the top down.
        const auto& layers = psd["layers"];
        // The background and the three items.
        ASSERT_EQ(layers.size(), 4u);
        EXPECT_EQ(layers[0]["name"], "Background_back");
        EXPECT_EQ(layers[0]["type"], "background");
        EXPECT_EQ(layers[0]["source"], "layer_3.png");
        // Source, name, x, y, width and height, in the reverse of room.json's order: the item
        // listed last there lies on top and comes first here.
        const std::vector<std::tuple<std::string, std::string, int, int, int, int>> items{
            {"layer_2.png", "Heart Key", 700, 1500, 80, 90},
            {"layer_1.png", "Lamp", 100, 900, 60, 40},
            {"layer_0.png", "Lamp", 418, 372, 119, 169}};
        for (size_t k = 0; k < items.size(); ++k) {
            const auto& [source, name, x, y, w, h] = items[k];
            const auto& l = layers[k + 1];
            EXPECT_EQ(l["source"], source);
            EXPECT_EQ(l["name"], name);
            EXPECT_EQ(l["type"], "normal");
            EXPECT_EQ(l["x"], x);
            EXPECT_EQ(l["y"], y);
            EXPECT_EQ(l["width"], w);
            EXPECT_EQ(l["height"], h);
            // Counts down with the layers: k = 0 is the third item, id 2, and k = 2 is the first,
            // id 0.
            EXPECT_EQ(l["layerId"], 2 - int(k));
        }
        // The same frames are described twice, and the two must agree: the JSON keys end in .png,
        // the XML names do not.
        nlohmann::json frames = readJson(dir / "items3-json.json")["frames"];
        EXPECT_EQ(frames.size(), 3u);
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_file((dir / "items3.xml").c_str()));
        for (int n = 0; n < 3; ++n) {
            std::string frame = "_layer_" + std::to_string(n);
            ASSERT_TRUE(frames.contains(frame + ".png")) << frame;
            pugi::xml_node sub = doc.child("TextureAtlas")
                                     .find_child_by_attribute("SubTexture", "name", frame.c_str());
            ASSERT_TRUE(sub) << frame;
            EXPECT_EQ(sub.attribute("width").as_int(),
                      frames[frame + ".png"]["frame"]["w"].get<int>());
            // Element 4 is the width. The list runs backwards, so frame 0 is compared with
            // items[2], 119 wide: the packed frame is cut to the drawn part and not the 1200 wide
            // canvas.
            EXPECT_EQ(sub.attribute("width").as_int(), std::get<4>(items[size_t(2 - n)]));
        }
    }
}

// The cup's canvas is 50 x 50 and not the room's 1200 x 1648, so its position in the room cannot
// be read from it. The message has to name the file.
TEST_F(AssetTool, RoomItemOffTheRoomCanvasIsAnError) {
    write("r.room/room.json", R"({"index": 0, "items": [{"name": "Cup", "svg": "cup.svg"}]})");
    write("r.room/bg.svg", square(1200, 1648, "#334455"));
    write("r.room/cup.svg", square(50, 50, "#ffffff"));
    ToolRun r = run();
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.output.find("cup.svg"), std::string::npos) << r.output;
}

// Gives an empty string when the archive or the entry is missing; parsing that as JSON throws, so
// the test fails there.
std::string zipText(const fs::path& file, const char* entry) {
    int err = 0;
    zip_t* z = zip_open(file.c_str(), ZIP_RDONLY, &err);
    if (!z) return "";
    std::string out;
    zip_stat_t st;
    if (zip_stat(z, entry, 0, &st) == 0) {
        zip_file_t* f = zip_fopen(z, entry, 0);
        // The size in the entry's record is the unpacked one, so a single read can fill the
        // string.
        out.resize(size_t(st.size));
        if (f) {
            zip_fread(f, out.data(), st.size);
            zip_fclose(f);
        }
    }
    zip_close(z);
    return out;
}

// At 10 frames a second a clip of 1 s has 10 frames, and frame f shows the moment f / 10 s.
TEST_F(AssetTool, AnimationKeysBecomeFramesAtTheClipsRate) {
    write("games/demo/animations/Wave.anim/dot.svg", square(10, 20, "#ffffff"));
    write("games/demo/animations/Wave.anim/ring.svg", square(30, 30, "#ffcc00"));
    write("games/demo/animations/Wave.anim/timeline.json", R"({
        "fps": 10, "width": 200, "height": 100, "duration": 1,
        "parts": [
          {"part": "dot", "texture": "dot", "pivot": [5, 20],
           "keys": [{"t": 0, "x": 0, "y": 10},
                    {"t": 0.5, "x": 100, "rotation": 90, "alpha": 0.5, "ease": "linear"}]},
          {"part": "ring", "texture": "ring", "hold": true,
           "keys": [{"t": 0.2, "x": 50, "scale": 2}, {"t": 0.4, "texture": "dot", "ease": "step"}]}]})");
    ToolRun r = run();
    ASSERT_EQ(r.status, 0) << r.output;
    for (const char* variant : {"etc1", "etc2"}) {
        SCOPED_TRACE(variant);
        fs::path zipFile = out_ / "games/demo/animations/Wave" / variant / "Wave.zip";
        nlohmann::json manifest = nlohmann::json::parse(zipText(zipFile, "manifest.json"));
        EXPECT_EQ(manifest["timelines"], nlohmann::json::array({"Wave"}));
        EXPECT_EQ(manifest["atlas"], "atlas.xml");
        EXPECT_FALSE(zipText(zipFile, "atlas.png").empty());
        nlohmann::json t = nlohmann::json::parse(zipText(zipFile, "timelines/Wave.json"));
        EXPECT_EQ(t["fps"], 10);
        const auto& frames = t["frames"];
        ASSERT_EQ(frames.size(), 10u);
        // Frame 3 (0.3 s): the dot is 60 % of its way, the ring has appeared.
        const auto& f3 = frames[3]["parts"];
        ASSERT_EQ(f3.size(), 2u);
        EXPECT_EQ(f3[0]["part"], "dot");
        // 0.3 s of the 0.5 s between the keys is 0.6 of the way, and 0.6 * 100 = 60.
        EXPECT_NEAR(f3[0]["x"].get<double>(), 60, 1e-9);
        // The second key gives no y, so the value of the first one stays.
        EXPECT_NEAR(f3[0]["y"].get<double>(), 10, 1e-9);
        // Keys hold degrees and frames hold radians: 0.6 of 90 degrees is 54 degrees, about 0.942.
        EXPECT_NEAR(f3[0]["rotation"].get<double>(), 0.6 * 3.14159265358979 / 2, 1e-9);
        // The first key gives no alpha and counts as 1: 1 - 0.6 * 0.5 = 0.7.
        EXPECT_NEAR(f3[0]["alpha"].get<double>(), 0.7, 1e-9);
        EXPECT_EQ(f3[0]["pivotX"], 5);
        EXPECT_EQ(f3[0]["pivotY"], 20);
        EXPECT_EQ(f3[1]["texture"], "ring");
        EXPECT_EQ(f3[1]["scaleX"], 2);
        EXPECT_EQ(f3[1]["pivotX"], 15) << "the pivot is the texture's centre unless given";
        // The dot's last key is at 0.5 s: it is gone after it; the ring holds,
        // and its texture changed at its second key.
        const auto& f8 = frames[8]["parts"];
        ASSERT_EQ(f8.size(), 1u);
        EXPECT_EQ(f8[0]["part"], "ring");
        EXPECT_EQ(f8[0]["texture"], "dot");
        // Frame 1 is at 0.1 s, before the ring's first key at 0.2 s, so a part is absent until its
        // first key.
        EXPECT_TRUE(frames[1]["parts"].size() == 1 && frames[1]["parts"][0]["part"] == "dot");
    }
}

// No SVG lies beside the timeline, so the texture cannot be found, and the message must say which
// one is wanted.
TEST_F(AssetTool, AnimationWithoutArtForATextureIsAnError) {
    write("Wave.anim/timeline.json",
          R"({"duration": 1, "parts": [{"part": "p", "texture": "nowhere", "keys": [{"t": 0}]}]})");
    ToolRun r = run();
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.output.find("nowhere"), std::string::npos) << r.output;
}

}  // namespace
}  // namespace zu::assets_test

// Runs the asset tool on small source trees and checks what it writes.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <pugixml.hpp>
#include <random>
#include <string>

#include "assets/AssetFiles.h"

namespace zu::assets_test {
namespace {

const fs::path TOOL = fs::path(ZU_BUILD_DIR) / "tools/assetgen/assetgen";

std::string square(int w, int h, const std::string& colour) {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(w) +
           "\" height=\"" + std::to_string(h) + "\"><rect width=\"" + std::to_string(w) +
           "\" height=\"" + std::to_string(h) + "\" fill=\"" + colour + "\"/></svg>";
}

struct ToolRun {
    int status = -1;
    std::string output;
};

class AssetTool : public ::testing::Test {
  protected:
    void SetUp() override {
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
        std::ofstream(src_ / rel) << text;
    }
    ToolRun run(const std::string& extra = "") {
        ToolRun r;
        std::string cmd = "'" + TOOL.string() + "' '" + src_.string() + "' '" + out_.string() +
                          "' " + extra + " 2>&1";
        FILE* p = popen(cmd.c_str(), "r");
        char buf[512];
        while (p && fgets(buf, sizeof buf, p)) r.output += buf;
        r.status = p ? pclose(p) : -1;
        return r;
    }

    fs::path root_, src_, out_;
};

TEST_F(AssetTool, AtlasFoldersPackTheirSvgsIntoBothVariants) {
    write("ui/etc/demo.atlas/red.svg", square(40, 30, "#ff0000"));
    write("ui/etc/demo.atlas/blue.svg", square(20, 50, "#0000ff"));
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
        const uint8_t* px = page.at(red.attribute("x").as_int(), red.attribute("y").as_int());
        EXPECT_EQ(px[0], 255);
        EXPECT_EQ(px[2], 0);
        EXPECT_EQ(std::distance(doc.child("TextureAtlas").children("SubTexture").begin(),
                                doc.child("TextureAtlas").children("SubTexture").end()),
                  2);
    }
    EXPECT_FALSE(fs::exists(out_ / "_drafts"));
    EXPECT_FALSE(fs::exists(out_ / "ui/etc1/notes.md"));
}

TEST_F(AssetTool, RebuildsOnlyWhatChanged) {
    write("a.atlas/one.svg", square(10, 10, "#ff0000"));
    write("b.atlas/two.svg", square(10, 10, "#00ff00"));
    write("data/info.json", R"({"v": 1})");
    ASSERT_EQ(run().output, "assetgen: 3 built, 0 up to date\n");
    EXPECT_EQ(run().output, "assetgen: 0 built, 3 up to date\n");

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

TEST_F(AssetTool, ABrokenSourceFailsTheBuildButNotItsNeighbours) {
    write("bad.atlas/broken.svg", "<svg this is not xml");
    write("good.atlas/fine.svg", square(8, 8, "#ffffff"));
    ToolRun r = run();
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.output.find("broken"), std::string::npos) << r.output;
    EXPECT_TRUE(fs::exists(out_ / "good.png"));
    EXPECT_FALSE(fs::exists(out_ / "bad.png"));
}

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

}  // namespace
}  // namespace zu::assets_test

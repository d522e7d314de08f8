/*
 * Builds a throwaway asset tree on disk and loads it through AssetStore, checking what ends up in
 * the store and how progress is reported. Folders are enqueued first, loadQueue then schedules the
 * work on the main TaskQueue, and runFrames drives that queue as frames would, so results are read
 * after it returns. The default root and the main queue outlive a single test, so the fixture sets
 * them up before the body and puts them back afterwards. Later cases cover sharing assets between
 * stores, refused folder paths and releasing a store in mid-load.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <pugixml.hpp>

#include "base/time/TaskQueue.h"
#include "platform/runtime/AssetStore.h"
#include "support/base/LogCapture.h"

using namespace zu;
namespace fs = std::filesystem;

namespace {

// A small asset tree: one folder of every kind, one broken file, one folder
// of three plain textures.
class RuntimeAssetStore : public ::testing::Test {
  protected:
    void SetUp() override {
        // Process id plus test name keep the trees of parallel runs and of different tests apart,
        // so one test's cleanup cannot delete files another is reading.
        root_ = fs::temp_directory_path() /
                ("zu_assets_" + std::to_string(::getpid()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids are reused, so a tree left by a run that died before TearDown may have the
        // same name.
        fs::remove_all(root_);
        fs::create_directories(root_ / "assets/ui/etc1");
        fs::create_directories(root_ / "assets/plain");
        writePng("assets/ui/etc1/ui_core.png", 64, 32);
        write("assets/ui/etc1/ui_core.xml",
              "<TextureAtlas imagePath=\"ui_core.png\">"
              "<SubTexture name=\"button\" x=\"0\" y=\"0\" width=\"32\" height=\"32\"/>"
              "<SubTexture name=\"dialog\" x=\"32\" y=\"0\" width=\"32\" height=\"32\"/>"
              "</TextureAtlas>");
        writePng("assets/ui/banner.png", 8, 4);
        write("assets/ui/star_config.xml",
              "<particleEmitterConfig><maxParticles value=\"10\"/></particleEmitterConfig>");
        write("assets/ui/levels.json", "{\"worlds\": [1, 2]}");
        write("assets/ui/broken.json", "{not json");
        // 4410 samples at 44,100 a second last 0.1 s, the 100 ms that LoadsEveryKindByFileStem
        // expects.
        writeWav("assets/ui/click.wav", 4410);
        write("assets/ui/README.txt", "not an asset");
        fs::create_directories(root_ / "assets/font");
        writePng("assets/font/goldenfont.png", 64, 32);
        write("assets/font/goldenfont.fnt",
              "<font><info face=\"Gold Face\" size=\"32\"/>"
              "<common lineHeight=\"32\" base=\"26\" scaleW=\"64\" scaleH=\"32\" pages=\"1\"/>"
              "<pages><page id=\"0\" file=\"goldenfont.png\"/></pages><chars count=\"1\">"
              "<char id=\"65\" x=\"0\" y=\"0\" width=\"16\" height=\"16\" xoffset=\"0\" "
              "yoffset=\"0\" xadvance=\"18\" page=\"0\" chnl=\"15\"/></chars></font>");
        for (const char* n : {"a", "b", "c"})
            writePng(std::string("assets/plain/") + n + ".png", 2, 2);
        AssetStore::setDefaultRoot(root_.string());
        // The queue is shared by the whole process; a task left over from an earlier test would
        // otherwise run inside this one's frames.
        TaskQueue::main().clear();
    }
    void TearDown() override {
        TaskQueue::main().clear();
        fs::remove_all(root_);
        AssetStore::setDefaultRoot(previousRoot_);
    }

    void write(const std::string& rel, const std::string& text) {
        std::ofstream(root_ / rel, std::ios::binary) << text;
    }
    void writePng(const std::string& rel, int w, int h) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        // RGBA32 names the byte order in memory, so on a little-endian machine this value fills
        // the image with opaque green.
        SDL_FillRect(s, nullptr, 0xFF00FF00);
        IMG_SavePNG(s, (root_ / rel).string().c_str());
        SDL_FreeSurface(s);
    }
    // 16-bit mono PCM of the given number of silent samples at 44.1 kHz.
    void writeWav(const std::string& rel, uint32_t samples) {
        std::ofstream f(root_ / rel, std::ios::binary);
        auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
        auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
        f << "RIFF";
        // The RIFF size counts everything after itself: 36 further header bytes plus two bytes a
        // sample. For 4410 samples that is 36 + 8820 = 8856.
        u32(36 + samples * 2);
        f << "WAVEfmt ";
        // The comma operator runs these left to right, which keeps the fields in file order. The
        // byte rate is 44100 * 2 = 88200. The numbers are copied straight from memory, so the file
        // is valid when the host is little-endian, as WAV requires.
        u32(16), u16(1), u16(1), u32(44100), u32(88200), u16(2), u16(16);
        f << "data";
        u32(samples * 2);
        std::string zeros(samples * 2, '\0');
        f << zeros;
    }

    // Runs frames until the load is over (bounded, so a load that never ends fails).
    void runFrames(int max = 50) {
        // Stops at the first frame with nothing pending, so a finished load does not use up the
        // remaining frames.
        for (int i = 0; i < max && TaskQueue::main().pending(); ++i) TaskQueue::main().runPending();
    }

    fs::path root_;
    // Read while the fixture is being constructed, before SetUp changes the root, so TearDown has
    // the earlier value to restore.
    std::string previousRoot_ = AssetStore::defaultRoot();
};

}  // namespace

TEST_F(RuntimeAssetStore, ReportsProgressOverFramesAndExactlyOneFinalOne) {
    AssetStore::Options options;
    options.filesPerFrame = 1;
    auto store = AssetStore::create(options);
    store->enqueue("assets/plain");
    std::vector<double> reports;
    store->loadQueue([&](double r) { reports.push_back(r); });
    EXPECT_TRUE(reports.empty());  // nothing loads inside the call
    TaskQueue::main().runPending();
    EXPECT_EQ(reports.size(), 1u);  // one file a frame
    runFrames();
    // An ASSERT, because the lines below index into the vector and a shorter one would be read out
    // of bounds.
    ASSERT_EQ(reports.size(), 3u);
    EXPECT_DOUBLE_EQ(reports[0], 1.0 / 3);
    EXPECT_DOUBLE_EQ(reports[1], 2.0 / 3);
    // Compared exactly, unlike the fractions above: callers recognise the end of a load by r ==
    // 1.0, so a sum that lands just beside 1 would never end for them.
    EXPECT_EQ(reports[2], 1.0);
    EXPECT_FALSE(store->isLoading());
    EXPECT_EQ(store->getTextureNames(), (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(RuntimeAssetStore, ASecondLoadWaitsForTheFirstAndBothEnd) {
    auto store = AssetStore::create();
    std::vector<std::string> ends;
    store->enqueue("assets/plain");
    store->loadQueue([&](double r) {
        if (r == 1.0) ends.push_back("first");
    });
    // Queued while the first load is still waiting for its first frame. The fonts must go to the
    // second load, and its final report must come after the first one's.
    store->enqueue("assets/font");
    store->loadQueue([&](double r) {
        if (r == 1.0) ends.push_back("second");
    });
    runFrames();
    EXPECT_EQ(ends, (std::vector<std::string>{"first", "second"}));
    EXPECT_TRUE(store->getTexture("a"));
    EXPECT_TRUE(store->getBitmapFont("goldenfont"));
}

TEST_F(RuntimeAssetStore, AnEmptyQueueReportsOneAtOnce) {
    auto store = AssetStore::create();
    int ones = 0;
    store->loadQueue([&](double r) { ones += r == 1.0; });
    // Checked before any frame has run, so the report has to come from inside loadQueue itself.
    // The check after runFrames shows that no second one follows.
    EXPECT_EQ(ones, 1);
    runFrames();
    EXPECT_EQ(ones, 1);
}

TEST_F(RuntimeAssetStore, LoadsEveryKindByFileStem) {
    test::LogCapture log;
    auto store = AssetStore::create();
    store->enqueue("assets/ui");
    store->enqueue("assets/missing");
    bool done = false;
    // Assigned anew on every report, so it ends up true only if the last report was exactly 1.0.
    store->loadQueue([&](double r) { done = r == 1.0; });
    runFrames();
    ASSERT_TRUE(done);

    // The atlas image lives on as the atlas, not as a loose texture.
    EXPECT_EQ(store->getTextureNames(), (std::vector<std::string>{"banner"}));
    // ui_core lies in assets/ui/etc1 while assets/ui was enqueued, so this also shows that
    // subfolders are searched.
    EXPECT_EQ(store->getTextureAtlasNames(), (std::vector<std::string>{"ui_core"}));
    ASSERT_TRUE(store->getTexture("dialog"));
    EXPECT_DOUBLE_EQ(store->getTexture("dialog")->width(), 32);
    // The same pointer, not an equal copy: a lookup by name on the store reaches into its atlases.
    EXPECT_EQ(store->getTexture("dialog"), store->getTextureAtlas("ui_core")->getTexture("dialog"));
    EXPECT_EQ(store->getTexture("nothing"), nullptr);

    // Atlas descriptors are kept as XML beside particle configurations.
    EXPECT_EQ(store->getXmlNames(), (std::vector<std::string>{"star_config", "ui_core"}));
    EXPECT_EQ(store->getXml("star_config")
                  ->child("particleEmitterConfig")
                  .child("maxParticles")
                  .attribute("value")
                  .as_int(),
              10);
    // The broken JSON file leaves no entry behind, not even an empty one under its stem.
    EXPECT_EQ(store->getObjectNames(), (std::vector<std::string>{"levels"}));
    EXPECT_EQ(store->getObject("levels")["worlds"][1].asNumber(), 2);
    ASSERT_TRUE(store->getSound("click"));
    EXPECT_NEAR(store->getSound("click")->lengthMs(), 100, 1);

    // The broken file and the missing folder are logged; the rest loaded.
    EXPECT_TRUE(log.contains("broken.json"));
    EXPECT_TRUE(log.contains("assets/missing"));
}

TEST_F(RuntimeAssetStore, BitmapFontsAreRegisteredForTextUntilPurged) {
    auto store = AssetStore::create();
    store->enqueue("assets/font");
    // A null callback is allowed when the caller has no use for progress.
    store->loadQueue(nullptr);
    runFrames();
    auto font = store->getBitmapFont("goldenfont");
    ASSERT_TRUE(font);
    // The registered name is the file stem; the face inside the file is "Gold Face".
    EXPECT_EQ(BitmapFont::get("goldenfont"), font);
    ASSERT_TRUE(font->glyph('A'));
    EXPECT_EQ(font->glyph('A')->xAdvance, 18);
    store->purge();
    // The test still holds the font through its own pointer, so this shows that purge removes the
    // registry entry and does not wait for the last owner to let go.
    EXPECT_EQ(BitmapFont::get("goldenfont"), nullptr);
}

TEST_F(RuntimeAssetStore, SharedAssetsSurviveRemovalAndPurgeOfTheOtherStore) {
    auto common = AssetStore::create();
    common->enqueue("assets/ui");
    common->loadQueue(nullptr);
    runFrames();

    auto scene = AssetStore::create();
    scene->enqueue("assets/plain");
    scene->loadQueue(nullptr);
    runFrames();
    for (auto& name : common->getTextureAtlasNames())
        scene->addTextureAtlas(name, common->getTextureAtlas(name));
    for (auto& name : common->getSoundNames()) scene->addSound(name, common->getSound(name));
    // The scene has already loaded its own "a" from assets/plain, so this call replaces an
    // existing entry.
    scene->addTexture("a",
                      common->getTexture("banner"));  // a common asset wins over the scene's own

    EXPECT_EQ(scene->getTextureAtlas("ui_core"), common->getTextureAtlas("ui_core"));
    EXPECT_EQ(scene->getTexture("a"), common->getTexture("banner"));
    EXPECT_EQ(scene->getTexture("button"), common->getTexture("button"));

    scene->removeTextureAtlas("ui_core");
    scene->removeSound("click");
    // The button was reachable in the scene only through the shared atlas, so its name goes when
    // the atlas does.
    EXPECT_EQ(scene->getTexture("button"), nullptr);
    scene->purge();
    EXPECT_TRUE(scene->getTextureNames().empty());
    ASSERT_TRUE(common->getTexture("button"));
    EXPECT_DOUBLE_EQ(common->getTexture("button")->width(), 32);
    EXPECT_TRUE(common->getSound("click"));
    EXPECT_TRUE(common->getTexture("banner"));
}

TEST_F(RuntimeAssetStore, FoldersThatLeaveTheRootAreRefused) {
    test::LogCapture log;
    auto store = AssetStore::create();
    // Going up is refused by path component, wherever the path would end: "assets/ui/.." resolves
    // to a folder inside the root and is still rejected. An absolute path and an empty one are
    // rejected too.
    for (const char* bad : {"../secrets", "/etc", "assets/../../x", "assets/ui/..", ""}) {
        EXPECT_FALSE(store->enqueue(bad)) << bad;
    }
    EXPECT_EQ(store->numQueuedFolders(), 0u);
    // One log line for each of the five refusals, and none from anything else.
    EXPECT_EQ(log.lines().size(), 5u);
    EXPECT_TRUE(store->enqueue("assets/ui/etc1"));
    // Two dots that merely begin a longer name are not a step upwards. SetUp never makes this
    // folder, so enqueue accepts a path without needing it to exist.
    EXPECT_TRUE(store->enqueue("assets/..hidden"));
}

TEST_F(RuntimeAssetStore, DroppingTheStoreMidLoadEndsItQuietly) {
    AssetStore::Options options;
    options.filesPerFrame = 1;
    auto store = AssetStore::create(options);
    store->enqueue("assets/plain");
    int reports = 0;
    // The lambda holds the test's own pointer by reference, so reset gives up that ownership while
    // a report is still being delivered. Two of the three files are outstanding then, and neither
    // may report.
    store->loadQueue([&](double) {
        ++reports;
        store.reset();  // the caller lets go from inside its own callback
    });
    runFrames();
    EXPECT_EQ(reports, 1);
}

/*
 * Runs animation bundles through their whole life: zips are written to a temporary folder, loaded
 * back, turned into clips and stepped by hand on a Juggler, so no real time passes. The fixture
 * writes one good bundle before each test and points the default root of AssetStore at its folder.
 * Tests then load either through the callback form, whose result arrives by way of the main
 * TaskQueue, or through loadNow, which returns it directly. That root and that queue are shared by
 * the whole process, so both are dealt with before and after each test.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/time/Juggler.h"
#include "base/time/TaskQueue.h"
#include "platform/runtime/AnimationBundle.h"
#include "platform/runtime/AssetStore.h"
#include "support/base/LogCapture.h"

using namespace zu;
namespace fs = std::filesystem;

namespace {

RecordPtr part(const char* name, const char* texture, double x, double alpha = 1) {
    return rec({{"part", name}, {"texture", texture}, {"x", x}, {"alpha", alpha}});
}

// A bundle of two timelines over a two-frame atlas: "wave" moves a hand and
// shows a star only in its second frame; "still" is one frame.
class RuntimeAnimation : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id and the test name keep runs that go on side by side out of each other's
        // files.
        dir_ = fs::temp_directory_path() /
               ("zu_anim_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_ / "Tutorial_1");
        AssetStore::setDefaultRoot(dir_.string());
        // Tasks left over from earlier code would otherwise run inside loadAndWait.
        TaskQueue::main().clear();

        // Wide enough for two 16x16 regions side by side. Every byte of the fill is FF, so it is
        // opaque white whatever the channel order.
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 32, 16, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(s, nullptr, 0xFFFFFFFF);
        // The PNG has to be on disk before contents() is called, because that reads it back from
        // there.
        IMG_SavePNG(s, (dir_ / "atlas.png").string().c_str());
        SDL_FreeSurface(s);
        AnimationBundle::Contents c = contents();
        auto frame = [](std::initializer_list<Value> parts) {
            return rec({{"parts", list(parts)}});
        };
        // At 10 frames a second each frame lasts 0.1 s, the step the playback test uses.
        c.timelines.emplace_back(
            "wave",
            rec({{"fps", 10},
                 {"frames", list({frame({part("hand", "hand", 0)}),
                                  frame({part("hand", "hand", 5), part("star", "star", 9, 0.5)}),
                                  frame({part("hand", "hand", 10)})})}}));
        c.timelines.emplace_back("still",
                                 rec({{"frames", list({frame({part("hand", "star", 1)})})}}));
        // Loading "Tutorial_1" has to find this file from the folder name alone.
        ASSERT_TRUE(AnimationBundle::write((dir_ / "Tutorial_1/etc1.zip").string(), c));
    }
    void TearDown() override {
        TaskQueue::main().clear();
        fs::remove_all(dir_);
        AssetStore::setDefaultRoot(previousRoot_);
    }

    // The two-frame atlas, without timelines yet.
    AnimationBundle::Contents contents() const {
        // Binary mode keeps the PNG bytes unchanged on platforms that translate line endings.
        std::ifstream in(dir_ / "atlas.png", std::ios::binary);
        std::ostringstream png;
        png << in.rdbuf();
        AnimationBundle::Contents c;
        c.atlasPng = png.str();
        c.atlasXml =
            "<TextureAtlas imagePath=\"atlas.png\">"
            "<SubTexture name=\"hand\" x=\"0\" y=\"0\" width=\"16\" height=\"16\"/>"
            "<SubTexture name=\"star\" x=\"16\" y=\"0\" width=\"16\" height=\"16\"/>"
            "</TextureAtlas>";
        return c;
    }

    // A bundle of one timeline over that atlas, loaded at once.
    AnimationBundlePtr bundleOf(const std::string& name, const Value& timeline) {
        AnimationBundle::Contents c = contents();
        c.timelines.emplace_back(name, timeline);
        const std::string file = (dir_ / (name + ".zip")).string();
        EXPECT_TRUE(AnimationBundle::write(file, c));
        std::string error;
        auto bundle = AnimationBundle::loadNow(file, &error);
        EXPECT_TRUE(bundle) << error;
        return bundle;
    }

    struct Result {
        AnimationBundlePtr bundle;
        std::string error;
        int calls = 0;
    };
    // The callback writes to the local r by reference, so it has to run while this function is
    // active. The loop stops at the first empty queue, and the limit of ten rounds keeps a queue
    // that refills itself from hanging the test.
    Result loadAndWait(const std::string& path) {
        Result r;
        AnimationBundle::load(path, [&r](AnimationBundlePtr b, const std::string& e) {
            r.bundle = b;
            r.error = e;
            ++r.calls;
        });
        EXPECT_EQ(r.calls, 0);  // never inside the call
        for (int i = 0; i < 10 && TaskQueue::main().pending(); ++i) TaskQueue::main().runPending();
        return r;
    }

    fs::path dir_;
    // Initialised when the fixture is constructed, before SetUp changes the root, so TearDown can
    // put the earlier one back.
    std::string previousRoot_ = AssetStore::defaultRoot();
};

}  // namespace

TEST_F(RuntimeAnimation, LoadsABundleAndPlaysAClipAtItsFrameRate) {
    // Found by its folder, as a texture variant names it.
    auto r = loadAndWait("Tutorial_1");
    ASSERT_TRUE(r.bundle) << r.error;
    EXPECT_EQ(r.calls, 1);
    // The names are expected in alphabetical order, though "wave" was written first.
    EXPECT_EQ(r.bundle->timelineNames(), (std::vector<std::string>{"still", "wave"}));
    EXPECT_EQ(r.bundle->createClip("nothing"), nullptr);

    auto clip = r.bundle->createClip("wave");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->numFrames(), 3);
    EXPECT_EQ(clip->fps(), 10);
    auto hand = clip->getChildByName("hand");
    ASSERT_TRUE(hand);
    EXPECT_EQ(clip->getChildByName("star"), nullptr);

    Juggler clock;
    clip->play(&clock);
    clock.advanceTime(0.1);
    EXPECT_EQ(clip->currentFrame(), 1);
    // hand was fetched before the clock moved, so this also shows that the clip updates the
    // existing child and does not replace it.
    EXPECT_DOUBLE_EQ(hand->x(), 5);
    auto star = clip->getChildByName("star");
    ASSERT_TRUE(star);
    EXPECT_TRUE(star->visible());
    EXPECT_DOUBLE_EQ(star->alpha(), 0.5);
    EXPECT_EQ(clip->getChildIndex(star), 1);  // drawn over the hand

    clock.advanceTime(0.1);
    // A part missing from the current frame stays as a hidden child once it has been made.
    EXPECT_FALSE(star->visible());
    clock.advanceTime(0.1);  // loops back to the start
    EXPECT_EQ(clip->currentFrame(), 0);

    int completes = 0;
    clip->setLoop(false);
    clip->setOnComplete([&] { ++completes; });
    // 0.5 s is five frame periods but only two frames remain after frame 0, so the clip must stop
    // on frame 2 and report completion once, not once for each surplus period.
    clock.advanceTime(0.5);
    EXPECT_EQ(clip->currentFrame(), 2);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(clip->isPlaying());

    // A clip dropped while playing leaves nothing behind on the clock.
    clip->setLoop(true);
    clip->play(&clock);
    clip.reset();
    r.bundle->dispose();
    clock.advanceTime(0.1);
    EXPECT_EQ(clock.size(), 0u);
}

TEST_F(RuntimeAnimation, AMissingOrBrokenBundleIsReportedNeverSilent) {
    std::ofstream(dir_ / "garbage.zip") << "this is not a zip";
    {
        AnimationBundle::Contents c;
        c.atlasXml = "<TextureAtlas imagePath=\"atlas.png\"/>";
        c.atlasPng = "no png";
        c.timelines.emplace_back("x", rec({{"frames", list()}}));
        ASSERT_TRUE(AnimationBundle::write((dir_ / "badimage.zip").string(), c));
    }
    test::LogCapture log;
    for (const char* path : {"Tutorial_9/etc1", "garbage.zip", "badimage", "/no/such/bundle"}) {
        auto r = loadAndWait(path);
        EXPECT_EQ(r.calls, 1) << path;
        EXPECT_EQ(r.bundle, nullptr) << path;
        EXPECT_FALSE(r.error.empty()) << path;
        // The text handed to the callback must also appear in the log.
        EXPECT_TRUE(log.contains(r.error)) << path;
    }
}

// A damaged zip can claim any size for a file; the claim of 4 GiB is refused
// before anything is made that large.
TEST_F(RuntimeAnimation, AnEntryClaimingAHugeSizeIsRefused) {
    const fs::path zip = dir_ / "Tutorial_1/etc1.zip";
    std::string bytes;
    {
        std::ifstream in(zip, std::ios::binary);
        std::ostringstream all;
        all << in.rdbuf();
        bytes = all.str();
    }
    // The manifest's uncompressed size in its central directory record.
    const std::string central = std::string("PK\x01\x02", 4);
    size_t at = 0;
    bool patched = false;
    while ((at = bytes.find(central, at)) != std::string::npos) {
        // The name length is a little-endian 16-bit field at offset 28 of the record: bytes 0D 00
        // give 13, the length of "manifest.json". The casts stop a byte of 80 or more from being
        // sign-extended where char is signed.
        const size_t nameLength = static_cast<unsigned char>(bytes[at + 28]) |
                                  static_cast<unsigned char>(bytes[at + 29]) << 8;
        if (bytes.compare(at + 46, nameLength, "manifest.json") == 0) {
            // Little-endian for 0xFFFFFFF0, 16 bytes short of 4 GiB. All ones would instead be the
            // ZIP64 marker for a size stored elsewhere. Four bytes replace four, so the other
            // offsets in the archive still hold.
            bytes.replace(at + 24, 4, "\xF0\xFF\xFF\xFF", 4);
            patched = true;
        }
        // Steps past this signature, or find would return the same record for ever.
        at += central.size();
    }
    // Without a patched record the test would be loading an ordinary bundle.
    ASSERT_TRUE(patched);
    std::ofstream(dir_ / "huge.zip", std::ios::binary) << bytes;

    test::LogCapture log;
    std::string error;
    EXPECT_FALSE(AnimationBundle::loadNow((dir_ / "huge.zip").string(), &error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(log.contains("Animation bundle entry manifest.json is too large"));
}

// A frame rate of zero or below, or beyond any screen's, would stall a clip
// or spin its clock for ever: the clip plays at the usual rate instead.
TEST_F(RuntimeAnimation, AFrameRateOutOfRangePlaysAtTheUsualRate) {
    test::LogCapture log;
    for (double fps : {-1.0, 0.0, 1e300, 1001.0}) {
        // Otherwise the message from the previous rate could satisfy this round's check.
        log.clear();
        auto frame = rec({{"parts", list({part("hand", "hand", 0)})}});
        auto bundle = bundleOf("odd", rec({{"fps", fps}, {"frames", list({frame, frame})}}));
        ASSERT_TRUE(bundle);
        EXPECT_TRUE(log.contains("Animation timeline odd: fps ")) << fps;
        auto clip = bundle->createClip("odd");
        EXPECT_EQ(clip->fps(), 40) << fps;
        Juggler clock;
        clip->play(&clock);
        // One frame period at 40 frames a second, 0.025 s, moves the clip from frame 0 to frame 1.
        clock.advanceTime(1.0 / 40);
        EXPECT_EQ(clip->currentFrame(), 1) << fps;
    }
}

// A frame may name one part twice (a damaged or hand-edited timeline): the
// part takes its last record, and the clip plays on.
TEST_F(RuntimeAnimation, APartNamedTwiceInAFrameTakesItsLastRecord) {
    auto once = rec({{"parts", list({part("hand", "hand", 1)})}});
    auto twice = rec({{"parts", list({part("hand", "hand", 2), part("hand", "star", 3)})}});
    // The single record sits between two doubled ones, so the clip is taken both into and out of a
    // frame with a duplicate.
    auto bundle = bundleOf("twice", rec({{"fps", 10}, {"frames", list({twice, once, twice})}}));
    ASSERT_TRUE(bundle);
    auto clip = bundle->createClip("twice");
    Juggler clock;
    clip->play(&clock);
    for (int frame : {0, 1, 2}) {
        ASSERT_NO_THROW(clip->gotoFrame(frame)) << frame;
        EXPECT_EQ(clip->numChildren(), 1);
        // Frame 1 has the lone record at 1; the others list 2 and then 3, and the later one must
        // win.
        EXPECT_DOUBLE_EQ(clip->getChildByName("hand")->x(), frame == 1 ? 1 : 3) << frame;
    }
    // Three frame periods at 10 frames a second, as long as the whole timeline.
    ASSERT_NO_THROW(clock.advanceTime(0.3));
}

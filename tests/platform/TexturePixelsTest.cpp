/*
 * These tests cover when a texture holds its decoded pixels in memory and when it lets them go.
 * Each one makes a picture whose colours are known, draws it through a Canvas, then checks both
 * the colours on the canvas and holdsPixels(). The switch that drops pixels after upload is
 * static, so one test's setting reaches the next: the first test relies on it being on, and the
 * last one turns it back on when done.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <fstream>

#include "base/time/TaskQueue.h"
#include "platform/DisplayFixtures.h"
#include "platform/display/Image.h"
#include "platform/render/Texture.h"
#include "platform/runtime/AssetStore.h"

using namespace zu;
using namespace zu::test;

namespace {

// Both sample positions lie 8 pixels from an edge, well away from the seam at x = 32, so LEFT as
// an x is red and RIGHT is blue.
constexpr int N = 64;
constexpr int LEFT = 8, RIGHT = 56;

// A 64 x 64 picture, red on the left half and blue on the right, as a file.
std::string writePicture(const TempDir& dir, const std::string& name) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, N, N, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) {
            // Rows are stepped by pitch, in bytes, because SDL may pad a row beyond 4 * N. RGBA32
            // means the byte order R, G, B, A on any machine.
            uint8_t* p = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4;
            p[0] = x < N / 2 ? 255 : 0;
            p[1] = 0;
            p[2] = x < N / 2 ? 0 : 255;
            p[3] = 255;
        }
    const std::string path = dir.file(name);
    EXPECT_EQ(IMG_SavePNG(s, path.c_str()), 0);
    SDL_FreeSurface(s);
    return path;
}

TEST(TexturePixels, AFilesPixelsGoOnceUploadedAndComeBackWhenReadOrDrawnElsewhere) {
    TempDir dir;
    auto texture = Texture::fromFile(writePicture(dir, "pic.png"));
    ASSERT_TRUE(texture);
    EXPECT_TRUE(texture->holdsPixels());
    auto image = Image::create(texture);
    {
        Canvas first(N, N);
        first.draw(*image);
        EXPECT_EQ(first.pixel(LEFT, LEFT), 0xFFFF0000u);
        EXPECT_FALSE(texture->holdsPixels()) << "the renderer has its own copy";
        first.draw(*image);
        EXPECT_EQ(first.pixel(RIGHT, RIGHT), 0xFF0000FFu) << "drawn again from that copy";
    }
    // A filter reads the pixels: they are decoded again from the file.
    SDL_Surface* copy = texture->copyPixels();
    ASSERT_TRUE(copy);
    EXPECT_EQ(pixelOf(copy, RIGHT, 0), 0xFF0000FFu);
    SDL_FreeSurface(copy);
    // A second renderer gets its own upload.
    Canvas second(N, N);
    second.draw(*image);
    EXPECT_EQ(second.pixel(LEFT, RIGHT), 0xFFFF0000u);
    // A region of it reads through its root.
    auto frame = Texture::fromTexture(texture, {N / 2, 0, N / 2, N});
    copy = frame->copyPixels();
    // The region starts at x = 32 of its root, so its own (0, 0) is the root's first blue column.
    EXPECT_EQ(pixelOf(copy, 0, 0), 0xFF0000FFu);
    SDL_FreeSurface(copy);
}

TEST(TexturePixels, PixelsChangedInPlaceOrMadeInMemoryAreKept) {
    TempDir dir;
    auto texture = Texture::fromFile(writePicture(dir, "pic.png"));
    auto* p = static_cast<uint8_t*>(texture->surface()->pixels);
    // Alpha stays 255, so the pixel reads 0xFF00FF00. The file still has red there: decoding it
    // again would lose the change, which is why these pixels must be kept.
    p[0] = 0, p[1] = 255, p[2] = 0;  // top-left now green
    texture->pixelsChanged();
    auto solid = Texture::fromColor(N, N, 0xFF00FF00);
    Canvas canvas(N, N);
    canvas.draw(*Image::create(texture));
    canvas.draw(*Image::create(solid));
    EXPECT_TRUE(texture->holdsPixels());
    EXPECT_TRUE(solid->holdsPixels());
    EXPECT_EQ(pixelOf(texture->surface(), 0, 0), 0xFF00FF00u);
}

TEST(TexturePixels, AStoresArtIsDecodedOnFirstUseAndKeptWhenDroppingIsOff) {
    TempDir dir;
    for (bool drop : {true, false}) {
        const std::string folder = drop ? "dropped" : "kept";
        std::filesystem::create_directories(dir.file(folder));
        writePicture(dir, folder + "/pic.png");
        Texture::setDropPixelsAfterUpload(drop);
        const std::string previousRoot = AssetStore::defaultRoot();
        AssetStore::setDefaultRoot(dir.file(""));
        auto store = AssetStore::create();
        store->enqueue(folder);
        bool loaded = false;
        store->loadQueue([&](double r) { loaded = r >= 1; });
        // The rounds are bounded, so a load that never finishes ends in the assertion below and
        // not in a hang.
        for (int i = 0; i < 100 && !loaded; ++i) TaskQueue::main().runPending();
        // The root is put back before ASSERT_TRUE, which leaves the test at once when it fails.
        AssetStore::setDefaultRoot(previousRoot);
        ASSERT_TRUE(loaded);
        auto texture = store->getTexture("pic");
        ASSERT_TRUE(texture);
        // Nothing has been drawn yet: with dropping on the store's texture has no pixels at this
        // point, and the draw below must still show blue.
        EXPECT_EQ(texture->holdsPixels(), !drop);
        EXPECT_DOUBLE_EQ(texture->width(), N);
        Canvas canvas(N, N);
        canvas.draw(*Image::create(texture));
        EXPECT_EQ(canvas.pixel(RIGHT, LEFT), 0xFF0000FFu);
    }
    Texture::setDropPixelsAfterUpload(true);
}

}  // namespace

/*
 * Draws small scenes with a software renderer and checks single pixels, the number of draw calls
 * and how often filters are computed. Textures are mostly plain colours, or a sheet whose pixels
 * encode their own position, so that a colour read back tells which part of a texture was drawn
 * and where. The tests go from atlas lookup through batching, clipping and meshes to cached draws,
 * filters and drawing into textures. Several draw the same scene more than once on one canvas,
 * because what the painter or a filter keeps between frames is the thing under test.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <stdexcept>

#include "platform/DisplayFixtures.h"
#include "platform/display/Image.h"
#include "platform/display/MeshBatch.h"
#include "platform/display/Quad.h"
#include "platform/display/TextField.h"
#include "platform/render/ColorMatrixFilter.h"
#include "platform/render/FilterChain.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/TextureRegistry.h"
#include "support/base/LogCapture.h"

namespace zu {
namespace {

using test::Canvas;

// These four take a pixel packed as 0xAARRGGBB, the form in which the canvas and pixelOf return
// it.
uint8_t red(uint32_t argb) {
    return (argb >> 16) & 255;
}
uint8_t green(uint32_t argb) {
    return (argb >> 8) & 255;
}
uint8_t blue(uint32_t argb) {
    return argb & 255;
}
uint8_t alphaOf(uint32_t argb) {
    return argb >> 24;
}

// A 64 x 32 sheet of 8 x 8 cells; cell (x, y) has red 10x and green 10y,
// so any sampled pixel tells where it came from.
TexturePtr coordinateSheet() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 32, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 64; ++x) {
            // Rows are stepped by the pitch, which may be larger than 64 * 4 bytes.
            auto* p = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4;
            // The division drops the remainder, so a cell has one colour throughout: x = 40 to 47
            // gives 40 / 8 = 5 and red 50, or 0x32. RGBA32 has its bytes in the order red, green,
            // blue, alpha.
            p[0] = uint8_t(10 * (x / 8)), p[1] = uint8_t(10 * (y / 8)), p[2] = 0, p[3] = 255;
        }
    return Texture::fromSurface(s);
}

// The regions match the cells of coordinateSheet, so their colours can be foretold. walk_02 stands
// before walk_01 to show that names come back sorted, not in document order.
const char* SHEET_XML = R"(<?xml version="1.0" encoding="UTF-8"?>
<TextureAtlas imagePath="sheet.png">
  <SubTexture name="plain" x="0" y="0" width="16" height="16"/>
  <SubTexture name="trimmed" x="16" y="0" width="16" height="16" frameX="-8" frameY="-8" frameWidth="32" frameHeight="40"/>
  <SubTexture name="turned" x="32" y="0" width="16" height="32" rotated="true"/>
  <SubTexture name="walk_02" x="48" y="0" width="8" height="8"/>
  <SubTexture name="walk_01" x="56" y="0" width="8" height="8"/>
</TextureAtlas>)";

TEST(RenderAtlas, ReadsPlainTrimmedAndRotatedFrames) {
    auto atlas = TextureAtlas::fromXml(coordinateSheet(), SHEET_XML);
    ASSERT_TRUE(atlas);
    EXPECT_EQ(atlas->imagePath(), "sheet.png");
    EXPECT_EQ(atlas->size(), 5u);

    TexturePtr plain = atlas->getTexture("plain");
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->width(), 16);
    EXPECT_EQ(plain->frame(), nullptr);

    TexturePtr trimmed = atlas->getTexture("trimmed");
    ASSERT_TRUE(trimmed && trimmed->frame());
    // Width and height are those of the frame, as the picture was before trimming; the native size
    // is what the sheet stores.
    EXPECT_EQ(trimmed->width(), 32);
    EXPECT_EQ(trimmed->height(), 40);
    EXPECT_EQ(trimmed->nativeWidth(), 16);
    EXPECT_EQ(*trimmed->frame(), (Rectangle{-8, -8, 32, 40}));
    // Texture coordinates reach the atlas inside the region only.
    EXPECT_EQ(trimmed->localToRoot(0, 0), (Point{2.0 / 8, 0}));
    // The region runs from (16, 0) to (32, 16) in a sheet of 64 x 32, so its far corner is 32 / 64
    // = 4 / 8 across and 16 / 32 = 2 / 4 down.
    EXPECT_EQ(trimmed->localToRoot(1, 1), (Point{4.0 / 8, 2.0 / 4}));

    // Stored a quarter turn clockwise: 16 x 32 in the sheet, 32 x 16 on screen.
    TexturePtr turned = atlas->getTexture("turned");
    ASSERT_TRUE(turned);
    EXPECT_EQ(turned->width(), 32);
    EXPECT_EQ(turned->height(), 16);
    // The copy is turned upright, so it has the size seen on screen and not the 16 x 32 of the
    // sheet. The caller frees it.
    SDL_Surface* px = turned->copyPixels();
    ASSERT_TRUE(px);
    EXPECT_EQ(px->w, 32);
    EXPECT_EQ(px->h, 16);
    // Its top-left corner is the region's top-right; its bottom-right the region's bottom-left.
    EXPECT_EQ(test::pixelOf(px, 0, 0), 0xFF320000u);    // cell (5, 0)
    // Cell (4, 3) has red 40 = 0x28 and green 30 = 0x1E.
    EXPECT_EQ(test::pixelOf(px, 31, 15), 0xFF281E00u);  // cell (4, 3)
    SDL_FreeSurface(px);

    EXPECT_EQ(atlas->getNames("walk_"), (std::vector<std::string>{"walk_01", "walk_02"}));
    EXPECT_EQ(atlas->getTexture("missing"), nullptr);
}

TEST(RenderAtlas, RotatedFrameDrawsUpright) {
    auto atlas = TextureAtlas::fromXml(coordinateSheet(), SHEET_XML);
    auto img = Image::create(atlas->getTexture("turned"));
    img->setScale(1.25);  // 40 x 20 on the canvas
    Canvas canvas(40, 20);
    canvas.draw(*img);
    // Divided by 1.25 this is near (4, 4) of the upright picture. Going down the screen means
    // going left in the sheet, so it comes from about x = 43, y = 4, which is cell (5, 0).
    EXPECT_EQ(canvas.pixel(5, 5), 0xFF320000u);
    EXPECT_EQ(canvas.pixel(35, 15), 0xFF281E00u);
}

TEST(RenderAtlas, ASwappedTextureFillsTheImageWithItsOwnTrim) {
    // A 16 x 16 image takes the trimmed frame (32 x 40, its pixels 8 in from
    // the left and top): the frame is fitted to the image and the stored
    // pixels drawn where they sit in it.
    auto atlas = TextureAtlas::fromXml(coordinateSheet(), SHEET_XML);
    auto img = Image::create(atlas->getTexture("plain"));
    // The corner is given a texture coordinate that a fresh image would not have, so that a
    // needless reset by the next call would show.
    img->setTexCoords(1, 0.5, 0);
    img->setTexture(atlas->getTexture("plain"));
    EXPECT_EQ(img->texCoords(1), (Point{0.5, 0}));  // the same texture: nothing changes

    img->setTexture(atlas->getTexture("trimmed"));
    EXPECT_EQ(img->getBounds(img.get()), (Rectangle{0, 0, 16, 16}));
    // The frame of 32 x 40 is squeezed into 16 x 16, by 0.5 across and 0.4 down. The stored pixels
    // start 8 in, at 8 * 0.5 = 4 and 8 * 0.4 = 3.2, and end 24 in, at 12 and 9.6.
    EXPECT_NEAR(img->vertexPosition(0).x, 4, 1e-6);
    EXPECT_NEAR(img->vertexPosition(0).y, 3.2, 1e-6);
    EXPECT_NEAR(img->vertexPosition(3).x, 12, 1e-6);
    EXPECT_NEAR(img->vertexPosition(3).y, 9.6, 1e-6);
    // A different texture does put the coordinates back, in contrast to the same one above.
    EXPECT_EQ(img->texCoords(1), (Point{1, 0}));
    Canvas canvas(16, 16);
    canvas.draw(*img);
    // This lies in the trimmed margin, where there are no stored pixels and the background shows
    // through.
    EXPECT_EQ(canvas.pixel(2, 2), 0xFF000000u);
    EXPECT_EQ(canvas.pixel(6, 5), 0xFF140000u);   // cell (2, 0)
    EXPECT_EQ(canvas.pixel(10, 8), 0xFF1E0A00u);  // cell (3, 1)

    // And back: the untrimmed frame covers the whole image again.
    img->setTexture(atlas->getTexture("plain"));
    EXPECT_EQ(img->vertexPosition(0), (Point{0, 0}));
    EXPECT_EQ(img->vertexPosition(3), (Point{16, 16}));
}

TEST(RenderAtlas, LoadsFromFilesAndRegistersForLookup) {
    test::TempDir dir;
    SDL_Surface* s = coordinateSheet()->copyPixels();
    // The picture is saved under the imagePath given in the descriptor and in the same folder, so
    // the atlas can find it from the XML file alone.
    ASSERT_EQ(IMG_SavePNG(s, dir.file("sheet.png").c_str()), 0);
    SDL_FreeSurface(s);
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before the atlas is read.
    std::ofstream(dir.file("ui.xml")) << SHEET_XML;

    auto atlas = TextureAtlas::fromFile(dir.file("ui.xml"));
    ASSERT_TRUE(atlas);
    // The name comes from the descriptor's file name without its extension.
    EXPECT_EQ(atlas->name(), "ui");

    TextureRegistry registry;
    auto loose = Texture::fromColor(2, 2, 0xFFFFFFFF);
    registry.addTexture("plain", loose);
    registry.addAtlas("ui", atlas);
    // By name alone loose textures come first, then atlases.
    EXPECT_EQ(registry.getTexture("plain"), loose);
    EXPECT_EQ(registry.getTexture("ui", "plain"), atlas->getTexture("plain"));
    EXPECT_EQ(registry.getTexture("turned"), atlas->getTexture("turned"));
    EXPECT_EQ(registry.getTexture("ui", "nothing"), nullptr);
    // A lookup that names an atlas does not fall back to the loose texture called plain.
    EXPECT_EQ(registry.getTexture("other", "plain"), nullptr);
    registry.removeAtlas("ui");
    EXPECT_EQ(registry.getTexture("turned"), nullptr);
}

TEST(RenderAtlas, BadDescriptorsAreLoggedAndGiveNoAtlas) {
    test::LogCapture log;
    EXPECT_FALSE(TextureAtlas::fromXml(coordinateSheet(), "<TextureAtlas><SubTexture"));
    EXPECT_FALSE(TextureAtlas::fromXml(coordinateSheet(), "<Other/>"));
    EXPECT_FALSE(TextureAtlas::fromFile("/nonexistent/atlas.xml"));
    EXPECT_FALSE(Texture::fromFile("/nonexistent/picture.png"));
    // Four failures, four lines: XML that breaks off, a wrong root element, a missing descriptor
    // and a missing picture. Each one logs once and returns null instead of throwing.
    EXPECT_EQ(log.lines().size(), 4u);
}

TEST(RenderTextureLifetime, ATextureOutlivesItsRendererAndDrawsOnTheNext) {
    auto img = Image::create(Texture::fromColor(4, 4, 0xFF00FF00));
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        // The canvas and its renderer go at the end of each round, and SDL frees a renderer's
        // textures along with it. The image therefore needs a new one every round, made from
        // pixels it still has.
        Canvas canvas(4, 4);
        canvas.draw(*img);
        EXPECT_EQ(canvas.pixel(2, 2), 0xFF00FF00u);
    }
}

// ---- batching ----

struct AtlasScene {
    // The two frames are cut from one sheet and can share a draw call, while the last texture
    // stands alone and forces a new one.
    TexturePtr sheet = Texture::fromColor(64, 64, 0xFFFFFFFF);
    TexturePtr frameA = Texture::fromTexture(sheet, {0, 0, 8, 8});
    TexturePtr frameB = Texture::fromTexture(sheet, {8, 0, 8, 8});
    TexturePtr other = Texture::fromColor(8, 8, 0xFFFFFFFF);
    std::shared_ptr<Sprite> root = std::make_shared<Sprite>();
};

TEST(RenderBatching, OneAtlasDrawsInOneCallThroughNestedContainers) {
    AtlasScene s;
    for (int group = 0; group < 5; ++group) {
        auto g = std::make_shared<Sprite>();
        g->setPosition(group * 10, group * 5);
        // Rotation, alpha and scale all differ between the images, so none of them may split the
        // batch; 100 images still have to come out as one call.
        g->setRotation(0.1 * group);
        g->setAlpha(0.5 + 0.1 * group);
        for (int i = 0; i < 20; ++i) {
            auto img = Image::create(i % 2 ? s.frameA : s.frameB);
            img->setPosition(i * 3, i * 2);
            img->setScale(0.5 + i * 0.05);
            g->addChild(img);
        }
        s.root->addChild(g);
    }
    Canvas canvas(100, 100);
    EXPECT_EQ(canvas.draw(*s.root), 1);
}

TEST(RenderBatching, TextureBlendAndClipChangesSplitTheBatch) {
    struct Case {
        const char* what;
        std::function<void(AtlasScene&)> build;
        int calls;
    };
    // Returns the image so that a row can go on to change it after it was added.
    auto add = [](AtlasScene& s, TexturePtr t) {
        auto img = Image::create(t);
        s.root->addChild(img);
        return img;
    };
    const Case cases[] = {
        {"another texture between",
         [&](AtlasScene& s) { add(s, s.frameA), add(s, s.other), add(s, s.frameB); }, 3},
        {"additive in the middle",
         [&](AtlasScene& s) {
             add(s, s.frameA);
             // The texture is the same throughout; the blend mode alone makes three calls, since
             // the third image has to go back to the normal mode.
             add(s, s.frameA)->setBlendMode(BlendMode::Add);
             add(s, s.frameA);
         },
         3},
        {"a clipped container",
         [&](AtlasScene& s) {
             add(s, s.frameA);
             auto clipped = std::make_shared<Sprite>();
             Rectangle r{0, 0, 4, 4};
             // The image inside uses the same texture as the one before it, so the second call is
             // due to the clip alone.
             clipped->setClipRect(&r);
             clipped->addChild(Image::create(s.frameA));
             s.root->addChild(clipped);
         },
         2},
        {"hidden and transparent objects cost nothing",
         [&](AtlasScene& s) {
             add(s, s.frameA);
             // The hidden images use another texture between two frames of one sheet. If they took
             // part in the batching at all, the count would rise above 1.
             add(s, s.other)->setVisible(false);
             add(s, s.other)->setAlpha(0);
             add(s, s.frameB);
         },
         1},
        {"nothing visible", [&](AtlasScene& s) { add(s, s.frameA)->setVisible(false); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AtlasScene s;
        c.build(s);
        Canvas canvas(32, 32);
        EXPECT_EQ(canvas.draw(*s.root), c.calls);
    }
}

// ---- pixels ----

TEST(RenderPixels, QuadsImagesColoursAndAlpha) {
    auto root = std::make_shared<Sprite>();
    auto quad = Quad::create(20, 20, 0xFF0000);
    quad->setPosition(10, 10);
    root->addChild(quad);
    auto corners = Quad::create(40, 40, 0x0000FF);
    // Vertex 0 is the top-left corner; the other three stay blue, and the colours blend across the
    // quad.
    corners->setVertexColor(0, 0x00FF00);
    corners->setPosition(50, 0);
    root->addChild(corners);
    auto tinted = Image::create(Texture::fromColor(10, 10, 0xFFFFFFFF));
    // The factors multiply the channels: white becomes 255, about 128 and 0.
    tinted->setColorTransform({1, 0.5, 0, 1});
    tinted->setPosition(0, 50);
    root->addChild(tinted);
    auto half = Quad::create(10, 10, 0xFFFFFF);
    half->setAlpha(0.5);
    half->setPosition(20, 50);
    root->addChild(half);

    Canvas canvas(100, 100);
    canvas.draw(*root);
    EXPECT_EQ(canvas.pixel(15, 15), 0xFFFF0000u);
    EXPECT_EQ(canvas.pixel(5, 5), 0xFF000000u);
    // The top-left corner is green, the far corner blue.
    EXPECT_GT(green(canvas.pixel(51, 1)), 200);
    EXPECT_GT(blue(canvas.pixel(88, 38)), 200);
    EXPECT_LT(green(canvas.pixel(88, 38)), 40);
    uint32_t t = canvas.pixel(5, 55);
    EXPECT_EQ(red(t), 255);
    EXPECT_NEAR(green(t), 128, 2);
    EXPECT_EQ(blue(t), 0);
    // White at half alpha over the opaque black background comes to about 128.
    EXPECT_NEAR(red(canvas.pixel(25, 55)), 128, 2);
}

TEST(RenderPixels, AxisAlignedMaskClipsToItsRectangle) {
    auto root = std::make_shared<Sprite>();
    auto box = std::make_shared<Sprite>();
    box->setPosition(10, 10);
    // The rectangle is in the box's own space, so on the canvas it spans 10 to 40 both ways. The
    // quad would reach 90, which makes (45, 25) and (25, 45) black only because of the clip.
    Rectangle r{0, 0, 30, 30};
    box->setClipRect(&r);
    box->addChild(Quad::create(80, 80, 0xFFFFFF));
    root->addChild(box);
    Canvas canvas(100, 100);
    canvas.draw(*root);
    EXPECT_EQ(canvas.pixel(25, 25), 0xFFFFFFFFu);
    EXPECT_EQ(canvas.pixel(45, 25), 0xFF000000u);
    EXPECT_EQ(canvas.pixel(25, 45), 0xFF000000u);
}

TEST(RenderPixels, RotatedMaskCutsTheShapeNotItsBoundingBox) {
    auto root = std::make_shared<Sprite>();
    auto box = std::make_shared<Sprite>();
    box->setPosition(50, 50);
    box->setRotation(M_PI / 4);
    // Turned by an eighth, the square becomes a diamond reaching 20 * sqrt(2), about 28.3, from
    // the centre along the axes. (74, 50) is 24 away and inside; (68, 68) is 18 + 18 = 36 away
    // counted along both axes and outside, though the bounding box runs to about 78.
    Rectangle r{-20, -20, 40, 40};
    box->setClipRect(&r);
    auto content = Image::create(Texture::fromColor(4, 4, 0xFFFFFFFF));
    // 4 * 50 = 200 points, centred by the position below, so the content fills the canvas and what
    // is cut is cut by the mask.
    content->setScale(50);
    content->setPosition(-100, -100);
    box->addChild(content);
    root->addChild(box);
    Canvas canvas(100, 100);
    canvas.draw(*root);
    EXPECT_EQ(canvas.pixel(50, 50), 0xFFFFFFFFu);
    EXPECT_EQ(canvas.pixel(74, 50), 0xFFFFFFFFu);  // inside the diamond
    EXPECT_EQ(canvas.pixel(68, 68), 0xFF000000u);  // inside its box, outside the diamond
    EXPECT_EQ(canvas.pixel(50, 82), 0xFF000000u);
}

TEST(RenderPixels, ScreenFallsBackToAdditiveWhereUnsupported) {
    Canvas canvas(10, 10);
    auto q = Quad::create(10, 10, 0x404040);
    q->setBlendMode(BlendMode::Screen);
    canvas.draw(*q, 0xFF404040);
    if (canvas.painter().screenSupported()) GTEST_SKIP() << "this renderer blends screen itself";
    // Adding gives 0x40 + 0x40 = 0x80. A true screen blend would take off the product and give
    // about 0x70, which is why a renderer that supports it skips this check.
    EXPECT_EQ(canvas.pixel(5, 5), 0xFF808080u);
}

// ---- meshes and batches ----

TEST(RenderMesh, TrianglesWithVertexColours) {
    auto mesh = Mesh::create();
    mesh->setNumVertices(3);
    mesh->setVertexPosition(0, 0, 0);
    mesh->setVertexPosition(1, 40, 0);
    mesh->setVertexPosition(2, 0, 40);
    mesh->setColor(0x00FF00);
    mesh->addTriangle(0, 1, 2);
    Rectangle b = mesh->getBounds(mesh.get());
    EXPECT_EQ(b, (Rectangle{0, 0, 40, 40}));
    Canvas canvas(40, 40);
    canvas.draw(*mesh);
    EXPECT_EQ(canvas.pixel(5, 5), 0xFF00FF00u);
    // Inside the mesh's bounds but beyond its slanted edge, where x + y = 40.
    EXPECT_EQ(canvas.pixel(35, 35), 0xFF000000u);
    // Three vertices allow the indices 0 to 2; the first one past the end throws instead of being
    // ignored.
    EXPECT_THROW(mesh->setVertexColor(3, 0), std::out_of_range);
}

TEST(RenderMesh, BatchDrawsCopiesWhereTheOriginalsWere) {
    AtlasScene s;
    auto layer = std::make_shared<Sprite>();
    auto a = Image::create(s.frameA);
    a->setPosition(10, 10);
    a->setScale(2);
    auto b = Image::create(s.frameB);
    b->setPosition(40, 10);
    b->setRotation(M_PI / 2);
    layer->addChild(a);
    layer->addChild(b);

    Canvas canvas(64, 64);
    canvas.draw(*layer);
    std::vector<uint32_t> original;
    // The first two lie in a, which covers 10 to 26. The turned b covers x 32 to 40 and y 10 to
    // 18, so (35, 15) is in it, and (45, 15) is where b would be if its rotation were lost.
    const int probes[][2] = {{12, 12}, {25, 25}, {35, 15}, {45, 15}};
    for (auto& p : probes) original.push_back(canvas.pixel(p[0], p[1]));

    auto batch = MeshBatch::create();
    // The copy takes the image's own position, scale and rotation with it; the batch has no
    // transform here.
    batch->addMesh(*a);
    batch->addMesh(*b);
    EXPECT_EQ(batch->numVertices(), 8);
    // Both frames come from one sheet, so the 4 + 4 vertices fit in one segment.
    EXPECT_EQ(batch->numSegments(), 1);
    EXPECT_EQ(canvas.draw(*batch), 1);
    for (size_t i = 0; i < original.size(); ++i)
        EXPECT_EQ(canvas.pixel(probes[i][0], probes[i][1]), original[i]) << i;

    // A whole subtree at once, relative to the layer.
    auto whole = MeshBatch::create();
    whole->addDisplayObject(*layer);
    EXPECT_EQ(whole->getBounds(whole.get()), layer->getBounds(layer.get()));
    whole->clear();
    EXPECT_TRUE(whole->isEmpty());
    // An emptied batch issues no draw call at all.
    EXPECT_EQ(canvas.draw(*whole), 0);
}

TEST(RenderMesh, BatchOfATreeKeepsTheTexturesOfTextAndNestedBatches) {
    // Glyphs on a blue page and a nested batch of a green picture: copied
    // into one batch, both must keep their own textures.
    BitmapFont::registerFont("BluePage",
                             BitmapFont::fromXml(test::blockFontXml("BluePage"),
                                                 {Texture::fromColor(16, 16, 0xFF0000FF)}));
    auto layer = std::make_shared<Sprite>();
    TextFormat f;
    f.font = "BluePage";
    f.size = 20;
    auto label = TextField::create(0, 0, "AB", f);
    label->setAutoSize(true);
    label->setPosition(4, 4);
    layer->addChild(label);
    auto inner = MeshBatch::create();
    auto picture = Image::create(Texture::fromColor(8, 8, 0xFF00FF00));
    inner->addMesh(*picture);
    inner->setPosition(40, 4);
    layer->addChild(inner);

    Canvas canvas(64, 32);
    canvas.draw(*layer);
    // Asserted and not just expected, because comparing the copy with a picture that was wrong
    // from the start would prove nothing.
    ASSERT_EQ(canvas.pixel(8, 14), 0xFF0000FFu);  // inside the "A"
    ASSERT_EQ(canvas.pixel(44, 8), 0xFF00FF00u);

    auto whole = MeshBatch::create();
    whole->addDisplayObject(*layer);
    // One segment for the font's page and one for the green picture. A single one would mean that
    // one of them lost its texture.
    EXPECT_EQ(whole->numSegments(), 2);
    canvas.draw(*whole);
    EXPECT_EQ(canvas.pixel(8, 14), 0xFF0000FFu);
    EXPECT_EQ(canvas.pixel(44, 8), 0xFF00FF00u);
    EXPECT_EQ(canvas.pixel(2, 2), 0xFF000000u);
    // Fonts are registered by name for the whole process, so it is taken out again to keep it from
    // other tests.
    BitmapFont::unregisterFont("BluePage");
}

// ---- filters ----

struct FilterScene {
    TexturePtr source;
    ImagePtr image;
    std::shared_ptr<Sprite> root = std::make_shared<Sprite>();
    // The image covers 20 to 40 both ways at the default size, which leaves room around it for
    // effects that spill over. The size must be above 5 for sourcePixel to read inside the
    // surface.
    explicit FilterScene(uint32_t argb, int size = 20) {
        source = Texture::fromColor(size, size, argb);
        image = Image::create(source);
        image->setPosition(20, 20);
        root->addChild(image);
    }
    // Reads the texture's own surface, not the canvas, to show whether a filter has written into
    // its source.
    uint32_t sourcePixel() const { return test::pixelOf(source->surface(), 5, 5); }
};

TEST(RenderMesh, TrianglesWithBadIndicesAreLeftOutAndTheRestOfTheBatchDrawn) {
    test::LogCapture log;
    AtlasScene s;
    auto good = Image::create(s.frameA);
    good->setScale(2);
    auto bad = Mesh::create();
    bad->setTexture(s.frameB);
    bad->setNumVertices(3);
    bad->setVertexPosition(0, 30, 30);
    bad->setVertexPosition(1, 60, 30);
    bad->setVertexPosition(2, 30, 60);
    // One whole triangle, one past the last vertex, one unfinished.
    bad->setIndices({0, 1, 2, 0, 1, 7, 2, 1});
    s.root->addChild(good);
    s.root->addChild(bad);

    Canvas canvas(64, 64);
    // Two frames, so that the count of one log line below also shows that the message is not
    // repeated every frame.
    for (int frame = 0; frame < 2; ++frame) {
        SCOPED_TRACE(frame);
        EXPECT_EQ(canvas.draw(*s.root), 1);
        EXPECT_EQ(canvas.pixel(8, 8), 0xFFFFFFFFu) << "the image of the same batch";
        EXPECT_EQ(canvas.pixel(35, 35), 0xFFFFFFFFu) << "the mesh's whole triangle";
        // Beyond the triangle's slanted edge, where x + y = 90; a stray triangle from the bad
        // indices could have covered it.
        EXPECT_EQ(canvas.pixel(58, 58), 0xFF000000u);
    }
    EXPECT_EQ(log.count("Painter: left out 2 triangles"), 1) << "logged once";
    EXPECT_FALSE(log.contains("drawing failed"));
}

// A batch of a picture stretched over most of the canvas (which the software
// renderer gets in pieces) and small tinted and turned copies, under a
// parent that places it, beside a large image and a filtered quad of their
// own: everything the painter keeps as last drawn.
struct CachedScene {
    TexturePtr sheet = coordinateSheet();
    std::shared_ptr<Sprite> root = std::make_shared<Sprite>();
    std::shared_ptr<Sprite> parent = std::make_shared<Sprite>();
    MeshBatchPtr batch = MeshBatch::create();
    ImagePtr image = Image::create(Texture::fromTexture(sheet, {8, 8, 32, 16}));
    std::shared_ptr<Quad> filtered = std::make_shared<Quad>(150, 150, 0x4080C0);

    CachedScene() {
        batch->addQuad(sheet, 0, 0, 180, 170);
        auto small = Image::create(Texture::fromTexture(sheet, {16, 0, 16, 16}));
        small->setPosition(40, 20);
        small->setRotation(0.4);
        small->setAlpha(0.7);
        batch->addMesh(*small);
        // No texture, so this quad cannot join the sheet's segment and the batch ends up with two.
        batch->addQuad(nullptr, 100, 120, 30, 20, 0xFF8000, 0.5);
        parent->setPosition(6, 4);
        parent->addChild(batch);
        image->setPosition(20, 150);
        image->setWidth(170);
        image->setHeight(60);
        auto grey = std::make_shared<ColorMatrixFilter>();
        grey->adjustSaturation(-1);
        filtered->setFilter(grey);
        filtered->setPosition(40, 40);
        filtered->setAlpha(0.5);
        root->addChild(parent);
        root->addChild(image);
        root->addChild(filtered);
    }
};

TEST(RenderCache, WhatIsDrawnFromTheCacheMatchesAFreshDrawAndAnyChangeIsCutAgain) {
    struct Row {
        const char* change;
        std::function<void(CachedScene&, Painter&)> apply;
        // Four is the usual number: the two segments of the batch, the image and the filter's
        // output. Rows that change the number of segments give their own.
        int keptAfter = 4;  // cached draws once the changed scene stays
    };
    // Rebuilding the batch drops its plain quad and leaves one segment, hence 3. Adding a copy of
    // the sheet after the plain quad opens a third segment, hence 5. The first row changes nothing
    // and shows that the others fail or pass because of their change.
    const Row rows[] = {
        {"nothing", [](CachedScene&, Painter&) {}},
        {"the parent moves", [](CachedScene& s, Painter&) { s.parent->setPosition(13, -5); }},
        {"the batch grows", [](CachedScene& s, Painter&) { s.batch->setScale(1.3); }},
        {"the batch turns", [](CachedScene& s, Painter&) { s.batch->setRotation(0.2); }},
        {"the batch fades", [](CachedScene& s, Painter&) { s.parent->setAlpha(0.5); }},
        {"the batch is tinted",
         [](CachedScene& s, Painter&) { s.batch->setColorTransform({0.5, 1, 0.25, 1}); }},
        {"the batch is rebuilt",
         [](CachedScene& s, Painter&) {
             s.batch->clear();
             s.batch->addQuad(s.sheet, 10, 10, 150, 100, 0x80FF80);
         },
         3},
        {"the batch gains a copy",
         [](CachedScene& s, Painter&) { s.batch->addQuad(s.sheet, 120, 0, 60, 190); },
         5},
        {"a vertex moves", [](CachedScene& s, Painter&) { s.batch->setVertexPosition(0, 30, 20); }},
        {"the image is stretched", [](CachedScene& s, Painter&) { s.image->setWidth(140); }},
        {"the filtered quad changes colour",
         [](CachedScene& s, Painter&) { s.filtered->setColor(0xC04020); }},
        {"the stage is drawn smaller",
         [](CachedScene&, Painter& p) { p.setProjection({0.8, 0, 0, 0.8, 0, 0}); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.change);
        // What a painter draws of the changed scene the first time.
        CachedScene fresh;
        Canvas first(200, 200);
        // The change is made before this canvas draws at all, so nothing kept from an earlier
        // state can be in the expected picture.
        row.apply(fresh, first.painter());
        first.draw(*fresh.root);
        EXPECT_EQ(first.painter().cachedDraws(), 0);
        const std::vector<uint32_t> expected = first.pixels();

        CachedScene s;
        Canvas canvas(200, 200);
        // A draw is kept the second time it comes out the same (the image
        // only once it turned out to be cut), and sent from then on.
        for (int i = 0; i < 4; ++i) canvas.draw(*s.root);
        // The batch's two segments (the sheet, plain colour), the image and
        // the filter's output.
        const int kept = 4;
        EXPECT_EQ(canvas.painter().cachedDraws(), kept);
        row.apply(s, canvas.painter());
        canvas.draw(*s.root);
        if (std::string(row.change) != "nothing") {
            // At least the part that changed must be drawn anew; parts that did not change may
            // still come from the cache.
            EXPECT_LT(canvas.painter().cachedDraws(), kept);
        }
        // Compared as a whole in EXPECT_TRUE, so that a mismatch does not print lists of 40000
        // pixels.
        EXPECT_TRUE(canvas.pixels() == expected) << "the changed scene, cut afresh";
        for (int i = 0; i < 2; ++i) canvas.draw(*s.root);
        EXPECT_EQ(canvas.painter().cachedDraws(), row.keptAfter) << "kept again once it stays";
        EXPECT_TRUE(canvas.pixels() == expected) << "drawn from the cache";
    }
}

TEST(RenderFilter, GreyingLeavesTheSourceTextureAlone) {
    FilterScene s(0xFFFF0000);
    auto grey = std::make_shared<ColorMatrixFilter>();
    grey->adjustSaturation(-1);
    s.image->setFilter(grey);
    Canvas canvas(60, 60);
    canvas.draw(*s.root);
    uint32_t p = canvas.pixel(30, 30);
    EXPECT_EQ(red(p), green(p));
    EXPECT_EQ(green(p), blue(p));
    // The share of red in the luminance is 0.299, and 0.299 * 255 is about 76.
    EXPECT_NEAR(red(p), 76, 1);  // the luminance of pure red
    EXPECT_EQ(s.sourcePixel(), 0xFFFF0000u);
    // Drawing without the filter shows the colour again.
    s.image->setFilter(nullptr);
    canvas.draw(*s.root);
    EXPECT_EQ(canvas.pixel(30, 30), 0xFFFF0000u);
}

TEST(RenderFilter, AFilterKnowsTheObjectItFiltersAndDetachesFromIt) {
    FilterScene s(0xFFFF0000);
    auto filter = std::make_shared<ColorMatrixFilter>();
    s.image->setFilter(filter);
    EXPECT_EQ(filter->attachedObject(), s.image);
    // Lent on to another object: detaching leaves the first one alone.
    auto other = Quad::create(5, 5);
    other->setFilter(filter);
    EXPECT_EQ(filter->attachedObject(), other);
    // The filter is now set on both objects but attached to the latest, so detaching clears that
    // one alone.
    filter->detach();
    EXPECT_EQ(other->filter(), nullptr);
    EXPECT_EQ(s.image->filter(), filter);
    // Replaced by another filter, it no longer claims the object.
    s.image->setFilter(std::make_shared<ColorMatrixFilter>());
    EXPECT_EQ(filter->attachedObject(), nullptr);
}

TEST(RenderFilter, ResultIsCachedUntilTheObjectOrFilterChanges) {
    FilterScene s(0xFF00FF00);
    // The filter sits on a container and not on the quad, so that a change to the filtered object
    // itself can be told from a change inside it.
    auto container = std::make_shared<Sprite>();
    s.root->addChild(container);
    auto q = Quad::create(10, 10, 0xFFFFFF);
    container->addChild(q);
    auto filter = std::make_shared<ColorMatrixFilter>();
    container->setFilter(filter);
    Canvas canvas(60, 60);

    canvas.draw(*s.root);
    canvas.draw(*s.root);
    EXPECT_EQ(filter->computeCount(), 1);
    // Moving, turning or fading the filtered object itself keeps the result.
    container->setPosition(3, 4);
    // Position, rotation and alpha are applied when the finished result is put on the canvas, so
    // they need no new computation.
    container->setRotation(0.2);
    container->setAlpha(0.9);
    canvas.draw(*s.root);
    EXPECT_EQ(filter->computeCount(), 1);
    container->setPosition(0, 0);
    container->setRotation(0);
    container->setAlpha(1);
    q->setVertexColor(0, 0xFF0000);  // a child's change reaches the container
    canvas.draw(*s.root);
    EXPECT_EQ(filter->computeCount(), 2);
    filter->adjustBrightness(0.1);
    canvas.draw(*s.root);
    EXPECT_EQ(filter->computeCount(), 3);

    // Caching renders once more, then ignores the object's changes until
    // asked again or cleared; the filter's own settings still count.
    filter->cache();
    canvas.draw(*s.root);
    EXPECT_EQ(filter->computeCount(), 4);
    // The same kind of change raised the count from 1 to 2 earlier; with the cache on it must not.
    q->setVertexColor(1, 0xFF0000);
    canvas.draw(*s.root);
    EXPECT_EQ(filter->computeCount(), 4);
    filter->cache();
    canvas.draw(*s.root);
    // The second draw shows that one request leads to one computation and not to one per frame.
    canvas.draw(*s.root);
    EXPECT_EQ(filter->computeCount(), 5);
    filter->adjustBrightness(-0.1);
    canvas.draw(*s.root);
    EXPECT_EQ(filter->computeCount(), 6);
    // Dropping the cached result makes the next draw compute again, which brings the count to 7.
    filter->clearCache();
    canvas.draw(*s.root);
    EXPECT_EQ(filter->computeCount(), 7);

    // A disposed filter no longer draws; the object shows plainly.
    filter->dispose();
    canvas.draw(*s.root);
    EXPECT_EQ(filter->computeCount(), 7);
    // The quad is white with two red corners, so its red channel is full everywhere once it is
    // drawn without the filter.
    EXPECT_EQ(red(canvas.pixel(5, 5)), 255);
}

TEST(RenderFilter, AFilterLentToAnotherObjectShowsThatObject) {
    // Two objects built alike carry the same revisions; a cached filter
    // handed from one to the other must still draw the second.
    for (bool cached : {false, true}) {
        SCOPED_TRACE(cached);
        auto filter = std::make_shared<ColorMatrixFilter>();
        // Built by the same steps and different only in colour, so a filter that told its objects
        // apart by revision alone would show the red picture for the second.
        FilterScene first(0xFFFF0000), second(0xFF00FF00);
        Canvas canvas(60, 60);
        first.image->setFilter(filter);
        if (cached) filter->cache();
        canvas.draw(*first.root);
        ASSERT_EQ(canvas.pixel(30, 30), 0xFFFF0000u);
        first.image->setFilter(nullptr);
        second.image->setFilter(filter);
        // Asked for again, as the request made before belonged to the first object.
        if (cached) filter->cache();
        canvas.draw(*second.root);
        EXPECT_EQ(canvas.pixel(30, 30), 0xFF00FF00u);
    }
}

TEST(RenderFilter, ChainAppliesItsFiltersInOrderAndFollowsSharedOnes) {
    // Greying then brightening differs from brightening then greying only
    // in order; a pure red picture tells them apart.
    auto grey = std::make_shared<ColorMatrixFilter>();
    grey->adjustSaturation(-1);
    auto redder = std::make_shared<ColorMatrixFilter>();
    // Four rows of five: the factors for the four channels, then an offset on the scale of 0 to
    // 255. Only red is lifted, by 100, which keeps it apart from a grey result.
    redder->concat({1, 0, 0, 0, 100, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0});
    auto chain = std::make_shared<FilterChain>(std::vector<FragmentFilterPtr>{grey, redder});
    // Holds the very same two filters as the first chain, so that a change to one of them has to
    // reach both.
    auto sibling = std::make_shared<FilterChain>(std::vector<FragmentFilterPtr>{grey, redder});
    EXPECT_EQ(chain->numFilters(), 2);
    EXPECT_EQ(chain->getFilterAt(0), grey);
    // An index past the end gives null and does not throw.
    EXPECT_EQ(chain->getFilterAt(2), nullptr);

    FilterScene a(0xFFFF0000), b(0xFFFF0000);
    a.image->setFilter(chain);
    b.image->setFilter(sibling);
    chain->cache();
    Canvas canvas(60, 60);
    canvas.draw(*a.root);
    uint32_t p = canvas.pixel(30, 30);
    // In the other order the lift would come before the greying, and all three channels would end
    // up equal.
    EXPECT_NEAR(red(p), 76 + 100, 1);  // grey first, then the red lift
    EXPECT_NEAR(green(p), 76, 1);
    EXPECT_EQ(green(p), blue(p));

    // A change to a shared filter renders both chains again, cached or not.
    canvas.draw(*b.root);
    // Without the greying, red stays full after the lift and the other channels stay 0. The cached
    // chain must notice this too, because a filter's own settings count even when the object's
    // changes are ignored.
    grey->reset();
    canvas.draw(*a.root);
    EXPECT_EQ(canvas.pixel(30, 30), 0xFFFF0000u);
    canvas.draw(*b.root);
    EXPECT_EQ(canvas.pixel(30, 30), 0xFFFF0000u);
    // Each chain has been drawn twice, once before the reset and once after, and computed both
    // times.
    EXPECT_EQ(chain->computeCount(), 2);
    EXPECT_EQ(sibling->computeCount(), 2);

    // Glows spill one around the other.
    auto glows = std::make_shared<FilterChain>(
        std::vector<FragmentFilterPtr>{std::make_shared<GlowFilter>(0xFFFFFF, 2, 2, 1),
                                       std::make_shared<GlowFilter>(0xBA6600, 1, 6, 2)});
    // The paddings of the members add up, 2 * 1 for the first glow and 6 * 2 for the second, since
    // the second glow starts from the spread-out result of the first.
    EXPECT_DOUBLE_EQ(glows->padding(), 2 + 12);
    glows->dispose();
    // Disposing the chain disposes the filters in it as well.
    EXPECT_TRUE(glows->getFilterAt(1)->isDisposed());
}

TEST(RenderFilter, ThrowingContentLeavesThePainterDrawingToItsTarget) {
    struct Faulty : Quad {
        Faulty() : Quad(10, 10) {}
        // Throws while the filter is having its content drawn, when the painter is not drawing
        // straight to the canvas.
        void render(Painter&) override { throw std::runtime_error("broken art"); }
    };
    auto root = std::make_shared<Sprite>();
    auto filtered = std::make_shared<Sprite>();
    filtered->addChild(std::make_shared<Faulty>());
    filtered->setFilter(std::make_shared<ColorMatrixFilter>());
    root->addChild(filtered);
    Canvas canvas(20, 20);
    // The exception leaves Canvas::draw before it reaches finish(), so the next frame starts on a
    // painter that was cut off halfway.
    EXPECT_THROW(canvas.draw(*root), std::runtime_error);

    auto q = Quad::create(20, 20, 0xFF0000);
    canvas.draw(*q);
    // Red on the canvas surface shows that the drawing target was put back; otherwise the quad
    // would have gone somewhere else.
    EXPECT_EQ(canvas.pixel(10, 10), 0xFFFF0000u);
}

TEST(RenderFilter, GlowSpillsAroundTheObjectInItsColour) {
    FilterScene s(0xFFFFFFFF);
    auto glow = std::make_shared<GlowFilter>(0x00FF00, 1, 4, 2);
    s.image->setFilter(glow);
    Canvas canvas(60, 60);
    canvas.draw(*s.root);
    EXPECT_EQ(canvas.pixel(30, 30), 0xFFFFFFFFu);
    uint32_t outside = canvas.pixel(18, 30);  // 2 points left of the image
    EXPECT_GT(green(outside), 40);
    EXPECT_EQ(red(outside), 0);
    // 15 points away from the image both ways, more than the glow's reach of 8, so it stays black.
    EXPECT_EQ(canvas.pixel(5, 5), 0xFF000000u);
    // The padding of 4 * 2 = 8 is added on both sides of the 20 points.
    EXPECT_GE(glow->outputBounds().width, 20 + 2 * 8);
    EXPECT_EQ(s.sourcePixel(), 0xFFFFFFFFu);
}

TEST(RenderFilter, ShineBandSweepsWithItsPosition) {
    struct Case {
        double position;
        bool lit;  // the centre brighter than the art
    };
    // The band lies over the centre at -1 and has left it at 0 and at -2, so the sweep is checked
    // from both sides.
    const Case cases[] = {{0, false}, {-1, true}, {-2, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        // 40 points at (20, 20), so the image's centre is at (40, 40) on the canvas.
        FilterScene s(0xFF404040, 40);
        auto shine = std::make_shared<ShineFilter>(0.7, 1, 1);
        shine->setPosition(c.position);
        s.image->setFilter(shine);
        Canvas canvas(80, 80);
        canvas.draw(*s.root);
        uint32_t centre = canvas.pixel(40, 40);
        // Green is compared because a cyan tint keeps it high, whereas red falls behind it.
        EXPECT_EQ(green(centre) > 0x40, c.lit);
        if (c.lit) {
            EXPECT_LT(red(centre), green(centre));  // tinted towards cyan
        }
        EXPECT_EQ(s.sourcePixel(), 0xFF404040u);
    }
}

// ---- render to texture ----

TEST(RenderTexture, DrawsObjectsIntoItsPixels) {
    Canvas canvas(10, 10);
    auto rt = RenderTexture::create(10, 10);
    auto q = Quad::create(4, 4, 0xFF0000);
    q->setPosition(2, 2);
    rt->draw(*q, nullptr, &canvas.painter());
    auto second = Quad::create(2, 2, 0x0000FF);
    second->setPosition(7, 7);
    // The second draw adds to the first and does not clear it, which is why the red quad is still
    // expected below.
    rt->draw(*second, nullptr, &canvas.painter());
    EXPECT_EQ(test::pixelOf(rt->surface(), 3, 3), 0xFFFF0000u);
    EXPECT_EQ(test::pixelOf(rt->surface(), 8, 8), 0xFF0000FFu);
    // Pixels that no object covered stay transparent, so the background shows through when the
    // texture is drawn.
    EXPECT_EQ(alphaOf(test::pixelOf(rt->surface(), 0, 9)), 0);

    // Drawn like any texture.
    auto img = Image::create(rt);
    canvas.draw(*img, 0xFF00FF00);
    EXPECT_EQ(canvas.pixel(3, 3), 0xFFFF0000u);
    EXPECT_EQ(canvas.pixel(0, 9), 0xFF00FF00u);

    test::TempDir dir;
    EXPECT_TRUE(rt->savePng(dir.file("rt.png")));
    SDL_Surface* back = IMG_Load(dir.file("rt.png").c_str());
    // Asserted because the next line reads through the pointer, which IMG_Load leaves null on
    // failure.
    ASSERT_TRUE(back);
    EXPECT_EQ(back->w, 10);
    SDL_FreeSurface(back);
}

// ---- large pictures ----

TEST(RenderPixels, PictureCutForTheSoftwareFillerJoinsUp) {
    // A 64x64 picture, left half red, right half blue, stretched over a
    // 600x800 target: the software renderer gets it in pieces, which must
    // join up to the same picture.
    SDL_Surface* src = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(src, nullptr);
    for (int y = 0; y < 64; ++y) {
        auto* row = static_cast<uint8_t*>(src->pixels) + y * src->pitch;
        for (int x = 0; x < 64; ++x) {
            uint8_t* p = row + x * 4;
            p[0] = x < 32 ? 255 : 0;
            p[1] = 0;
            p[2] = x < 32 ? 0 : 255;
            p[3] = 255;
        }
    }
    auto texture = Texture::fromSurface(src);  // takes the surface
    ASSERT_NE(texture, nullptr);
    auto picture = Image::create(texture);
    // 64 pixels become 600 across and 800 down, factors of 9.375 and 12.5, so any wrong step at a
    // join is magnified.
    picture->setWidth(600);
    picture->setHeight(800);
    auto root = std::make_shared<Sprite>();
    root->addChild(picture);

    Canvas canvas(600, 800);
    // The pieces are a matter of how the renderer is fed; they still count as one draw call.
    EXPECT_EQ(canvas.draw(*root), 1);
    struct Probe {
        int x, y;
        uint32_t argb;
    };
    // The colours meet at x = 300. The middle probes keep 20 pixels away from there, so blending
    // along the edge cannot reach them, and the others lie near the corners, where a missing piece
    // would show the black background.
    for (const Probe& p : {Probe{2, 2, 0xFFFF0000u}, Probe{280, 400, 0xFFFF0000u},
                           Probe{320, 400, 0xFF0000FFu}, Probe{597, 797, 0xFF0000FFu},
                           Probe{150, 790, 0xFFFF0000u}, Probe{450, 10, 0xFF0000FFu}}) {
        SCOPED_TRACE(std::to_string(p.x) + "," + std::to_string(p.y));
        EXPECT_EQ(canvas.pixel(p.x, p.y), p.argb);
    }
}

}  // namespace
}  // namespace zu

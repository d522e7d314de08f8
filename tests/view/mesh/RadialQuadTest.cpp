/*
 * Checks the fan of triangles that shows part of a turn of a rectangle or a picture, through its
 * vertex positions, counts, colours and texture coordinates. Setting a ratio or an angle changes
 * the mesh, which the tests read back straight away. Vertex 0 is the centre, and each segment of
 * up to an eighth of a turn adds two vertices, its end before its start. By default the quad
 * sweeps from the bottom and the image from the top, both clockwise on screen.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "platform/render/Texture.h"
#include "view/anim/Animate.h"
#include "view/mesh/RadialImage.h"
#include "view/mesh/RadialQuad.h"

using namespace zu;

namespace {

constexpr double PI = std::numbers::pi;

std::vector<Point> positions(const Mesh& m) {
    std::vector<Point> out;
    for (int i = 0; i < m.numVertices(); ++i) out.push_back(m.vertexPosition(i));
    return out;
}

void expectPoints(const std::vector<Point>& got, const std::vector<Point>& want) {
    // Stops the helper before it indexes past the end of the shorter list. An ASSERT leaves this
    // function only; the calling test goes on.
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_NEAR(got[i].x, want[i].x, 1e-4) << "vertex " << i;
        EXPECT_NEAR(got[i].y, want[i].y, 1e-4) << "vertex " << i;
    }
}

}  // namespace

TEST(RadialQuad, SweepsAsManyTrianglesAsStartedEighthsOfATurn) {
    struct Case {
        double ratio;
        int triangles;
        double ratioRead;
    };
    // A ratio of 0.3 is 2.4 eighths, so three triangles are started, with 1 + 2 * 3 = 7 vertices.
    // Ratios outside 0 to 1 are clamped: -0.5 reads back as 0 and 1.5 as 1.
    const Case cases[] = {
        {0, 0, 0},     {-0.5, 0, 0},    {0.1, 1, 0.1}, {0.125, 1, 0.125},
        {0.3, 3, 0.3}, {0.75, 6, 0.75}, {1, 8, 1},     {1.5, 8, 1},
    };
    auto quad = RadialQuad::create(200, 100);
    for (const Case& c : cases) {
        quad->setRatio(c.ratio);
        EXPECT_EQ(quad->numTriangles(), c.triangles) << c.ratio;
        EXPECT_EQ(quad->numVertices(), 1 + 2 * c.triangles) << c.ratio;
        EXPECT_DOUBLE_EQ(quad->ratio(), c.ratioRead) << c.ratio;
        EXPECT_EQ(quad->vertexPosition(0), (Point{100, 50}));
    }
    // An angle written directly is kept and wraps round past a full turn.
    quad->setAngle(2 * PI + PI / 8);
    EXPECT_EQ(quad->numTriangles(), 9);
    EXPECT_DOUBLE_EQ(quad->ratio(), 1.0625);
    // Not a number counts as no sweep at all.
    quad->setAngle(std::nan(""));
    EXPECT_EQ(quad->numTriangles(), 0);
}

TEST(RadialQuad, AHugeOrInfiniteAngleSweepsTwoTurnsAtMost) {
    auto quad = RadialQuad::create(200, 100);
    // Two turns are 16 segments, so there are 1 + 2 * 16 = 33 vertices however large the angle is.
    // The first angle is exactly that limit.
    for (double angle : {4 * PI, 1e12, 1e300, double(INFINITY)}) {
        quad->setAngle(angle);
        EXPECT_EQ(quad->numTriangles(), 16) << angle;
        EXPECT_EQ(quad->numVertices(), 33) << angle;
        EXPECT_EQ(quad->angle(), angle) << "the angle itself is kept";
        // The last segment of the second turn ends where the sweep began.
        EXPECT_NEAR(quad->vertexPosition(31).x, 100, 1e-9) << angle;
        EXPECT_NEAR(quad->vertexPosition(31).y, 100, 1e-9) << angle;
    }
    quad->setAngle(-double(INFINITY));
    EXPECT_EQ(quad->numTriangles(), 0);
}

TEST(RadialQuad, TheDefaultStartSweepsFromTheBottomThroughTheLeft) {
    auto quad = RadialQuad::create(200, 100);
    quad->setRatio(0.5);
    // Bottom middle, bottom-left and top-left corners, top middle.
    expectPoints(
        positions(*quad),
        {{100, 50}, {0, 100}, {100, 100}, {0, 50}, {0, 100}, {0, 0}, {0, 50}, {100, 0}, {0, 0}});
    // Triangle i, counted from 0, uses the centre, 2i + 1 and 2i + 2. Neighbours do not share
    // vertices, so the bottom-left corner stands at both 1 and 4.
    EXPECT_EQ(quad->indices(), (std::vector<int>{0, 1, 2, 0, 3, 4, 0, 5, 6, 0, 7, 8}));

    // A sweep that ends inside a segment ends on the stretched ray: 30
    // degrees past the bottom is where (-tan 30, 1) lands on the rectangle.
    quad->setRatio(1.0 / 12);
    // The tangent is about 0.577, so the sweep ends at x = 100 * 0.423 = 42.3 on the bottom edge.
    double t = std::tan(PI / 6);
    expectPoints(positions(*quad), {{100, 50}, {100 * (1 - t), 100}, {100, 100}});
}

TEST(RadialQuad, PointsOnTheBoundsFollowTheStretchedSquare) {
    struct Case {
        double angle;
        Point normalized, onBounds;  // onBounds for 200 x 100
    };
    double t = std::tan(PI / 6);
    // Angles start at the right and grow towards the bottom, as y points down. The point on the
    // square from -1 to 1 is then stretched to the bounds: x = 100 * (1 + nx) and y = 50 * (1 +
    // ny), so 30 degrees gives (200, 78.9).
    const Case cases[] = {
        {0, {1, 0}, {200, 50}},
        {PI / 4, {1, 1}, {200, 100}},  // the corner, not where the ray meets a 2:1 box
        {PI / 6, {1, t}, {200, 50 * (1 + t)}},
        {PI / 3, {t, 1}, {100 * (1 + t), 100}},
        {PI, {-1, 0}, {0, 50}},
        {3 * PI / 2, {0, -1}, {100, 0}},
        {-PI / 2, {0, -1}, {100, 0}},
        {5 * PI / 2, {0, 1}, {100, 100}},
        {7 * PI / 4 + PI / 12, {1, -std::tan(PI / 6)}, {200, 50 * (1 - t)}},
    };
    auto quad = RadialQuad::create(200, 100);
    for (const Case& c : cases) {
        Point n = RadialQuad::normalizedPoint(c.angle);
        EXPECT_NEAR(n.x, c.normalized.x, 1e-12) << c.angle;
        EXPECT_NEAR(n.y, c.normalized.y, 1e-12) << c.angle;
        Point b = quad->pointOnBounds(c.angle);
        EXPECT_NEAR(b.x, c.onBounds.x, 1e-9) << c.angle;
        EXPECT_NEAR(b.y, c.onBounds.y, 1e-9) << c.angle;
    }
}

TEST(RadialQuad, VerticesAddedByLaterSweepsTakeTheColour) {
    auto quad = RadialQuad::create(100, 100, 0x336699);
    quad->setRatio(1);
    for (int i = 0; i < quad->numVertices(); ++i) EXPECT_EQ(quad->vertexColor(i), 0x336699u);
    quad->setColor(0xFF0000);
    // The alpha is given to the centre alone, yet all vertices have to show it after the mesh has
    // shrunk to 5 vertices and grown back to 17.
    quad->setVertexAlpha(0, 0.5);
    quad->setRatio(0.2);
    quad->setRatio(0.9);
    for (int i = 0; i < quad->numVertices(); ++i) {
        EXPECT_EQ(quad->vertexColor(i), 0xFF0000u) << i;
        EXPECT_NEAR(quad->vertexAlpha(i), 0.5, 0.01) << i;
    }
}

TEST(RadialImage, AQuarterShowsTheTopRightOfItsTexture) {
    auto image = RadialImage::create(Texture::fromColor(80, 60, 0xFFFFFFFF));
    image->setRatio(0.25);
    ASSERT_EQ(image->numTriangles(), 2);
    // Top middle to the top-right corner, then on to the middle of the right side.
    expectPoints(positions(*image), {{40, 30}, {80, 0}, {40, 0}, {80, 30}, {80, 0}});
    // Each is the position divided by the picture's size: (80, 0) of 80 x 60 gives (1, 0).
    const std::vector<Point> uv = {{0.5, 0.5}, {1, 0}, {0.5, 0}, {1, 0.5}, {1, 0}};
    for (int i = 0; i < image->numVertices(); ++i) {
        EXPECT_NEAR(image->texCoords(i).x, uv[i].x, 1e-6) << i;
        EXPECT_NEAR(image->texCoords(i).y, uv[i].y, 1e-6) << i;
    }
    image->setRatio(1);
    EXPECT_EQ(image->numVertices(), 17);
    EXPECT_EQ(image->getBounds(image.get()), (Rectangle{0, 0, 80, 60}));
}

TEST(RadialImage, ATrimmedFrameIsAddressedThroughItsStoredPixels) {
    // 60 x 40 stored pixels inside an untrimmed 100 x 50 frame, 20 in from
    // its left and 5 down from its top.
    auto atlas = Texture::fromColor(128, 128, 0xFFFFFFFF);
    auto frame = Texture::fromTexture(atlas, {10, 10, 60, 40}, {-20, -5, 100, 50});
    auto image = RadialImage::create(frame);
    image->setRatio(0.25);
    expectPoints({image->vertexPosition(1)}, {{100, 0}});
    // The frame's top-right corner lies beyond the stored pixels' right and top.
    EXPECT_NEAR(image->texCoords(1).x, 80.0 / 60, 1e-6);
    EXPECT_NEAR(image->texCoords(1).y, -5.0 / 40, 1e-6);
    EXPECT_NEAR(image->texCoords(0).x, 30.0 / 60, 1e-6);
    EXPECT_NEAR(image->texCoords(0).y, 20.0 / 40, 1e-6);
}

TEST(RadialImage, TintingMultipliesTheWhiteArt) {
    auto image = RadialImage::create(Texture::fromColor(10, 10, 0xFFFFFFFF));
    image->setRGBFromWhite(255, 51, 0);
    // 51 / 255 = 0.2. The tint lives in the colour transform, and the vertex colour stays white.
    EXPECT_EQ(image->colorTransform(), (ColorTransform{1, 0.2, 0, 1}));
    EXPECT_EQ(image->color(), 0xFFFFFFu);
}

TEST(RadialImage, ASceneClockTweensItsRatio) {
    auto image = RadialImage::create(Texture::fromColor(10, 10, 0xFFFFFFFF));
    auto clock = Animate::create();
    // The tween reaches the ratio by its property name, and the triangle counts below show that
    // each step also updates the mesh.
    clock->props(image, {{"ratio", 0.5}}, 1, Transitions::LINEAR);
    clock->advanceTime(0.5);
    EXPECT_NEAR(image->ratio(), 0.25, 1e-9);
    EXPECT_EQ(image->numTriangles(), 2);
    clock->advanceTime(0.5);
    EXPECT_DOUBLE_EQ(image->ratio(), 0.5);
    EXPECT_EQ(image->numTriangles(), 4);
}

/*
 * Provides one shared overlay for the top of a stage, a splash picture to put in it, and a loading
 * bar drawn from a rounded rectangle and a quad. The overlay is created on first use, and
 * keepOnTop moves it to whichever stage it is given. The splash is sized against the stage
 * dimensions passed in, so layoutSplash has to be called again when these change. The loading bar
 * keeps its progress only as the horizontal scale of its quad.
 */
#include "platform/runtime/NativeOverlay.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/core/Debug.h"
#include "platform/display/Quad.h"
#include "platform/display/Stage.h"

namespace zu {

namespace {
constexpr int CORNER_SEGMENTS = 6;
}

std::shared_ptr<NativeOverlay> NativeOverlay::instance() {
    static std::shared_ptr<NativeOverlay> overlay = [] {
        auto o = std::make_shared<NativeOverlay>();
        o->setName("nativeOverlay");
        // It outlives every stage it is shown on: a stage going away hands it back.
        o->setPooled(true);
        return o;
    }();
    return overlay;
}

// When the overlay is already the last child it returns early, so repeated calls leave the child
// list alone.
void NativeOverlay::keepOnTop(Stage& stage) {
    int n = stage.numChildren();
    if (n > 0 && stage.getChildAt(n - 1) == this) return;
    stage.addChild(std::static_pointer_cast<DisplayObject>(shared_from_this()));
}

ImagePtr NativeOverlay::showSplash(const std::string& path, double stageWidth, double stageHeight) {
    auto texture = Texture::fromFile(path);
    if (!texture) {
        Debug::log("Cannot show the splash picture " + path);
        return nullptr;
    }
    auto image = Image::create(texture);
    image->setName("splash");
    layoutSplash(*image, stageWidth, stageHeight);
    addChild(image);
    return image;
}

// Fits the width and keeps the proportions, so the height may overflow the stage or leave bands. A
// 1000 by 500 picture on an 800 by 600 stage gets scale 0.8, is 400 high and sits at y = 100.
void NativeOverlay::layoutSplash(Image& splash, double stageWidth, double stageHeight) {
    auto& t = splash.texture();
    if (!t || t->width() <= 0) return;
    double scale = stageWidth / t->width();
    splash.setScale(scale);
    splash.setPosition((stageWidth - t->width() * scale) / 2,
                       (stageHeight - t->height() * scale) / 2);
}

// Builds a triangle fan around the centre, which works because the outline is convex. Radii are
// cut to half the side, so that opposite corners cannot overlap.
MeshPtr roundedRect(double width, double height, double rx, double ry, uint32_t rgb, double alpha) {
    auto mesh = Mesh::create();
    rx = std::clamp(rx, 0.0, width / 2);
    ry = std::clamp(ry, 0.0, height / 2);
    // Centre first, then the outline clockwise from the top-left corner.
    struct Corner {
        double cx, cy, start;
    } corners[] = {{rx, ry, std::numbers::pi},
                   {width - rx, ry, 1.5 * std::numbers::pi},
                   {width - rx, height - ry, 0},
                   {rx, height - ry, 0.5 * std::numbers::pi}};
    std::vector<Point> outline;
    for (auto& c : corners)
        for (int i = 0; i <= CORNER_SEGMENTS; ++i) {
            // Each corner sweeps a quarter turn in 6 steps, giving 7 points, so the outline has 28
            // points and the mesh 29 vertices.
            double a = c.start + 0.5 * std::numbers::pi * i / CORNER_SEGMENTS;
            outline.push_back({c.cx + rx * std::cos(a), c.cy + ry * std::sin(a)});
        }
    int n = static_cast<int>(outline.size());
    mesh->setNumVertices(n + 1);
    mesh->setVertexPosition(0, width / 2, height / 2);
    for (int i = 0; i < n; ++i) {
        mesh->setVertexPosition(i + 1, outline[static_cast<size_t>(i)].x,
                                outline[static_cast<size_t>(i)].y);
        // The modulo closes the fan: for the last point, i = 27, the next vertex is 28 % 28 + 1 =
        // 1, the first outline point.
        mesh->addTriangle(0, i + 1, (i + 1) % n + 1);
    }
    mesh->setColor(rgb);
    for (int i = 0; i <= n; ++i) mesh->setVertexAlpha(i, alpha);
    return mesh;
}

// The inset is a tenth of the height and also serves as the corner radius. A 200 by 20 bar gets an
// inset of 2 and a fill of 196 by 16, which starts empty at scale 0.
LoadingBar::LoadingBar(double width, double height) {
    double inset = 0.1 * height;
    background_ = roundedRect(width, height, inset, inset, 0x000000, 0.5);
    addChild(background_);
    bar_ = Quad::create(std::max(0.0, width - 2 * inset), std::max(0.0, height - 2 * inset),
                        BAR_COLOR);
    bar_->setPosition(inset, inset);
    bar_->setScaleX(0);
    addChild(bar_);
}

double LoadingBar::ratio() const {
    return bar_->scaleX();
}

void LoadingBar::setRatio(double r) {
    bar_->setScaleX(std::clamp(r, 0.0, 1.0));
}

}  // namespace zu

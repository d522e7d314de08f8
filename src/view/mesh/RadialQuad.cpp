#include "view/mesh/RadialQuad.h"

#include <algorithm>
#include <cmath>

namespace zu {

namespace {

// Room for a sweep of up to seven segments without growing; a full turn
// takes one vertex more.
constexpr int RESERVED_VERTICES = 16;
constexpr int RESERVED_INDICES = 24;

// An angle past a full turn wraps round again, but from the second turn on
// every pixel is covered already: the sweep drawn stops there, so that a
// huge or infinite angle builds a mesh of a few dozen vertices, not one
// beyond what an int can count.
constexpr double MAX_SWEEP = 2 * RadialQuad::TURN;

}  // namespace

RadialQuad::RadialQuad(double width, double height, uint32_t color, double startAngle)
    : width_(width), height_(height), startAngle_(startAngle) {
    reserve(RESERVED_VERTICES, RESERVED_INDICES);
    rebuild();
    setColor(color);
}

void RadialQuad::setRatio(double ratio) {
    setAngle(std::clamp(ratio, 0.0, 1.0) * TURN);
}

void RadialQuad::setAngle(double radians) {
    angle_ = radians;
    rebuild();
}

void RadialQuad::setTexture(TexturePtr t) {
    Mesh::setTexture(std::move(t));
    rebuild();
}

bool RadialQuad::tweenProperty(const std::string& name, std::function<double()>& get,
                               std::function<void(double)>& set) {
    // The tween holds this mesh weakly and stops once it is gone.
    if (name == "ratio") {
        get = [this] { return ratio(); };
        set = [this](double v) { setRatio(v); };
        return true;
    }
    if (name == "angle") {
        get = [this] { return angle(); };
        set = [this](double v) { setAngle(v); };
        return true;
    }
    return false;
}

Point RadialQuad::normalizedPoint(double angle) {
    double a = std::fmod(angle, TURN);
    if (a < 0) a += TURN;
    int octant = static_cast<int>(std::floor(a / PI4)) % 8;
    double r = std::fmod(a, PI4);
    double t = octant % 2 == 0 ? std::tan(r) : std::tan(PI4 - r);
    switch (octant) {
        case 0:
            return {1, t};
        case 1:
            return {t, 1};
        case 2:
            return {-t, 1};
        case 3:
            return {-1, t};
        case 4:
            return {-1, -t};
        case 5:
            return {-t, -1};
        case 6:
            return {t, -1};
        default:
            return {1, -t};
    }
}

Point RadialQuad::pointOnBounds(double angle) const {
    Point n = normalizedPoint(angle);
    return {(n.x + 1) * width_ / 2, (n.y + 1) * height_ / 2};
}

Point RadialQuad::texCoordsAt(Point p) const {
    double u = width_ > 0 ? p.x / width_ : 0, v = height_ > 0 ? p.y / height_ : 0;
    const Texture* texture = texture_.get();
    const Rectangle* frame = texture ? texture->frame() : nullptr;
    if (!frame || texture->nativeWidth() <= 0 || texture->nativeHeight() <= 0) return {u, v};
    // From the untrimmed frame onto the stored pixels, which the painter maps
    // on into the atlas.
    return {(u * frame->width + frame->x) / texture->nativeWidth(),
            (v * frame->height + frame->y) / texture->nativeHeight()};
}

void RadialQuad::rebuild() {
    clearTriangles();
    // NaN and negative angles sweep nothing.
    const double sweep = angle_ > 0 ? std::min(angle_, MAX_SWEEP) : 0;
    int segments = static_cast<int>(std::ceil(sweep / PI4));
    setNumVertices(1 + 2 * segments);
    Point centre{width_ / 2, height_ / 2};
    setVertexPosition(0, centre.x, centre.y);
    Point uv = texCoordsAt(centre);
    setTexCoords(0, uv.x, uv.y);
    // The centre carries the colour, so vertices added later take it on.
    uint32_t rgb = vertexColor(0);
    double alpha = vertexAlpha(0);
    for (int i = 0; i < segments; ++i) {
        double start = i * PI4;
        double end = std::min(start + PI4, sweep);
        int v = 2 * i;
        addTriangle(0, v + 1, v + 2);
        const double rim[] = {end, start};
        for (int k = 0; k < 2; ++k) {
            int index = v + 1 + k;
            Point p = pointOnBounds(rim[k] + startAngle_);
            setVertexPosition(index, p.x, p.y);
            Point t = texCoordsAt(p);
            setTexCoords(index, t.x, t.y);
            setVertexColor(index, rgb);
            setVertexAlpha(index, alpha);
        }
    }
}

}  // namespace zu

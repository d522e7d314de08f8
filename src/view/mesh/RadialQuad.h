#pragma once

#include <memory>
#include <numbers>

#include "platform/display/Mesh.h"
#include "view/anim/Animate.h"

namespace zu {

// The part of a rectangle swept by a hand turning from its centre through
// `angle`, for clock hands and countdown rings. Angles run from the positive
// x axis towards positive y (clockwise on screen) and are measured as if the
// rectangle were stretched to a square, so every multiple of 45 degrees falls
// on a corner or the middle of a side. A sweep is one triangle per started
// 45 degrees; starting on a multiple of 45 degrees, each triangle's outer
// edge lies along one side and the triangles cover the sweep exactly.
class RadialQuad : public Mesh, public Tweenable {
  public:
    static constexpr double PI4 = std::numbers::pi / 4;
    static constexpr double TURN = 2 * std::numbers::pi;

    RadialQuad(double width, double height, uint32_t color = 0xFFFFFF,
               double startAngle = std::numbers::pi / 2);
    std::string className() const override { return "RadialQuad"; }
    static std::shared_ptr<RadialQuad> create(double width, double height,
                                              uint32_t color = 0xFFFFFF,
                                              double startAngle = std::numbers::pi / 2) {
        return std::make_shared<RadialQuad>(width, height, color, startAngle);
    }

    // The swept share of a full turn, clamped to 0..1 when written.
    double ratio() const { return angle_ / TURN; }
    void setRatio(double ratio);
    // The swept angle in radians, stored as given; past a full turn the
    // segments wrap round again, up to two turns.
    double angle() const { return angle_; }
    void setAngle(double radians);
    double startAngle() const { return startAngle_; }

    // Where the ray at that angle leaves the rectangle stretched to a square,
    // in the rectangle's own coordinates.
    Point pointOnBounds(double angle) const;
    // The same point on the square from (-1, -1) to (1, 1).
    static Point normalizedPoint(double angle);

    void setTexture(TexturePtr t) override;
    // "ratio" and "angle", for the scene clocks' tweens.
    bool tweenProperty(const std::string& name, std::function<double()>& get,
                       std::function<void(double)>& set) override;

  private:
    void rebuild();
    // Texture coordinates of a point of the rectangle, in the texture's own
    // space: a trimmed frame's stored pixels sit inside the rectangle.
    Point texCoordsAt(Point p) const;

    double width_, height_;
    double startAngle_;
    double angle_ = 0;
};

using RadialQuadPtr = std::shared_ptr<RadialQuad>;

}  // namespace zu

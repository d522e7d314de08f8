#pragma once

#include "platform/display/Mesh.h"

namespace zu {

// A rectangle of four vertices, 0 top-left, 1 top-right, 2 bottom-left,
// 3 bottom-right, each with its own colour.
class Quad : public Mesh {
  public:
    Quad(double width, double height, uint32_t rgb = 0xFFFFFF);
    std::string className() const override { return "Quad"; }
    static std::shared_ptr<Quad> create(double width, double height, uint32_t rgb = 0xFFFFFF) {
        return std::make_shared<Quad>(width, height, rgb);
    }

    // Resizes the rectangle itself (not the scale).
    void setSize(double width, double height);

  protected:
    Quad() = default;
    Rectangle localBounds() const override { return bounds_; }
    void setupQuad(double width, double height);
    Rectangle bounds_;
};

using QuadPtr = std::shared_ptr<Quad>;

}  // namespace zu

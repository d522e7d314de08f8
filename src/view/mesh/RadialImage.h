#pragma once

#include <memory>

#include "view/mesh/RadialQuad.h"

namespace zu {

// A texture shown as a clockwise sweep from the top, as the round timer's
// ring and the bomb's countdown are.
class RadialImage : public RadialQuad {
  public:
    static constexpr double TOP = 3 * std::numbers::pi / 2;

    explicit RadialImage(TexturePtr texture);
    std::string className() const override { return "RadialImage"; }
    static std::shared_ptr<RadialImage> create(TexturePtr texture) {
        return std::make_shared<RadialImage>(std::move(texture));
    }

    // Tints white art: red, green and blue multiplied by r/255, g/255, b/255.
    void setRGBFromWhite(double r, double g, double b);
};

using RadialImagePtr = std::shared_ptr<RadialImage>;

}  // namespace zu

#include "view/mesh/RadialImage.h"

namespace zu {

RadialImage::RadialImage(TexturePtr texture)
    : RadialQuad(texture ? texture->width() : 0, texture ? texture->height() : 0, 0xFFFFFF, TOP) {
    setTexture(std::move(texture));
}

void RadialImage::setRGBFromWhite(double r, double g, double b) {
    setColorTransform({r / 255, g / 255, b / 255, 1});
}

}  // namespace zu

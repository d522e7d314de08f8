/*
 * Gives the radial sweep its texture's size, or zero size for a null texture, and tints it through
 * a colour transform.
 */
#include "view/mesh/RadialImage.h"

#include "view/widgets/UIImage.h"

namespace zu {

RadialImage::RadialImage(TexturePtr texture)
    : RadialQuad(texture ? texture->width() : 0, texture ? texture->height() : 0, 0xFFFFFF, TOP) {
    setTexture(std::move(texture));
}

void RadialImage::setRGBFromWhite(double r, double g, double b) {
    setColorTransform(UIImage::tintFromWhite(r, g, b));
}

}  // namespace zu

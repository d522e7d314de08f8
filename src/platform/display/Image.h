#pragma once

#include "platform/display/Quad.h"

namespace zu {

// A quad showing a texture at its natural size. A trimmed atlas frame keeps
// its untrimmed size: bounds and layout see the whole frame while only the
// stored pixels are drawn.
class Image : public Quad {
  public:
    explicit Image(TexturePtr texture);
    std::string className() const override { return "Image"; }
    static std::shared_ptr<Image> create(TexturePtr texture) {
        return std::make_shared<Image>(std::move(texture));
    }

    // Replaces the texture, keeping the quad's size: the new texture's frame
    // fills it, trimmed pixels where they sit in that frame, and the texture
    // coordinates start over. Setting the texture it has changes nothing.
    void setTexture(TexturePtr t) override;
    // Sizes the quad (scale 1) to the texture's size and resets the texture coordinates.
    void readjustSize();

  private:
    void fitTexture(double width, double height);
};

using ImagePtr = std::shared_ptr<Image>;

}  // namespace zu

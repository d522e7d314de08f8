#pragma once

#include "platform/render/Texture.h"

namespace zu {

class DisplayObject;
class Painter;

// A texture that display objects are drawn into. Drawing goes through a
// painter (the application's by default) and the result is kept as pixels,
// so the texture can be drawn, filtered or saved like any other.
class RenderTexture : public Texture {
  public:
    static std::shared_ptr<RenderTexture> create(int width, int height, uint32_t argb = 0);
    std::string className() const override { return "RenderTexture"; }

    // Draws the object with its subtree; matrix maps the object's space
    // onto the texture (null: the object's own transform). Does nothing
    // without a painter.
    void draw(DisplayObject& object, const Matrix* matrix = nullptr, Painter* painter = nullptr);
    void clear(uint32_t argb = 0);
    // Writes the pixels as PNG; false (and a logged error) on failure.
    bool savePng(const std::string& path) const;

  private:
    RenderTexture() = default;
};

using RenderTexturePtr = std::shared_ptr<RenderTexture>;

}  // namespace zu

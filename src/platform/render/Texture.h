#pragma once

#include <memory>
#include <string>

#include "base/core/Object.h"
#include "platform/display/Geometry.h"

struct SDL_Surface;
struct SDL_Texture;
struct SDL_Renderer;

namespace zu {

class Texture;
using TexturePtr = std::shared_ptr<Texture>;

// A texture: either a root that owns its pixels, or a region of another
// texture (an atlas frame). The pixels are kept on the CPU side as an RGBA
// surface, so filters can read them and textures can be made before any
// renderer exists; the GPU copy is made on first draw, per renderer.
//
// A root decoded from a file drops its CPU pixels once they are uploaded
// (the art of the common folders is most of the game's memory) and decodes
// the file again on the rare occasions it needs them: a filter reading
// them, a second renderer. Pixels changed in place are never dropped.
//
// Sizes are in points. A trimmed frame reports the untrimmed size: frame()
// places the stored pixels inside it. A rotated frame is stored in its
// atlas turned a quarter clockwise.
class Texture : public Object {
  public:
    ~Texture() override;
    std::string className() const override { return "Texture"; }

    // Decodes a PNG or JPEG; null (and a logged error) when that fails.
    static TexturePtr fromFile(const std::string& path);
    // Takes ownership of the surface (converted to RGBA when needed).
    static TexturePtr fromSurface(SDL_Surface* surface);
    // A solid texture, handy for placeholders and tests.
    static TexturePtr fromColor(int width, int height, uint32_t argb);
    // A region of parent, in parent's points. frame (when not empty) is the
    // untrimmed frame relative to the region's top-left corner, as atlases
    // write it (negative x and y for trimmed space on the left and top).
    static TexturePtr fromTexture(TexturePtr parent, Rectangle region, Rectangle frame = {},
                                  bool rotated = false);

    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }

    // The untrimmed size.
    double width() const;
    double height() const;
    // The size of the stored pixels (the trimmed region, unrotated).
    double nativeWidth() const { return rotated_ ? region_.height : region_.width; }
    double nativeHeight() const { return rotated_ ? region_.width : region_.height; }
    // The untrimmed frame relative to the stored pixels' top-left corner (x
    // and y are zero or negative), or null when untrimmed.
    const Rectangle* frame() const { return hasFrame_ ? &frame_ : nullptr; }
    bool rotated() const { return rotated_; }
    // The region in the root texture's points.
    const Rectangle& region() const { return region_; }

    Texture* root() { return root_ ? root_.get() : this; }
    TexturePtr rootShared() const {
        return root_ ? root_
                     : std::static_pointer_cast<Texture>(
                           const_cast<Texture*>(this)->shared_from_this());
    }
    const Texture* root() const { return root_ ? root_.get() : this; }
    // Maps texture coordinates of this texture (0..1 over its stored pixels)
    // into the root's texture coordinates.
    Point localToRoot(double u, double v) const { return uvMatrix_.transform(u, v); }
    const Matrix& uvMatrix() const { return uvMatrix_; }

    // The root's pixels (RGBA, owned by the root).
    SDL_Surface* surface() const;
    // A copy of this texture's own pixels, trimmed and unrotated; the caller frees it.
    SDL_Surface* copyPixels() const;
    // The GPU copy for a renderer, made or refreshed on demand.
    SDL_Texture* sdlTexture(SDL_Renderer* renderer);
    // Call after changing the root's surface pixels.
    void pixelsChanged();
    // The file the root's pixels were decoded from: they may be dropped
    // after the upload and read again from there.
    void setSourceFile(std::string path);
    // Frees the root's CPU pixels when they can be read again from its file
    // (and dropping is on); they are decoded again when next needed.
    void releasePixels();
    // Whether the root holds its CPU pixels at the moment.
    bool holdsPixels() const { return root()->surface_ != nullptr; }
    // Off keeps every root's pixels (on by default).
    static void setDropPixelsAfterUpload(bool drop);

    // A renderer's GPU textures go with it; textures must not touch theirs
    // afterwards. The painter brackets its renderer's use with these.
    static void rendererStarted(SDL_Renderer* renderer);
    static void rendererEnding(SDL_Renderer* renderer);

  protected:
    Texture() = default;
    void setupUv();
    // Roots: decodes the source file again; false when it cannot.
    bool reloadPixels();

    std::string name_;
    TexturePtr root_;
    SDL_Surface* surface_ = nullptr;  // roots only
    std::string sourceFile_;          // roots decoded from a file
    SDL_Texture* gpu_ = nullptr;      // roots only
    SDL_Renderer* gpuOwner_ = nullptr;
    uint64_t gpuSerial_ = 0;  // which use of gpuOwner_ made gpu_
    bool gpuStale_ = true;
    Rectangle region_;
    Rectangle frame_;
    bool hasFrame_ = false;
    bool rotated_ = false;
    Matrix uvMatrix_;
};

}  // namespace zu

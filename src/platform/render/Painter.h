#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <vector>

#include "platform/display/DisplayObject.h"
#include "platform/display/Geometry.h"

namespace zu {

class Texture;

// A vertex as meshes store it: position in local points, texture
// coordinates in the mesh texture's own space, straight (not premultiplied)
// colour.
struct MeshVertex {
    float x = 0, y = 0;
    float u = 0, v = 0;
    uint8_t r = 255, g = 255, b = 255, a = 255;
};

// Red, green, blue and alpha multipliers applied to a mesh's vertex colours.
struct ColorTransform {
    double r = 1, g = 1, b = 1, a = 1;
    bool isIdentity() const { return r == 1 && g == 1 && b == 1 && a == 1; }
    bool operator==(const ColorTransform&) const = default;
};

// Draws the display tree. Every draw ends in SDL_RenderGeometry; the painter
// keeps one open batch and merges consecutive draws that share texture, blend
// mode and clip, so a frame of one atlas is one call.
class Painter {
  public:
    explicit Painter(SDL_Renderer* renderer);
    ~Painter();
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    SDL_Renderer* renderer() const { return renderer_; }
    // The painter the application renders with, for render-to-texture.
    static Painter* current();
    static void setCurrent(Painter* p);

    // Stage points to output pixels (the viewport).
    void setProjection(const Matrix& m) { projection_ = m; }
    const Matrix& projection() const { return projection_; }

    // Clears the target and resets the per-frame counters.
    void beginFrame(uint32_t clearArgb = 0xFF000000);
    // Submits what is batched; call before presenting or reading pixels.
    void finish();
    int drawCalls() const { return drawCalls_; }
    int frameDrawCalls() const { return drawCalls_; }
    // Draws of the frame sent from a cache as they were last drawn.
    int cachedDraws() const { return cachedDraws_; }

    // Draws a display object and its subtree with its own transform, alpha,
    // blend mode, clip and filter, under the current state. Invisible
    // objects and objects at alpha 0 are skipped.
    void drawObject(DisplayObject& object);
    // The object's own drawing and its clip, in the current state (what a
    // filter captures).
    void drawContent(DisplayObject& object);

    // The current state: transform from the current object's space to
    // stage points, alpha, blend mode.
    struct State {
        Matrix matrix;
        double alpha = 1;
        BlendMode blend = BlendMode::Normal;
        int clip = -1;  // index into clips_, -1 for none
    };
    const State& state() const { return state_; }
    void setState(const State& s) { state_ = s; }

    // What one drawTriangles call handed the renderer (transformed,
    // coloured and, for the software renderer, cut), kept by the owner of
    // the triangles (a mesh batch, a filter's output) and sent again as it
    // is while the triangles, their texture, transform, colour and alpha
    // stay the same. It is filled on the second draw in a row with nothing
    // changed, so triangles that change every frame are never copied.
    class Cache {
      public:
        void clear() {
            known_ = filled_ = false;
            vertices_.clear();
            indices_.clear();
        }
        bool filled() const { return filled_; }

      private:
        friend class Painter;
        struct Key {
            uint64_t revision;
            int numVertices, numIndices;
            std::array<float, 6> matrix, uv;
            double r, g, b, alpha;
            int textureWidth, textureHeight;
            bool cut;
            bool operator==(const Key&) const = default;
        };
        Key key_{};
        bool known_ = false, filled_ = false;
        std::vector<SDL_Vertex> vertices_;
        std::vector<int> indices_;  // from the first of vertices_
    };

    // Triangles in the current object's space. With a cache, revision must
    // grow whenever the triangles themselves change; under a clip that is
    // cut by hand the cache is passed by. Returns whether the triangles
    // were cut into pieces for the software renderer (or came from the
    // cache): what a cache saves.
    bool drawTriangles(const MeshVertex* vertices, int numVertices, const int* indices,
                       int numIndices, Texture* texture, const ColorTransform& color,
                       Cache* cache = nullptr, uint64_t revision = 0);

    // Renders an object's content into a new RGBA surface of width x height
    // pixels, with matrix mapping the object's space onto it (the object's
    // own transform, alpha and blend mode are left out; its filter is used
    // when withFilter). The colours come back straight, not premultiplied.
    // Null (logged) when the renderer has no render targets. The caller
    // frees the surface.
    SDL_Surface* renderToSurface(DisplayObject& object, const Matrix& matrix, int width, int height,
                                 bool withFilter = false);

    // Whether the renderer took the custom "screen" blend mode.
    bool screenSupported() const { return screenSupported_; }

  private:
    bool softwareRenderer();
    // Readies the triangles batched from firstVertex and firstIndex on for
    // the software renderer, in a texture of width x height pixels.
    // Returns whether any triangle was cut.
    bool prepareSoftwareGeometry(size_t firstVertex, size_t firstIndex, int width, int height);
    SDL_Renderer* softwareKnown_ = nullptr;
    bool isSoftware_ = false;
    // A mask. Axis-aligned ones become the renderer's clip rectangle
    // (intersected with the enclosing ones); others cut the triangles
    // themselves, texture coordinates and colours interpolated.
    struct Clip {
        Rectangle rect;     // in the masking object's space
        Matrix fromPixels;  // output pixels to the masking object's space
        bool hasPixels;     // an SDL clip rectangle applies
        SDL_Rect pixels;    // that rectangle
        int soft;           // nearest clip (this or an enclosing one) cut by hand, or -1
        int softParent;     // the next one out, or -1
    };
    void flush();
    void pushClip(const Rectangle& r);
    SDL_BlendMode sdlBlend(BlendMode m) const;
    void appendClipped(const SDL_Vertex* v, int n, const int* indices, int numIndices,
                       int softClip);
    // Appends the triangles of a draw whose vertices start at base.
    void appendIndices(const int* indices, int numIndices, int numVertices, int base);
    bool badIndicesLogged_ = false;

    SDL_Renderer* renderer_;
    Matrix projection_;
    State state_;
    std::vector<Clip> clips_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    SDL_Texture* batchTexture_ = nullptr;
    SDL_BlendMode batchBlend_ = SDL_BLENDMODE_BLEND;
    bool batchHasRect_ = false;
    SDL_Rect batchRect_{};
    bool appliedHasRect_ = false;
    SDL_Rect appliedRect_{};
    bool clipApplied_ = false;
    std::vector<SDL_Vertex> scratch_;
    std::vector<int> cutIndices_;
    std::vector<std::array<SDL_Vertex, 3>> cutWork_;
    int drawCalls_ = 0;
    int cachedDraws_ = 0;
    bool screenSupported_ = false;
    SDL_BlendMode screenMode_ = SDL_BLENDMODE_ADD;
};

}  // namespace zu

#pragma once

#include <memory>
#include <vector>

#include "platform/display/DisplayObject.h"
#include "platform/render/Painter.h"
#include "platform/render/Texture.h"

namespace zu {

// Triangles with per-vertex position, texture coordinates and colour, an
// optional texture and a colour transform. Texture coordinates are in the
// texture's own space (0..1 over its stored pixels); the painter maps them
// into the atlas.
class Mesh : public DisplayObject {
  public:
    Mesh() = default;
    std::string className() const override { return "Mesh"; }

    static std::shared_ptr<Mesh> create() { return std::make_shared<Mesh>(); }

    int numVertices() const { return static_cast<int>(vertices_.size()); }
    // Grows with white opaque vertices or drops from the end.
    void setNumVertices(int n);
    int numIndices() const { return static_cast<int>(indices_.size()); }
    int numTriangles() const { return numIndices() / 3; }
    void addTriangle(int a, int b, int c);
    void setIndices(std::vector<int> indices);
    void clearTriangles();
    void reserve(int vertices, int indices);

    Point vertexPosition(int i) const;
    void setVertexPosition(int i, double x, double y);
    Point texCoords(int i) const;
    void setTexCoords(int i, double u, double v);
    uint32_t vertexColor(int i) const;  // 0xRRGGBB
    void setVertexColor(int i, uint32_t rgb);
    double vertexAlpha(int i) const;
    void setVertexAlpha(int i, double a);
    // Every vertex at once.
    void setColor(uint32_t rgb);
    uint32_t color() const { return vertices_.empty() ? 0xFFFFFF : vertexColor(0); }

    const TexturePtr& texture() const { return texture_; }
    virtual void setTexture(TexturePtr t);
    const ColorTransform& colorTransform() const { return colorTransform_; }
    void setColorTransform(const ColorTransform& c);

    const std::vector<MeshVertex>& vertices() const { return vertices_; }
    const std::vector<int>& indices() const { return indices_; }

    // A mesh batch may draw a copy of this mesh in its place.
    bool batchable() const { return batchable_; }
    void setBatchable(bool b) { batchable_ = b; }

    Rectangle getBounds(const DisplayObject* targetSpace) override;
    DisplayObject* hitTest(Point local) override;
    void render(Painter& painter) override;

  protected:
    // The local rectangle bounds and hit tests use; meshes use their vertices.
    virtual Rectangle localBounds() const;
    void checkVertex(int i) const;

    std::vector<MeshVertex> vertices_;
    std::vector<int> indices_;
    TexturePtr texture_;
    ColorTransform colorTransform_;
    bool batchable_ = false;

  private:
    // Made once the software renderer gets the mesh in pieces: the pieces,
    // drawn again while the mesh and its place on the screen stay the same.
    std::unique_ptr<Painter::Cache> drawn_;
};

using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace zu

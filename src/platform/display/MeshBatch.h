#pragma once

#include "platform/display/Mesh.h"

namespace zu {

// Copies of meshes in one vertex buffer, drawn without the originals. Each
// copy keeps its own texture; consecutive copies of one atlas draw in one
// call.
class MeshBatch : public Mesh {
  public:
    MeshBatch() { batchable_ = true; }
    std::string className() const override { return "MeshBatch"; }
    static std::shared_ptr<MeshBatch> create() { return std::make_shared<MeshBatch>(); }

    // Copies the mesh's triangles through matrix (null: the mesh's own
    // transform), with its colour transform, its alpha and the given alpha.
    void addMesh(const Mesh& mesh, const Matrix* matrix = nullptr, double alpha = 1);
    // Copies every visible mesh of a subtree, with transforms relative to
    // object (then through matrix, when given).
    void addDisplayObject(DisplayObject& object, const Matrix* matrix = nullptr, double alpha = 1);
    // A quad of a texture (or of plain colour when null) at x, y in the
    // batch's space.
    void addQuad(const TexturePtr& texture, double x, double y, double width, double height,
                 uint32_t rgb = 0xFFFFFF, double alpha = 1);
    void clear();
    bool isEmpty() const { return vertices_.empty(); }
    int numSegments() const { return static_cast<int>(segments_.size()); }

    void setTexture(TexturePtr t) override;
    void render(Painter& painter) override;

  private:
    // A run of indices drawn with one texture; vertices already carry root
    // texture coordinates.
    struct Segment {
        TexturePtr texture;
        int firstVertex, numVertices;
        int firstIndex, numIndices;  // indices count from firstVertex
    };
    // Copies triangles through m, texture coordinates through uv, onto the
    // open segment of root (or a new one).
    void append(const MeshVertex* vertices, int numVertices, const int* indices, int numIndices,
                const TexturePtr& root, const Matrix& m, const Matrix& uv, const ColorTransform& ct,
                double a);
    // alpha: the product of the ancestors' alphas below the batch's root.
    void addFlattened(DisplayObject& o, const Matrix& m, double alpha);
    std::vector<Segment> segments_;
    // What each segment drew last, sent again while the batch and its
    // placement on the screen stay the same.
    std::vector<Painter::Cache> drawn_;
};

using MeshBatchPtr = std::shared_ptr<MeshBatch>;

}  // namespace zu

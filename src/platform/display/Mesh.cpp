/*
 * Holds and draws triangle geometry: free meshes, four-cornered quads, textured images, and
 * batches of transformed copies. Drawing hands the painter the arrays together with
 * contentRevision() and a cache from earlier draws. A batch converts what it copies to its own
 * space and to root texture coordinates on the way in, so its render only walks the segments, one
 * painter call for each.
 */
#include "platform/display/Mesh.h"

#include <cmath>
#include <stdexcept>

#include "platform/display/Image.h"
#include "platform/display/MeshBatch.h"
#include "platform/display/TextField.h"

namespace zu {

namespace {

// Clamping comes first, so a colour pushed beyond 1 saturates instead of wrapping round in the
// byte. 0.5 becomes 127.5 and rounds to 128.
uint8_t toByte(double v) {
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255));
}

}  // namespace

// ---- mesh ----

void Mesh::checkVertex(int i) const {
    if (i < 0 || i >= numVertices()) throw std::out_of_range("Mesh: invalid vertex index");
}

void Mesh::setNumVertices(int n) {
    // A negative count is taken as zero. The indices stay as they are, so after shrinking, the
    // caller must replace triangles that used the dropped vertices.
    vertices_.resize(std::max(0, n));
    changed();
}

void Mesh::addTriangle(int a, int b, int c) {
    indices_.insert(indices_.end(), {a, b, c});
    changed();
}

void Mesh::setIndices(std::vector<int> indices) {
    indices_ = std::move(indices);
    changed();
}

void Mesh::clearTriangles() {
    indices_.clear();
    changed();
}

void Mesh::reserve(int vertices, int indices) {
    // Only capacity grows here, nothing that is drawn, hence no changed().
    vertices_.reserve(vertices);
    indices_.reserve(indices);
}

Point Mesh::vertexPosition(int i) const {
    checkVertex(i);
    return {vertices_[i].x, vertices_[i].y};
}

void Mesh::setVertexPosition(int i, double x, double y) {
    checkVertex(i);
    vertices_[i].x = float(x);
    vertices_[i].y = float(y);
    changed();
}

Point Mesh::texCoords(int i) const {
    checkVertex(i);
    return {vertices_[i].u, vertices_[i].v};
}

void Mesh::setTexCoords(int i, double u, double v) {
    checkVertex(i);
    vertices_[i].u = float(u);
    vertices_[i].v = float(v);
    changed();
}

uint32_t Mesh::vertexColor(int i) const {
    checkVertex(i);
    const MeshVertex& v = vertices_[i];
    // Red 0x12, green 0x34 and blue 0x56 pack into 0x123456; alpha is kept apart and read through
    // vertexAlpha().
    return (uint32_t(v.r) << 16) | (uint32_t(v.g) << 8) | v.b;
}

void Mesh::setVertexColor(int i, uint32_t rgb) {
    checkVertex(i);
    MeshVertex& v = vertices_[i];
    v.r = (rgb >> 16) & 255;
    v.g = (rgb >> 8) & 255;
    v.b = rgb & 255;
    changed();
}

double Mesh::vertexAlpha(int i) const {
    checkVertex(i);
    return vertices_[i].a / 255.0;
}

void Mesh::setVertexAlpha(int i, double a) {
    checkVertex(i);
    // Alpha is stored in 8 bits, so it reads back rounded: 0.5 is kept as 128 and returns as about
    // 0.502.
    vertices_[i].a = toByte(a);
    changed();
}

void Mesh::setColor(uint32_t rgb) {
    // Leaves each vertex's alpha alone. With no vertices there is nothing to colour, and a colour
    // set now is not remembered for vertices added later.
    for (int i = 0; i < numVertices(); ++i) setVertexColor(i, rgb);
}

void Mesh::setTexture(TexturePtr t) {
    texture_ = std::move(t);
    changed();
}

void Mesh::setColorTransform(const ColorTransform& c) {
    colorTransform_ = c;
    changed();
}

Rectangle Mesh::localBounds() const {
    // The loop starts from the first vertex, so an empty mesh needs its own answer: a zero
    // rectangle at the origin. Vertices that no triangle uses still widen the bounds.
    if (vertices_.empty()) return {};
    double l = vertices_[0].x, t = vertices_[0].y, r = l, b = t;
    for (auto& v : vertices_) {
        l = std::min<double>(l, v.x);
        t = std::min<double>(t, v.y);
        r = std::max<double>(r, v.x);
        b = std::max<double>(b, v.y);
    }
    return {l, t, r - l, b - t};
}

Rectangle Mesh::getBounds(const DisplayObject* targetSpace) {
    Rectangle local = localBounds();
    if (targetSpace == this) return local;
    Matrix m = getTransformationMatrix(targetSpace);
    // A quad goes by its box because a trimmed image's vertices cover only the stored pixels,
    // while its bounds are the whole frame. An empty mesh has no first vertex to start from below.
    if (vertices_.empty() || dynamic_cast<Quad*>(this)) return m.transformRect(local);
    // Rotated meshes are bounded by their vertices, not by a rotated box.
    Point p0 = m.transform(vertices_[0].x, vertices_[0].y);
    double l = p0.x, t = p0.y, r = l, b = t;
    for (auto& v : vertices_) {
        Point p = m.transform(v.x, v.y);
        l = std::min(l, p.x);
        t = std::min(t, p.y);
        r = std::max(r, p.x);
        b = std::max(b, p.y);
    }
    return {l, t, r - l, b - t};
}

DisplayObject* Mesh::hitTest(Point local) {
    if (!visible_ || !touchable_) return nullptr;
    // The clip is compared in the same local space as the point. Past it, the bounding box
    // decides, so a point in a gap between triangles still hits.
    if (hasClip_ && !clip_.contains(local.x, local.y)) return nullptr;
    return localBounds().contains(local.x, local.y) ? this : nullptr;
}

void Mesh::render(Painter& painter) {
    // The first draw passes a null cache. One is made only when the painter returns true, and it
    // is handed over from the next draw on, so other meshes carry no cache.
    if (painter.drawTriangles(vertices_.data(), numVertices(), indices_.data(), numIndices(),
                              texture_.get(), colorTransform_, drawn_.get(), contentRevision()) &&
        !drawn_)
        drawn_ = std::make_unique<Painter::Cache>();
}

// ---- quad ----

Quad::Quad(double width, double height, uint32_t rgb) {
    // setupQuad writes to four existing vertices, so they are made first. The two triangles share
    // the diagonal from corner 1 to corner 2.
    vertices_.resize(4);
    indices_ = {0, 1, 2, 1, 3, 2};
    setupQuad(width, height);
    setColor(rgb);
}

void Quad::setupQuad(double width, double height) {
    // bounds_ keeps the size in doubles, while the vertices round it to float. Positions and
    // texture coordinates start over here; vertex colours are kept.
    bounds_ = {0, 0, width, height};
    const float w = float(width), h = float(height);
    vertices_[0].x = 0, vertices_[0].y = 0, vertices_[0].u = 0, vertices_[0].v = 0;
    vertices_[1].x = w, vertices_[1].y = 0, vertices_[1].u = 1, vertices_[1].v = 0;
    vertices_[2].x = 0, vertices_[2].y = h, vertices_[2].u = 0, vertices_[2].v = 1;
    vertices_[3].x = w, vertices_[3].y = h, vertices_[3].u = 1, vertices_[3].v = 1;
    changed();
}

void Quad::setSize(double width, double height) {
    setupQuad(width, height);
}

// ---- image ----

Image::Image(TexturePtr texture) {
    vertices_.resize(4);
    indices_ = {0, 1, 2, 1, 3, 2};
    texture_ = std::move(texture);
    readjustSize();
}

void Image::setTexture(TexturePtr t) {
    if (t == texture_) return;
    texture_ = std::move(t);
    // bounds_ holds the untrimmed size, so the quad keeps its full size even when the old texture
    // was trimmed.
    fitTexture(bounds_.width, bounds_.height);
}

void Image::readjustSize() {
    // Without a texture the image shrinks to 0 by 0.
    fitTexture(texture_ ? texture_->width() : 0, texture_ ? texture_->height() : 0);
}

void Image::fitTexture(double width, double height) {
    setupQuad(width, height);
    // A trimmed frame draws only its stored pixels, where they sit in the
    // frame, the frame stretched over the quad.
    const Rectangle* f = texture_ ? texture_->frame() : nullptr;
    // Without a usable frame the full quad from setupQuad stands; this also keeps the divisions
    // below from dividing by zero.
    if (!f || f->width <= 0 || f->height <= 0) return;
    // A frame {-10, -5, 100, 50} with 60 by 30 stored pixels on a 200 by 100 quad scales by 2: the
    // pixels span x 20 to 140 and y 10 to 70. bounds_ stays 200 by 100.
    const double sx = width / f->width, sy = height / f->height;
    float x0 = float(-f->x * sx), y0 = float(-f->y * sy);
    float x1 = x0 + float(texture_->nativeWidth() * sx);
    float y1 = y0 + float(texture_->nativeHeight() * sy);
    vertices_[0].x = x0, vertices_[0].y = y0;
    vertices_[1].x = x1, vertices_[1].y = y0;
    vertices_[2].x = x0, vertices_[2].y = y1;
    vertices_[3].x = x1, vertices_[3].y = y1;
}

// ---- mesh batch ----

void MeshBatch::setTexture(TexturePtr t) {
    // A batch draws its copies with their own textures; one set here
    // applies to meshes added later without a texture of their own.
    Mesh::setTexture(std::move(t));
}

void MeshBatch::clear() {
    vertices_.clear();
    indices_.clear();
    // Segments index into the vertex and index arrays, and drawn_ runs parallel to the segments,
    // so all four are emptied together. The batch's texture and colour transform stay.
    segments_.clear();
    drawn_.clear();
    changed();
}

void MeshBatch::append(const MeshVertex* vertices, int numVertices, const int* indices,
                       int numIndices, const TexturePtr& root, const Matrix& m, const Matrix& uv,
                       const ColorTransform& ct, double a) {
    // Only the last segment can grow, which keeps the drawing order: textures A, A, B, A give
    // three segments, since joining the last A to the first would draw it beneath B.
    if (segments_.empty() || segments_.back().texture != root)
        segments_.push_back({root, this->numVertices(), 0, this->numIndices(), 0});
    Segment& seg = segments_.back();
    // Indices count from the segment's first vertex, not the buffer's. A second quad in a segment
    // has base 4, so its 0, 1, 2 become 4, 5, 6.
    const int base = seg.numVertices;
    // With nothing to tint, the colour bytes are copied untouched. ct.a is not looked at because
    // addMesh has already multiplied it into a.
    const bool plain = ct.r == 1 && ct.g == 1 && ct.b == 1 && a == 1;
    for (int i = 0; i < numVertices; ++i) {
        const MeshVertex& v = vertices[i];
        MeshVertex o = v;
        Point p = m.transform(v.x, v.y);
        Point t = uv.transform(v.u, v.v);
        o.x = float(p.x), o.y = float(p.y), o.u = float(t.x), o.v = float(t.y);
        if (!plain) {
            o.r = toByte(v.r / 255.0 * ct.r);
            o.g = toByte(v.g / 255.0 * ct.g);
            o.b = toByte(v.b / 255.0 * ct.b);
            o.a = toByte(v.a / 255.0 * a);
        }
        vertices_.push_back(o);
    }
    for (int i = 0; i < numIndices; ++i) indices_.push_back(base + indices[i]);
    seg.numVertices += numVertices;
    seg.numIndices += numIndices;
}

void MeshBatch::addMesh(const Mesh& mesh, const Matrix* matrix, double alpha) {
    if (mesh.numIndices() == 0) return;
    const Matrix m = matrix ? *matrix : mesh.transformationMatrix();
    const ColorTransform& ct = mesh.colorTransform();
    // The three alphas multiply: 0.5, 0.5 and 1 give 0.25.
    const double a = ct.a * alpha * mesh.alpha();
    if (auto* batch = dynamic_cast<const MeshBatch*>(&mesh)) {
        // Another batch (a text field's glyphs, say): its copies already
        // carry root texture coordinates, one texture per segment.
        for (const Segment& s : batch->segments_)
            append(batch->vertices_.data() + s.firstVertex, s.numVertices,
                   batch->indices_.data() + s.firstIndex, s.numIndices, s.texture, m, Matrix{}, ct,
                   a);
    } else {
        const TexturePtr& own = mesh.texture() ? mesh.texture() : texture_;
        // uvMatrix() maps the texture's own 0..1 range into its root, which lets different frames
        // of one atlas share a segment.
        append(mesh.vertices().data(), mesh.numVertices(), mesh.indices().data(), mesh.numIndices(),
               own ? own->rootShared() : nullptr, m, own ? own->uvMatrix() : Matrix{}, ct, a);
    }
    changed();
}

void MeshBatch::addQuad(const TexturePtr& texture, double x, double y, double width, double height,
                        uint32_t rgb, double alpha) {
    MeshVertex q[4];
    const double xs[2] = {x, x + width}, ys[2] = {y, y + height};
    for (int k = 0; k < 4; ++k) {
        MeshVertex& v = q[k];
        // The low bit of k picks the column and the high bit the row, so k = 2 is bottom left, the
        // same corner order as Quad.
        int cx = k & 1, cy = k >> 1;
        v.x = float(xs[cx]);
        v.y = float(ys[cy]);
        v.u = float(cx);
        v.v = float(cy);
        v.r = (rgb >> 16) & 255;
        v.g = (rgb >> 8) & 255;
        v.b = rgb & 255;
        v.a = toByte(alpha);
    }
    static const int quad[6] = {0, 1, 2, 1, 3, 2};
    // Position, colour and alpha are already in the vertices, so the neutral matrix, transform and
    // alpha keep them from being applied twice.
    append(q, 4, quad, 6, texture ? texture->rootShared() : nullptr, Matrix{},
           texture ? texture->uvMatrix() : Matrix{}, ColorTransform{}, 1);
    changed();
}

void MeshBatch::addFlattened(DisplayObject& o, const Matrix& m, double alpha) {
    if (!o.visible() || alpha <= 0) return;
    if (auto* text = dynamic_cast<TextField*>(&o)) {
        // The glyph batch is a mesh of its own, so addMesh sees that batch's alpha and not the
        // field's, which is multiplied in here. For a plain mesh addMesh does it.
        addMesh(text->glyphs(), &m, alpha * text->alpha());
    } else if (auto* mesh = dynamic_cast<Mesh*>(&o)) {
        addMesh(*mesh, &m, alpha);
    } else if (auto* c = dynamic_cast<DisplayObjectContainer*>(&o)) {
        // The child's matrix comes first, then its parent's path to the batch. The container's
        // alpha passes down to everything below it.
        for (auto& child : c->children())
            addFlattened(*child, child->transformationMatrix().then(m), alpha * o.alpha());
    }
}

void MeshBatch::addDisplayObject(DisplayObject& object, const Matrix* matrix, double alpha) {
    Matrix m = matrix ? *matrix : Matrix{};
    // The object's own transform and alpha are the batch's business.
    if (auto* c = dynamic_cast<DisplayObjectContainer*>(&object)) {
        // The children start from m and alpha alone; the container's own matrix and alpha are left
        // out.
        if (!object.visible()) return;
        for (auto& child : c->children())
            addFlattened(*child, child->transformationMatrix().then(m), alpha);
    } else if (auto* mesh = dynamic_cast<Mesh*>(&object)) {
        addMesh(*mesh, &m, alpha);
    } else {
        addFlattened(object, m, alpha);
    }
}

void MeshBatch::render(Painter& painter) {
    // Sized before the loop so the cache addresses passed to the painter stay put during it.
    // Caches of segments that were already there are kept.
    drawn_.resize(segments_.size());
    const uint64_t revision = contentRevision();
    for (size_t i = 0; i < segments_.size(); ++i) {
        const Segment& s = segments_[i];
        // Copies carry root texture coordinates.
        painter.drawTriangles(vertices_.data() + s.firstVertex, s.numVertices,
                              indices_.data() + s.firstIndex, s.numIndices, s.texture.get(),
                              colorTransform_, &drawn_[i], revision);
    }
}

}  // namespace zu

#pragma once
// VertexHelper: the mesh a graphic fills for drawing: vertices in the graphic's local space with an
// 8-bit colour and one texture coordinate, and triangles as index triples. Its storage is kept between
// fills, so a graphic that fills the same mesh every frame allocates nothing once it has grown.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace engine {

struct UIVertex {
    Vector3 position;
    Color32 color{255, 255, 255, 255};
    Vector2 uv0;
};

class VertexHelper {
  public:
    void Clear();
    int currentVertCount() const { return static_cast<int>(_vertices.size()); }
    int currentIndexCount() const { return static_cast<int>(_indices.size()); }

    void AddVert(const Vector3& position, Color32 color, Vector2 uv0);
    void AddVert(const UIVertex& vertex) { _vertices.push_back(vertex); }
    /// Indices name vertices added so far; a triangle naming any other is refused with an error line.
    void AddTriangle(int a, int b, int c);
    /// Four corners (bottom-left, top-left, top-right, bottom-right) as two triangles.
    void AddUIVertexQuad(const UIVertex (&corners)[4]);

    UIVertex GetVertex(int index) const { return _vertices[static_cast<std::size_t>(index)]; }
    void SetVertex(int index, const UIVertex& vertex) { _vertices[static_cast<std::size_t>(index)] = vertex; }

    std::span<const UIVertex> vertices() const { return _vertices; }
    std::span<const int> indices() const { return _indices; }

  private:
    std::vector<UIVertex> _vertices;
    std::vector<int> _indices;
    bool _warned = false;
};

}  // namespace engine

/*
 * Collects vertices and index triples for one mesh at a time. Vertices must be added before the
 * triangles that name them, because indices are checked against the current count.
 */
#include "engine/ui/vertex_helper.h"

#include <string>

#include "engine/core/log.h"

namespace engine {

void VertexHelper::Clear() {
    _vertices.clear();
    _indices.clear();
}

void VertexHelper::AddVert(const Vector3& position, Color32 color, Vector2 uv0) {
    _vertices.push_back(UIVertex{position, color, uv0});
}

void VertexHelper::AddTriangle(int a, int b, int c) {
    const int count = currentVertCount();
    if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) {
        // One error per helper: Clear does not reset the flag, so a graphic refilled every frame
        // cannot flood the log.
        if (!_warned)
            Log::Error("VertexHelper: refused triangle (" + std::to_string(a) + ", " + std::to_string(b) +
                       ", " + std::to_string(c) + ") over " + std::to_string(count) + " vertices");
        _warned = true;
        return;
    }
    _indices.push_back(a);
    _indices.push_back(b);
    _indices.push_back(c);
}

void VertexHelper::AddUIVertexQuad(const UIVertex (&corners)[4]) {
    // Taken before the corners are added. With 4 vertices present the triangles are 4 5 6 and 6 7
    // 4.
    const int first = currentVertCount();
    for (const UIVertex& corner : corners) _vertices.push_back(corner);
    AddTriangle(first, first + 1, first + 2);
    AddTriangle(first + 2, first + 3, first);
}

}  // namespace engine

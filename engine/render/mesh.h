#pragma once
// Mesh: vertex arrays (positions, normals, two UV sets, colours) and triangle lists per sub-mesh.
//
// Vertex attributes are kept exactly as given, so a mesh may hold, say, fewer UVs than vertices (data
// meshes do); drawing and combining use an attribute only when it has one entry per vertex. Triangle
// lists are checked against the vertex count when set, so set the vertices first.

#include <span>
#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "engine/math/bounds.h"
#include "engine/math/color.h"
#include "engine/math/matrix4x4.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace engine {

class Mesh;

/// One mesh placed by a matrix, for CombineMeshes.
struct CombineInstance {
    Ref<Mesh> mesh;
    int subMeshIndex = 0;
    Matrix4x4 transform = Matrix4x4::identity;
};

class Mesh final : public Object {
  public:
    Mesh();

    /// An empty mesh with one (empty) sub-mesh.
    static Mesh* Create(std::string_view name = {});
    /// A copy of the source's arrays and bounds, named after it.
    static Mesh* Create(const Mesh& source);

    int vertexCount() const { return static_cast<int>(_data.vertices.size()); }

    const std::vector<Vector3>& vertices() const { return _data.vertices; }
    /// Also recalculates the bounds.
    void SetVertices(std::vector<Vector3> vertices);
    const std::vector<Vector3>& normals() const { return _data.normals; }
    void SetNormals(std::vector<Vector3> normals) { _data.normals = std::move(normals); }
    const std::vector<Vector2>& uv() const { return _data.uv; }
    void SetUV(std::vector<Vector2> uv) { _data.uv = std::move(uv); }
    const std::vector<Vector2>& uv2() const { return _data.uv2; }
    void SetUV2(std::vector<Vector2> uv2) { _data.uv2 = std::move(uv2); }
    /// Channel 0 is uv, 1 is uv2; others log an error (and read empty).
    const std::vector<Vector2>& GetUVs(int channel) const;
    void SetUVs(int channel, std::vector<Vector2> uvs);

    /// Float and 8-bit colours are one array seen two ways.
    const std::vector<Color>& colors() const { return _data.colors; }
    void SetColors(std::vector<Color> colors) { _data.colors = std::move(colors); }
    std::vector<Color32> colors32() const;
    void SetColors32(std::span<const Color32> colors);

    int subMeshCount() const { return static_cast<int>(_data.subMeshes.size()); }
    /// Drops the sub-meshes past the count, or adds empty ones; at least 1.
    void SetSubMeshCount(int count);
    /// Sub-mesh 0.
    const std::vector<int>& triangles() const { return _data.subMeshes[0].indices; }
    void SetTriangles(std::span<const int> triangles) { SetTriangles(triangles, 0); }
    /// Sub-meshes up to the index are added as needed. A list that is not whole triangles, or that
    /// names a vertex the mesh does not have, logs an error and leaves the sub-mesh as it was.
    void SetTriangles(std::span<const int> triangles, int subMesh, bool calculateBounds = true);
    /// Empty for a sub-mesh the mesh does not have (with an error line).
    const std::vector<int>& GetTriangles(int subMesh) const;
    /// Whether every index of the sub-mesh names an existing vertex (vertices may shrink after
    /// the triangles were set); the renderer skips sub-meshes that do not.
    bool IsSubMeshDrawable(int subMesh) const;

    /// Local axis-aligned box of the (finite) vertices.
    const Bounds& bounds() const { return _data.bounds; }
    void SetBounds(const Bounds& bounds) { _data.bounds = bounds; }
    void RecalculateBounds();
    /// Each vertex gets the normalised, area-weighted sum of the normals of the triangles that use
    /// it (front faces wind clockwise as seen); vertices that share a position are not merged.
    void RecalculateNormals();

    /// Removes every vertex attribute and triangle (one empty sub-mesh is left).
    void Clear();

    /// Replaces this mesh with the instances' meshes, each placed by its matrix (unless useMatrices is
    /// false). Merged, every instance's chosen sub-mesh goes into sub-mesh 0; otherwise each becomes
    /// its own sub-mesh. An attribute that some meshes lack is filled with zeros (white for colours).
    /// A missing mesh or sub-mesh logs an error and that instance is left out.
    void CombineMeshes(std::span<const CombineInstance> instances, bool mergeSubMeshes = true,
                       bool useMatrices = true);

  private:
    struct SubMesh {
        std::vector<int> indices;
        int maxIndex = -1;
    };
    struct Data {
        std::vector<Vector3> vertices;
        std::vector<Vector3> normals;
        std::vector<Vector2> uv;
        std::vector<Vector2> uv2;
        std::vector<Color> colors;
        std::vector<SubMesh> subMeshes{1};
        Bounds bounds;
    };

    Data _data;
};

}  // namespace engine

/*
 * Builds a box mesh in code when the object wakes and hands it to the mesh filter beside it. Size
 * and colour are read only then, so later changes to them do not reach the mesh. The component
 * keeps a reference to the mesh so that OnDestroy can remove it.
 */
#include "app/sample/sample_block_mesh.h"

#include <vector>

#include "engine/core/game_object.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "tavik-common/core/Console/d.h"

void SampleBlockMesh::Awake() {
    engine::MeshFilter* filter = GetComponent<engine::MeshFilter>();
    if (filter == nullptr) {
        D::Error("Sample", "SampleBlockMesh on", gameObject()->name, "needs a mesh filter on its object",
                 this);
        return;
    }
    using engine::Vector3;
    // Each side a quad wound as the block chunks wind theirs, seen from outside.
    const struct {
        Vector3 normal;
        Vector3 up;
    } sides[] = {{{0, 1, 0}, {0, 0, 1}},  {{0, -1, 0}, {0, 0, 1}}, {{1, 0, 0}, {0, 1, 0}},
                 {{-1, 0, 0}, {0, 1, 0}}, {{0, 0, 1}, {0, 1, 0}},  {{0, 0, -1}, {0, 1, 0}}};
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<int> triangles;
    for (const auto& side : sides) {
        // Index of this side's first vertex: 0 for the first side, 4 for the second, up to 20.
        const int base = static_cast<int>(vertices.size());
        const Vector3 right = Vector3::Cross(side.up, side.normal);
        for (const Vector3 corner : {side.normal - side.up - right, side.normal - side.up + right,
                                     side.normal + side.up - right, side.normal + side.up + right}) {
            // For the top side right is (-1, 0, 0), so its first corner is (1, 1, -1); halved and
            // scaled by a size of (2, 1, 1) it becomes (1, 0.5, -0.5).
            vertices.push_back(Vector3::Scale(corner / 2.0f, size));
            normals.push_back(side.normal);
        }
        triangles.insert(triangles.end(), {base, base + 1, base + 2, base + 2, base + 1, base + 3});
    }
    engine::Mesh* mesh = engine::Mesh::Create(gameObject()->name + "Mesh");
    // Taken before the vertices are moved away, since the colour list needs one entry per vertex.
    const std::size_t count = vertices.size();
    mesh->SetVertices(std::move(vertices));
    mesh->SetNormals(std::move(normals));
    mesh->SetColors(std::vector<engine::Color>(count, vertexColour));
    mesh->SetTriangles(triangles);
    filter->SetSharedMesh(mesh);
    _mesh = mesh;
}

// The reference is empty when Awake stopped for want of a mesh filter, and there is nothing to
// destroy.
void SampleBlockMesh::OnDestroy() {
    if (engine::Mesh* mesh = _mesh.Get()) engine::Object::Destroy(mesh);
}

void SampleBlockMesh::RegisterType(engine::TypeBuilder<SampleBlockMesh>& builder) {
    builder.Field("size", &SampleBlockMesh::size).Field("vertexColour", &SampleBlockMesh::vertexColour);
}

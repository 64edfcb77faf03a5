/*
 * Builds a box mesh of 24 vertices and 12 triangles in Awake, from size and center as they stand
 * at that moment, and shares it with the object's mesh filter. The mesh is kept in _mesh, so
 * OnDestroy can destroy it with the component.
 */
#include "app/sample/sample_box.h"

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"

void SampleBox::Awake() {
    engine::MeshFilter* filter = GetComponent<engine::MeshFilter>();
    if (filter == nullptr) {
        engine::Log::Error("SampleBox on '" + gameObject()->name + "' needs a mesh filter on the same object",
                           this);
        return;
    }
    std::vector<engine::Vector3> vertices, normals;
    std::vector<engine::Vector2> uvs;
    std::vector<int> triangles;
    const engine::Vector3 half = size * 0.5f;
    const engine::Vector3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int axis = 0; axis < 3; ++axis) {
        for (float sign : {-1.0f, 1.0f}) {
            // The sign goes into both n and u but not v, which keeps the winding right on the
            // negative sides: for -x, u is -y and v is z, and their cross product is -x.
            const engine::Vector3 n = axes[axis] * sign;
            // u x v = n, so the corners below run clockwise seen from outside.
            const engine::Vector3 u = axes[(axis + 1) % 3] * sign, v = axes[(axis + 2) % 3];
            const int base = static_cast<int>(vertices.size());
            for (int corner = 0; corner < 4; ++corner) {
                // Bit 0 of the corner picks the side along u, bit 1 the side along v: corner 2 has
                // su = -1 and sv = 1.
                const float su = (corner & 1) ? 1.0f : -1.0f, sv = (corner & 2) ? 1.0f : -1.0f;
                const engine::Vector3 p = n + u * su + v * sv;
                // On the +x side corner 0 has p = (1, -1, -1); with a size of (2, 4, 6) and no
                // offset it lands at (1, -2, -3).
                vertices.push_back(center + engine::Vector3(p.x * half.x, p.y * half.y, p.z * half.z));
                normals.push_back(n);
                uvs.emplace_back((su + 1.0f) * 0.5f, (sv + 1.0f) * 0.5f);
            }
            // Both triangles share the diagonal from corner 0 to corner 3.
            triangles.insert(triangles.end(), {base, base + 2, base + 3, base, base + 3, base + 1});
        }
    }
    engine::Mesh* mesh = engine::Mesh::Create(gameObject()->name + " Box");
    mesh->SetVertices(vertices);
    mesh->SetNormals(normals);
    mesh->SetUV(uvs);
    mesh->SetTriangles(triangles);
    filter->SetSharedMesh(mesh);
    _mesh = mesh;
}

void SampleBox::OnDestroy() {
    if (engine::Mesh* mesh = _mesh.Get()) engine::Object::Destroy(mesh);
}

void SampleBox::RegisterType(engine::TypeBuilder<SampleBox>& builder) {
    builder.Field("size", &SampleBox::size).Field("center", &SampleBox::center);
}

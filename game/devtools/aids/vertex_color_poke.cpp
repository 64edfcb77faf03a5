/*
 * Builds a new mesh from the input's data, with one colour for all vertices, and hands it to the
 * filter on the same object.
 */
#include "game/devtools/aids/vertex_color_poke.h"

#include <vector>

#include "engine/core/game_object.h"
#include "engine/render/mesh_filter.h"
#include "tavik-common/core/Console/d.h"

void VertexColorPoke::Generate() {
    auto* filter = gameObject()->GetComponent<engine::MeshFilter>();
    // Checked before any mesh is created, so the early return leaves the filter as it was.
    if (!inputMesh || filter == nullptr) {
        D::Error("VertexColorPoke", "Generate needs an input mesh and a mesh filter", gameObject());
        return;
    }
    engine::Mesh* mesh = engine::Mesh::Create(inputMesh->name);
    mesh->SetVertices(inputMesh->vertices());
    mesh->SetUV(inputMesh->uv());
    mesh->SetUV2(inputMesh->uv2());
    mesh->SetNormals(inputMesh->normals());
    mesh->SetColors(std::vector<engine::Color>(inputMesh->vertices().size(), color));
    // Last: the triangles are checked against the vertices already set.
    mesh->SetTriangles(inputMesh->triangles());
    filter->SetMesh(mesh);
}

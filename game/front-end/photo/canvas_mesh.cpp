/*
 * Draws a mesh asset as a UI graphic by copying its vertices and triangles into the canvas's
 * vertex helper, tinted with the graphic's colour; without a mesh it draws nothing.
 */
#include "game/front-end/photo/canvas_mesh.h"

#include <cstddef>
#include <vector>

#include "engine/reflect/type_builder.h"
#include "engine/render/mesh.h"
#include "engine/render/texture.h"
#include "engine/ui/vertex_helper.h"

engine::Texture* CanvasMesh::mainTexture() const {
    return texture.Get();
}

void CanvasMesh::OnPopulateMesh(engine::VertexHelper& vh) {
    vh.Clear();
    const engine::Mesh* source = mesh.Get();
    if (source == nullptr) return;
    const engine::Color32 tint = color;
    const std::vector<engine::Vector3>& vertices = source->vertices();
    const std::vector<engine::Vector2>& uv = source->uv();
    // Vertices beyond the end of the uv list get (0, 0), so a mesh without uvs still fills.
    for (std::size_t i = 0; i < vertices.size(); ++i)
        vh.AddVert(vertices[i], tint, i < uv.size() ? uv[i] : engine::Vector2(0.0f, 0.0f));
    if (source->subMeshCount() == 0) return;
    const std::vector<int>& triangles = source->triangles();
    // Only whole triples are added: with 7 indices, triangles start at 0 and 3 and the last index
    // is dropped.
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3)
        vh.AddTriangle(triangles[i], triangles[i + 1], triangles[i + 2]);
}

void CanvasMesh::RegisterType(engine::TypeBuilder<CanvasMesh>& builder) {
    builder.Field("mesh", &CanvasMesh::mesh).Field("texture", &CanvasMesh::texture);
}

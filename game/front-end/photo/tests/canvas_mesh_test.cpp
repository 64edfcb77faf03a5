// CanvasMesh: the mesh fill and the texture it samples.

#include "game/front-end/photo/canvas_mesh.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/render/mesh.h"
#include "engine/render/texture_2d.h"
#include "engine/ui/vertex_helper.h"
#include "testkit/ui_scene.h"

TEST(CanvasMesh, FillsOneVertexPerMeshVertexInItsColourThenTheTrianglesInOrder) {
    testkit::UiScene ui;
    auto* graphic = ui.Box("Mesh", 0, 0, 50, 50)->gameObject()->AddComponent<CanvasMesh>();
    engine::Mesh* mesh = engine::Mesh::Create();
    mesh->SetVertices({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}});
    mesh->SetUV({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    const std::vector<int> triangles{0, 2, 1, 0, 3, 2};
    mesh->SetTriangles(triangles);
    engine::Texture2D* texture = engine::Texture2D::Create(2, 2);
    graphic->mesh = mesh;
    graphic->texture = texture;
    // Four unequal channels, so swapped ones would show. The check compares after conversion to
    // Color32, the form the vertices hold.
    graphic->color = engine::Color(1.0f, 0.5f, 0.0f, 0.25f);

    engine::VertexHelper vh;
    vh.AddVert({99, 99, 0}, engine::Color32(0, 0, 0, 0), {0, 0});  // stale content is cleared
    graphic->OnPopulateMesh(vh);

    // These stop the test on failure, because the loop reads vertices 0 to 3. Had the stale vertex
    // stayed, the count would be 5.
    ASSERT_EQ(vh.currentVertCount(), 4);
    ASSERT_EQ(vh.currentIndexCount(), 6);
    for (int i = 0; i < 4; ++i) {
        const engine::UIVertex v = vh.GetVertex(i);
        EXPECT_EQ(v.position, mesh->vertices()[static_cast<std::size_t>(i)]);
        EXPECT_EQ(v.color, engine::Color32(graphic->color));
        EXPECT_EQ(v.uv0, mesh->uv()[static_cast<std::size_t>(i)]);
    }
    // The indices must come through unshifted and in the same winding: counted on top of a stale
    // vertex, 0, 2, 1 would become 1, 3, 2.
    EXPECT_EQ(std::vector<int>(vh.indices().begin(), vh.indices().end()), triangles);
    EXPECT_EQ(graphic->mainTexture(), texture);
}

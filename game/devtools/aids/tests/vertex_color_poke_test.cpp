/*
 * Runs Generate on a mesh with known data and compares the result channel by channel, then runs it
 * without an input mesh and expects an error and an untouched filter.
 */
#include "game/devtools/aids/vertex_color_poke.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/render/mesh_filter.h"
#include "testkit/test_world.h"

namespace {

TEST(VertexColorPokeTest, ReplacesTheFilterMeshWithAPaintedCopy) {
    testkit::TestWorld world;
    engine::Mesh* input = engine::Mesh::Create("Rock");
    input->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}});
    input->SetUV({{0, 0}, {1, 0}, {0, 1}, {1, 1}});
    // The values differ from those of the first channel, so mixing up the two texture channels
    // would fail the comparison.
    input->SetUV2({{0.5f, 0}, {1, 0.5f}, {0, 0.25f}, {0.75f, 1}});
    input->SetNormals(std::vector<engine::Vector3>(4, {0, 0, -1}));
    const std::vector<int> triangles = {0, 2, 1, 1, 2, 3};
    input->SetTriangles(triangles);

    auto* poke = world.Spawn<VertexColorPoke>("Poke");
    auto* filter = poke->gameObject()->AddComponent<engine::MeshFilter>();
    // The filter starts out with the input itself, so a different mesh afterwards shows that the
    // input was replaced and not painted in place.
    filter->SetSharedMesh(input);
    poke->inputMesh = input;
    poke->color = engine::Color(0.25f, 0.5f, 0.75f, 1.0f);
    poke->Generate();

    engine::Mesh* made = filter->sharedMesh();
    ASSERT_NE(made, nullptr);
    ASSERT_NE(made, input);
    EXPECT_EQ(made->vertices(), input->vertices());
    EXPECT_EQ(made->uv(), input->uv());
    EXPECT_EQ(made->uv2(), input->uv2());
    EXPECT_EQ(made->normals(), input->normals());
    EXPECT_EQ(made->triangles(), triangles);
    EXPECT_EQ(made->colors(), std::vector<engine::Color>(4, poke->color));
    EXPECT_TRUE(input->colors().empty());  // the input is left as it was
}

TEST(VertexColorPokeTest, WithoutAnInputMeshNothingChanges) {
    testkit::TestWorld world;
    world.log().ExpectError("Generate needs an input mesh");
    auto* poke = world.Spawn<VertexColorPoke>("Poke");
    // The filter is present, so the missing input mesh is the only cause left for the error.
    auto* filter = poke->gameObject()->AddComponent<engine::MeshFilter>();
    poke->Generate();
    EXPECT_EQ(filter->sharedMesh(), nullptr);
}

}  // namespace

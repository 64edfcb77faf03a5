// Meshes: combining with matrices, triangle checks, normals and bounds, and the filter's instance.

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/game_object.h"
#include "engine/math/quaternion.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "testkit/test_world.h"

using namespace engine;

namespace {

// Builds small meshes from one shared quad and checks what the Mesh operations do to their
// vertices, indices and attributes. Combining places each part by its matrix and shifts its
// indices, and parts that cannot be used are left out with an error. Triangle lists are checked
// when they are set, while a later change of vertices is allowed and shows up as an undrawable
// sub-mesh. The last test covers MeshFilter, which copies its shared mesh on first access. Vectors
// are compared here within 1e-5 because rotations round.
void ExpectNear(Vector3 expected, Vector3 actual) {
    EXPECT_NEAR(expected.x, actual.x, 1e-5f);
    EXPECT_NEAR(expected.y, actual.y, 1e-5f);
    EXPECT_NEAR(expected.z, actual.z, 1e-5f);
}

/// A unit square in the XY plane facing -z (clockwise as seen from there), with UVs and normals.
Mesh* Quad() {
    Mesh* mesh = Mesh::Create("Quad");
    mesh->SetVertices({{-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}});
    mesh->SetUV({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    mesh->SetNormals(std::vector<Vector3>(4, Vector3(0, 0, -1)));
    // Two triangles share the diagonal from corner 0 to corner 2. Their order sets the facing, so
    // swapping two indices would turn a face round.
    mesh->SetTriangles(std::vector<int>{0, 1, 2, 0, 2, 3});
    return mesh;
}

TEST(Mesh, CombineMeshesPlacesEachQuadByItsMatrix) {
    testkit::TestWorld world;
    Mesh* quad = Quad();
    Mesh* coloured = Quad();
    // Only the second part has colours, which forces the combine to fill in white for the first.
    coloured->SetColors(std::vector<Color>(4, Color::red));
    const Quaternion turn = Quaternion::Euler(0, 90, 0);
    const std::vector<CombineInstance> parts = {
        {quad, 0, Matrix4x4::Translate({2, 0, 0})},
        {coloured, 0, Matrix4x4::TRS({0, 3, 0}, turn, {1, 1, 1})},
    };

    Mesh* combined = Mesh::Create("Combined");
    combined->CombineMeshes(parts);

    ASSERT_EQ(8, combined->vertexCount());
    for (int i = 0; i < 4; ++i) {
        ExpectNear(quad->vertices()[i] + Vector3(2, 0, 0), combined->vertices()[i]);
        ExpectNear(turn * quad->vertices()[i] + Vector3(0, 3, 0), combined->vertices()[i + 4]);
    }
    ExpectNear(Vector3(0, 0, -1), combined->normals()[0]);
    ExpectNear(turn * Vector3(0, 0, -1), combined->normals()[4]);  // normals turn with the matrix
    // The second part's indices are moved up by the four vertices before it: 0, 1, 2 becomes 4, 5,
    // 6.
    EXPECT_EQ((std::vector<int>{0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7}), combined->triangles());
    EXPECT_EQ(8u, combined->uv().size());
    ASSERT_EQ(8u, combined->colors().size()) << "colours filled for the mesh that has none";
    EXPECT_EQ(Color::white, combined->colors()[0]);
    EXPECT_EQ(Color::red, combined->colors()[4]);
    // The moved quad spans x 1.5 to 2.5 and y -0.5 to 0.5 at z 0. The turned one lies at x 0, with
    // y 2.5 to 3.5 and z -0.5 to 0.5. The bounds enclose both.
    ExpectNear(Vector3(0, -0.5f, -0.5f), combined->bounds().min());
    ExpectNear(Vector3(2.5f, 3.5f, 0.5f), combined->bounds().max());

    // Combining again replaces the old content. Each part keeps its own sub-mesh, but the indices
    // still count through the joint vertex list, so the second starts at 4.
    combined->CombineMeshes(parts, /*mergeSubMeshes=*/false);
    ASSERT_EQ(2, combined->subMeshCount());
    EXPECT_EQ((std::vector<int>{4, 5, 6, 4, 6, 7}), combined->GetTriangles(1));
}

TEST(Mesh, CombineMeshesLeavesOutMissingMeshesWithAnError) {
    testkit::TestWorld world;
    world.log().ExpectError("has no mesh");
    world.log().ExpectError("names sub-mesh 3");
    Mesh* quad = Quad();
    // The quad has just sub-mesh 0, so the first two parts fail for different reasons and the
    // third supplies the four vertices.
    const std::vector<CombineInstance> parts = {{nullptr}, {quad, 3}, {quad, 0}};
    Mesh* combined = Mesh::Create();
    combined->CombineMeshes(parts);
    EXPECT_EQ(4, combined->vertexCount());
    EXPECT_EQ(2, world.log().Count(LogLevel::Error));
}

TEST(Mesh, BadTriangleListsAreRefusedAndLeaveTheMeshAsItWas) {
    struct Case {
        const char* name;
        std::vector<int> triangles;
        const char* error;
    };
    const std::vector<Case> cases = {
        {"index past the vertices", {0, 1, 4}, "outside the 4 vertices"},
        {"negative index", {0, -1, 2}, "outside the 4 vertices"},
        {"not whole triangles", {0, 1, 2, 3}, "not whole triangles"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world for each case keeps the logs apart. The first two cases expect the same
        // text, and the count of one would fail if they shared a log.
        testkit::TestWorld world;
        world.log().ExpectError(c.error);
        Mesh* quad = Quad();
        quad->SetTriangles(c.triangles);
        // The whole list is refused, not cut down to its good indices, so the helper's triangles
        // are still in place.
        EXPECT_EQ((std::vector<int>{0, 1, 2, 0, 2, 3}), quad->triangles());
        EXPECT_EQ(1, world.log().Count(LogLevel::Error, c.error));
    }
}

TEST(Mesh, ShrinkingVerticesMakesOldTrianglesUndrawable) {
    testkit::TestWorld world;
    Mesh* quad = Quad();
    EXPECT_TRUE(quad->IsSubMeshDrawable(0));
    // The old triangles still name vertex 3, but three vertices leave 2 as the highest valid
    // index.
    quad->SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}});
    EXPECT_FALSE(quad->IsSubMeshDrawable(0));
    EXPECT_EQ(4u, quad->uv().size()) << "attributes are kept as given";
    quad->SetTriangles(std::vector<int>{0, 1, 2});
    EXPECT_TRUE(quad->IsSubMeshDrawable(0));
}

TEST(Mesh, RecalculateNormalsPointOutOfClockwiseFaces) {
    testkit::TestWorld world;
    Mesh* quad = Quad();
    // Clears the helper's normals first, or the check below could pass without anything being
    // recalculated.
    quad->SetNormals({});
    quad->RecalculateNormals();
    ASSERT_EQ(4u, quad->normals().size());
    for (const Vector3& n : quad->normals()) ExpectNear(Vector3(0, 0, -1), n);
}

TEST(Mesh, ColoursReadTheSameAsFloatsAndBytes) {
    testkit::TestWorld world;
    Mesh* quad = Quad();
    const std::vector<Color32> bytes = {{255, 0, 0, 255}, {0, 128, 0, 255}, {0, 0, 255, 0}, {1, 2, 3, 4}};
    quad->SetColors32(bytes);
    // Bytes must survive the round trip exactly, including colour under zero alpha.
    EXPECT_EQ(bytes, quad->colors32());
    EXPECT_NEAR(128.0f / 255.0f, quad->colors()[1].g, 1e-6f);
}

TEST(Mesh, FilterMeshIsAnInstanceOfTheSharedMesh) {
    testkit::TestWorld world;
    Mesh* shared = Quad();
    MeshFilter* filter = world.Spawn<MeshFilter>();
    filter->SetSharedMesh(shared);
    // The first access makes the copy and puts it in the filter, so sharedMesh() returns the copy
    // from then on.
    Mesh* own = filter->mesh();
    EXPECT_NE(shared, own);
    EXPECT_EQ(own, filter->mesh());
    EXPECT_EQ(own, filter->sharedMesh());
    own->SetVertices({});
    EXPECT_EQ(4, shared->vertexCount());

    // A filter without a shared mesh gives an empty mesh instead of null, so callers can fill it
    // directly.
    MeshFilter* empty = world.Spawn<MeshFilter>();
    ASSERT_NE(nullptr, empty->mesh());
    EXPECT_EQ(0, empty->mesh()->vertexCount());
}

}  // namespace

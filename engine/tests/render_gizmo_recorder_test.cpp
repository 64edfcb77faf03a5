// The gizmo pass: primitives recorded in world terms under the matrix, and the scope that restores.

#include <gtest/gtest.h>

#include "engine/render/gizmo_recorder.h"
#include "engine/render/mesh.h"
#include "testkit/test_world.h"

using namespace engine;

// Records line, ray, sphere, cube, icon and mesh gizmos under a raised matrix, then reads the
// recorder's lists back once the scope has closed. The recorder is shared static state: colour and
// matrix apply to whatever is drawn after they are set, and the scope puts both back on exit. By
// the time the checks run the matrix is identity again, so the raised positions show it was
// applied while recording.
TEST(GizmoRecorder, RecordsPrimitivesUnderTheMatrixAndTheScopeRestoresColourAndMatrix) {
    testkit::TestWorld world;
    EXPECT_EQ(GizmoRecorder::color(), Color(1, 1, 1, 1));
    {
        const GizmoRecorder::Scope keep;
        GizmoRecorder::SetColor({1, 0, 0, 1});
        GizmoRecorder::SetMatrix(Matrix4x4::Translate({0, 10, 0}));
        GizmoRecorder::DrawLine({0, 0, 0}, {1, 0, 0});
        GizmoRecorder::DrawRay({1, 0, 0}, {0, 2, 0});
        GizmoRecorder::DrawSphere({0, 1, 0}, 0.5f);
        GizmoRecorder::DrawWireSphere({0, 1, 0}, 0.25f);
        GizmoRecorder::DrawWireCube({0, 0, 0}, {1, 1, 1});
        GizmoRecorder::DrawIcon({0, 0, 1}, "marker.png");
        Mesh* mesh = Mesh::Create("Quad");
        mesh->SetVertices({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}});
        GizmoRecorder::DrawMesh(*mesh, {5, 0, 0}, Quaternion::identity);
    }
    EXPECT_EQ(GizmoRecorder::color(), Color(1, 1, 1, 1));
    EXPECT_EQ(GizmoRecorder::matrix(), Matrix4x4::identity);

    ASSERT_EQ(GizmoRecorder::lines().size(), 2u);
    EXPECT_EQ(GizmoRecorder::lines()[0].from, Vector3(0, 10, 0));
    // A ray takes a start and an offset, not an end point: (1, 0, 0) plus (0, 2, 0) is (1, 2, 0),
    // and the matrix lifts that to (1, 12, 0).
    EXPECT_EQ(GizmoRecorder::lines()[1].to, Vector3(1, 12, 0));
    EXPECT_EQ(GizmoRecorder::lines()[1].colour, Color(1, 0, 0, 1));
    ASSERT_EQ(GizmoRecorder::spheres().size(), 2u);
    EXPECT_EQ(GizmoRecorder::spheres()[0].centre, Vector3(0, 11, 0));
    EXPECT_FALSE(GizmoRecorder::spheres()[0].wire);
    EXPECT_TRUE(GizmoRecorder::spheres()[1].wire);
    ASSERT_EQ(GizmoRecorder::boxes().size(), 1u);
    EXPECT_TRUE(GizmoRecorder::boxes()[0].wire);
    EXPECT_EQ(GizmoRecorder::icons()[0].position, Vector3(0, 10, 1));
    ASSERT_EQ(GizmoRecorder::meshes().size(), 1u);
    EXPECT_EQ(GizmoRecorder::meshes()[0].vertexCount, 3);
    // The mesh entry keeps a combined matrix, the current one with the mesh's own placement: its
    // origin moves 5 along x and 10 up.
    EXPECT_EQ(GizmoRecorder::meshes()[0].matrix.MultiplyPoint3x4({0, 0, 0}), Vector3(5, 10, 0));

    // Leaving the scope kept the recorded primitives; Clear is what empties the lists.
    GizmoRecorder::Clear();
    EXPECT_TRUE(GizmoRecorder::lines().empty());
    EXPECT_TRUE(GizmoRecorder::meshes().empty());
}

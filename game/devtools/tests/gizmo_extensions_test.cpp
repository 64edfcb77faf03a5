#include "game/devtools/gizmo_extensions.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "game/devtools/gizmo_recorder.h"
#include "game/foundation/util/color_util.h"
#include "testkit/test_world.h"

namespace {

using engine::Vector3;

void ExpectNear(const Vector3& actual, const Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

engine::Mesh* Triangle(float x) {
    engine::Mesh* mesh = engine::Mesh::Create("Triangle");
    mesh->SetVertices({{x, 0, 0}, {x + 1, 0, 0}, {x, 1, 0}});
    const int triangles[] = {0, 1, 2};
    mesh->SetTriangles(triangles);
    return mesh;
}

}  // namespace

TEST(GizmoExtensions, DrawPlaneOutlinesTheRectangleInTheCurrentColourAndMatrix) {
    testkit::TestWorld world;
    GizmoRecorder::Clear();
    GizmoRecorder::SetColor({1, 0, 0, 1});
    GizmoRecorder::SetMatrix(engine::Matrix4x4::Translate({0, 0, 10}));
    GizmoExtensions::DrawPlane({1, 1, 0}, {0, 0, 1}, {1, 0, 0}, 2.0f, 4.0f);
    const auto& lines = GizmoRecorder::lines();
    ASSERT_EQ(lines.size(), 4u);
    // second axis = cross(first, normal) = (0, -1, 0)
    ExpectNear(lines[0].from, {2, -1, 10});
    ExpectNear(lines[1].from, {2, 3, 10});
    ExpectNear(lines[2].from, {0, 3, 10});
    ExpectNear(lines[3].from, {0, -1, 10});
    for (std::size_t i = 0; i < 4; ++i) ExpectNear(lines[i].to, lines[(i + 1) % 4].from);
    EXPECT_EQ(lines[0].colour, engine::Color(1, 0, 0, 1));

    GizmoRecorder::Clear();
    GizmoExtensions::DrawPlane({0, 0, 0}, {1, 0, 0}, {2, 0, 0}, 1.0f, 1.0f);  // first along the normal
    ExpectNear(GizmoRecorder::lines()[0].from, {1, 0, 0});                    // no second extent
    ExpectNear(GizmoRecorder::lines()[1].from, {1, 0, 0});
}

TEST(GizmoExtensions, CircleSegmentsAreAboutTenDegreesInTheLocalXZPlane) {
    testkit::TestWorld world;
    const struct {
        float start, end;
        std::size_t segments;
    } cases[] = {{0, 360, 36}, {0, 95, 10}, {30, 30, 1}, {90, 0, 9}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.end);
        GizmoRecorder::Clear();
        GizmoExtensions::DrawExpandingCircleSegmentXZ({0, 5, 0}, engine::Quaternion::identity, c.start, c.end,
                                                      2.0f);
        const auto& lines = GizmoRecorder::lines();
        ASSERT_EQ(lines.size(), c.segments);
        for (const GizmoLine& line : lines) {
            EXPECT_NEAR(line.from.y, 5.0f, 1e-6f);
            EXPECT_NEAR((line.to - Vector3(0, 5, 0)).magnitude(), 2.0f, 1e-5f);
        }
    }
    GizmoRecorder::Clear();
    GizmoExtensions::DrawExpandingCircleSegmentXZ({0, 0, 0}, engine::Quaternion::identity, 0, 90, 1.0f);
    ExpectNear(GizmoRecorder::lines().front().from, {0, 0, 1});  // 0 degrees on local forward
    ExpectNear(GizmoRecorder::lines().back().to, {1, 0, 0});     // turning toward local right
}

TEST(GizmoExtensions, MeshOfAnObjectCombinesItsMeshesInWorldTerms) {
    testkit::TestWorld world;
    engine::GameObject* root = world.Create("Root");
    root->transform()->SetPosition({0, 0, 3});
    root->AddComponent<engine::MeshFilter>()->SetSharedMesh(Triangle(0));
    engine::GameObject* child = world.Create("Child", root);
    child->transform()->SetLocalPosition({0, 2, 0});
    child->AddComponent<engine::MeshFilter>()->SetSharedMesh(Triangle(5));

    engine::Mesh* combined = GizmoExtensions::GetMeshOfGameObject(root);
    ASSERT_NE(combined, nullptr);
    ASSERT_EQ(combined->vertexCount(), 6);
    ExpectNear(combined->vertices()[0], {0, 0, 3});
    ExpectNear(combined->vertices()[3], {5, 2, 3});
    engine::Object::DestroyImmediate(combined);

    EXPECT_EQ(GizmoExtensions::GetMeshOfGameObject(world.Create("Empty")), nullptr);
    EXPECT_EQ(GizmoExtensions::GetMeshOfGameObject(nullptr), nullptr);
}

TEST(GizmoExtensions, ArrowsMarkersCubesAndAlpha) {
    testkit::TestWorld world;
    GizmoRecorder::Clear();
    GizmoExtensions::DrawArrow({0, 0, 0}, {2, 0, 0}, 0.5f, 0.4f, {0, 1, 0});
    const auto& lines = GizmoRecorder::lines();
    ASSERT_EQ(lines.size(), 3u);
    ExpectNear(lines[0].to, {2, 0, 0});
    // side = unit cross(up, +x) = (0, 0, -1)
    ExpectNear(lines[1].to, {1.5f, 0, -0.2f});
    ExpectNear(lines[2].to, {1.5f, 0, 0.2f});
    GizmoRecorder::Clear();
    GizmoExtensions::DrawArrow({1, 1, 1}, {1, 1, 1}, 0.5f, 0.4f, {0, 1, 0});  // no direction: caps collapse
    ExpectNear(GizmoRecorder::lines()[1].to, {1, 1, 1});

    GizmoRecorder::Clear();
    GizmoRecorder::SetColor({1, 1, 1, 1});
    const engine::Matrix4x4 at = engine::Matrix4x4::Translate({0, 3, 0});
    GizmoExtensions::DrawNavAudioGizmos(at, NavFace::NavAudioType::Leaves);
    ASSERT_EQ(GizmoRecorder::boxes().size(), 1u);
    const GizmoBox& marker = GizmoRecorder::boxes()[0];
    EXPECT_FALSE(marker.wire);
    ExpectNear(marker.matrix.MultiplyPoint3x4(marker.centre), {0, 3.125f, 0});
    ExpectNear(marker.size, {1, 0.25f, 1});
    engine::Color expected = ColorUtil::GetColor(2);
    expected.a = 0.75f;
    EXPECT_EQ(marker.colour, expected);
    EXPECT_EQ(GizmoRecorder::color(), engine::Color(1, 1, 1, 1)) << "the drawing colour is restored";
    EXPECT_EQ(GizmoRecorder::matrix(), engine::Matrix4x4::identity);

    GizmoRecorder::Clear();
    GizmoExtensions::DrawRotatedCube({1, 0, 0}, engine::Quaternion::identity, {2, 2, 2});
    ASSERT_EQ(GizmoRecorder::boxes().size(), 1u);
    EXPECT_TRUE(GizmoRecorder::boxes()[0].wire);
    ExpectNear(GizmoRecorder::boxes()[0].matrix.MultiplyPoint3x4({0.5f, 0, 0}), {2, 0, 0});
    EXPECT_EQ(GizmoRecorder::matrix(), engine::Matrix4x4::identity);

    GizmoRecorder::SetColor({0.2f, 0.4f, 0.6f, 1});
    GizmoExtensions::SetGizmoAlpha(0.3f);
    EXPECT_EQ(GizmoRecorder::color(), engine::Color(0.2f, 0.4f, 0.6f, 0.3f));
}

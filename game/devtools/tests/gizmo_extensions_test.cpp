// The gizmo shapes as the gizmo pass records them: corner orders, segment counts, colours restored or
// left, and the combined mesh of an object.

#include "game/devtools/gizmo_extensions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/gizmo_recorder.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "game/devtools/editor_style.h"
#include "game/foundation/util/color_util.h"
#include "testkit/test_world.h"

namespace {

using engine::GizmoRecorder;
using engine::Vector3;

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

/// A mesh of `count` vertices in a row along x.
engine::Mesh* Row(int count) {
    engine::Mesh* mesh = engine::Mesh::Create("Row");
    std::vector<Vector3> vertices;
    for (int i = 0; i < count; ++i) vertices.push_back({static_cast<float>(i), 0, 0});
    mesh->SetVertices(vertices);
    return mesh;
}

engine::Mesh* Triangle(float x) {
    engine::Mesh* mesh = engine::Mesh::Create("Triangle");
    mesh->SetVertices({{x, 0, 0}, {x + 1, 0, 0}, {x, 1, 0}});
    const int triangles[] = {0, 1, 2};
    mesh->SetTriangles(triangles);
    return mesh;
}

class GizmoExtensionsTest : public ::testing::Test {
  protected:
    void SetUp() override { GizmoRecorder::Clear(); }
    testkit::TestWorld world;
};

}  // namespace

TEST_F(GizmoExtensionsTest, DrawPlaneGoesRoundTheCornersInOrderUnderTheCurrentColourAndMatrix) {
    GizmoRecorder::SetColor({1, 0, 0, 1});
    GizmoRecorder::SetMatrix(engine::Matrix4x4::Translate({0, 0, 10}));
    // second = unit cross(+x, +z) = (0, -1, 0); A = (2, 0, 0), B = (0, -4, 0)
    GizmoExtensions::DrawPlane({1, 1, 0}, {0, 0, 1}, {1, 0, 0}, 2.0f, 4.0f);
    const auto& lines = GizmoRecorder::lines();
    ASSERT_EQ(lines.size(), 4u);
    const Vector3 c0{2, 3, 10}, c1{0, 3, 10}, c2{0, -1, 10}, c3{2, -1, 10};
    const Vector3 corners[] = {c0, c1, c2, c3};
    for (std::size_t i = 0; i < 4; ++i) {
        ExpectNear(lines[i].from, corners[i]);
        ExpectNear(lines[i].to, corners[(i + 1) % 4]);
        EXPECT_EQ(lines[i].colour, engine::Color(1, 0, 0, 1));
    }

    // A first axis of length 2 is not normalised; a long second axis is.
    GizmoRecorder::Clear();
    GizmoExtensions::DrawPlane({0, 0, 0}, {0, 0, 5}, {2, 0, 0}, 1.0f, 1.0f);
    ExpectNear(GizmoRecorder::lines()[0].from, {1, 0.5f, 0});

    // A second axis of cross length 1e-5 or less is none.
    GizmoRecorder::Clear();
    GizmoExtensions::DrawPlane({0, 0, 0}, {1, 0, 0}, {2, 0, 0}, 1.0f, 1.0f);  // first along the normal
    ExpectNear(GizmoRecorder::lines()[0].from, {1, 0, 0});
    ExpectNear(GizmoRecorder::lines()[0].to, {-1, 0, 0});
    GizmoRecorder::Clear();
    GizmoExtensions::DrawPlane({0, 0, 0}, {0, 0, 1e-5f}, {1, 0, 0}, 1.0f, 1.0f);
    ExpectNear(GizmoRecorder::lines()[0].from, {0.5f, 0, 0});
}

TEST_F(GizmoExtensionsTest, ExpandingCircleSegmentsRoundHalvesToEvenAndRunUpFromTheStart) {
    const struct {
        float start, end;
        std::size_t segments;
        float firstDegrees, lastDegrees;
    } cases[] = {
        {90, 0, 9, 90, 180},  // downwards spans still run up from the start
        {0, 5, 0, 0, 0},      // 0.5 rounds to 0
        {0, 4, 0, 0, 0},     {10, 10, 0, 0, 0}, {0, 25, 2, 0, 25}, {0, 35, 4, 0, 35}, {0, 360, 36, 0, 360},
    };
    const engine::Matrix4x4 caller = engine::Matrix4x4::Translate({100, 0, 0});
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << " -> " << c.end);
        GizmoRecorder::Clear();
        GizmoRecorder::SetMatrix(caller);
        GizmoExtensions::DrawExpandingCircleSegmentXZ({0, 5, 0}, engine::Quaternion::identity, c.start, c.end,
                                                      2.0f);
        EXPECT_EQ(GizmoRecorder::matrix(), caller) << "restored";
        const auto& lines = GizmoRecorder::lines();
        ASSERT_EQ(lines.size(), c.segments);
        if (lines.empty()) continue;
        // The caller's matrix is replaced, not combined: the arc sits on the given position.
        auto onArc = [](float degrees) {
            const float a = degrees * engine::Mathf::Deg2Rad;
            return Vector3(std::sin(a) * 2.0f, 5.0f, std::cos(a) * 2.0f);
        };
        ExpectNear(lines.front().from, onArc(c.firstDegrees), 1e-4f);
        ExpectNear(lines.back().to, onArc(c.lastDegrees), 1e-4f);
        for (std::size_t i = 1; i < lines.size(); ++i) ExpectNear(lines[i].from, lines[i - 1].to);
    }

    // Rotation turns the local plane; 0 degrees lies on local forward.
    GizmoRecorder::Clear();
    GizmoExtensions::DrawExpandingCircleSegmentXZ({0, 0, 0}, engine::Quaternion::AngleAxis(90, {0, 1, 0}), 0,
                                                  90, 1.0f);
    ExpectNear(GizmoRecorder::lines().front().from, {1, 0, 0});
    ExpectNear(GizmoRecorder::lines().back().to, {0, 0, -1});
}

TEST_F(GizmoExtensionsTest, SpiralDrawsItsAxisAndGradesFromPreviewBlueToYellow) {
    // Nothing to spiral: only the axis line, and the colour is left alone.
    for (const auto& [from, to] : {std::pair{30.0f, 30.0f}, {30.0f, -20.0f}, {0.0f, 10.0f}}) {
        SCOPED_TRACE(from);
        GizmoRecorder::Clear();
        GizmoRecorder::SetColor({0.1f, 0.2f, 0.3f, 1});
        GizmoExtensions::DrawSpiral({1, 2, 3}, {0, 0, 1}, from, to);
        ASSERT_EQ(GizmoRecorder::lines().size(), 1u);
        ExpectNear(GizmoRecorder::lines()[0].from, {1, 2, 3});
        ExpectNear(GizmoRecorder::lines()[0].to, {1, 2, 4});
        EXPECT_EQ(GizmoRecorder::color(), engine::Color(0.1f, 0.2f, 0.3f, 1));
    }

    // From 0 to -40 (|to| counts): points at 0, 10, 20, 30 degrees; three segments.
    GizmoRecorder::Clear();
    GizmoExtensions::DrawSpiral({0, 0, 0}, {0, 0, 1}, 0.0f, -40.0f);
    const auto& lines = GizmoRecorder::lines();
    ASSERT_EQ(lines.size(), 4u);
    ExpectNear(lines[1].from, {0, 0, 1});  // radius 0 at angle 0
    const float r = 0.03f * std::sqrt(30.0f);
    ExpectNear(lines[3].to,
               engine::Quaternion::AngleAxis(30, {0, 0, 1}) * Vector3(-r, -r, 0) + Vector3(0, 0, 1));
    const engine::Color blue = EditorStyle::Colour::PreviewBlue;
    const engine::Color yellow(1, 0.92156863f, 0.015686275f, 1);
    for (int i = 1; i <= 3; ++i) {
        const engine::Color expected = blue + (yellow - blue) * (static_cast<float>(i) / 4.0f);
        EXPECT_EQ(lines[static_cast<std::size_t>(i)].colour, expected) << i;
    }
    EXPECT_EQ(GizmoRecorder::color(), lines[3].colour) << "left at the last segment's colour";
}

TEST_F(GizmoExtensionsTest, ArrowsHandlesCubesAndAlpha) {
    GizmoExtensions::DrawArrow({0, 0, 0}, {2, 0, 0}, 0.5f, 0.4f, {0, 1, 0});
    ASSERT_EQ(GizmoRecorder::lines().size(), 3u);
    ExpectNear(GizmoRecorder::lines()[0].to, {2, 0, 0});
    // side = unit cross(up, +x) = (0, 0, -1)
    ExpectNear(GizmoRecorder::lines()[1].to, {1.5f, 0, -0.2f});
    ExpectNear(GizmoRecorder::lines()[2].to, {1.5f, 0, 0.2f});
    GizmoRecorder::Clear();
    GizmoExtensions::DrawArrow({1, 1, 1}, {1, 1, 1}, 0.5f, 0.4f, {0, 1, 0});  // no direction: caps collapse
    ExpectNear(GizmoRecorder::lines()[1].to, {1, 1, 1});

    // The flat arrow: three outlined bands, the shaft centred on the middle, the strokes on the cap.
    GizmoRecorder::Clear();
    GizmoExtensions::DrawArrow2D({0, 0, 0}, {2, 0, 0}, 0.5f, 0.4f, 0.1f, {0, 1, 0});
    const auto& bands = GizmoRecorder::lines();
    ASSERT_EQ(bands.size(), 12u);
    // Shaft: A = (2, 0, 0), B = cross(+x, up) x 0.1 = (0, 0, 0.1), centred on (1, 0, 0).
    ExpectNear(bands[0].from, {2, 0, -0.05f});
    ExpectNear(bands[1].from, {0, 0, -0.05f});
    // First stroke: from end to p = (1.5, 0, -0.2); its band's corners straddle that segment.
    ExpectNear((bands[4].from + bands[6].from) / 2.0f, Vector3(1.75f, 0, -0.1f));
    ExpectNear((bands[8].from + bands[10].from) / 2.0f, Vector3(1.75f, 0, 0.1f));

    // The handle plane: the square, an orange and a green handle with their knobs, the colour back as
    // 8-bit channels.
    GizmoRecorder::Clear();
    GizmoRecorder::SetColor({0.5f, 0.5f, 0.5f, 1});
    GizmoExtensions::DrawHandlePlane({0, 0, 0}, {0, 1, 0}, {1, 0, 0}, 2.0f);
    const auto& handle = GizmoRecorder::lines();
    ASSERT_EQ(handle.size(), 6u);
    EXPECT_EQ(handle[0].colour, engine::Color(0.5f, 0.5f, 0.5f, 1));
    ExpectNear(handle[4].from, {-1, 0, 0});
    ExpectNear(handle[4].to, {1, 0, 0});
    EXPECT_EQ(handle[4].colour, EditorStyle::Colour::OrangeLink);
    ExpectNear(handle[5].to, {0, 0, 1});  // cross(+x, up) = +z
    EXPECT_EQ(handle[5].colour, EditorStyle::Colour::GreenLink);
    ASSERT_EQ(GizmoRecorder::spheres().size(), 2u);
    EXPECT_EQ(GizmoRecorder::spheres()[0].radius, 0.5f);
    EXPECT_FALSE(GizmoRecorder::spheres()[0].wire);
    ExpectNear(GizmoRecorder::spheres()[1].centre, {0, 0, 1});
    const float q = 128.0f / 255.0f;
    EXPECT_EQ(GizmoRecorder::color(), engine::Color(q, q, q, 1));

    // The footstep marker: palette colour, alpha 0.75, the matrix replaced, both restored.
    GizmoRecorder::Clear();
    GizmoRecorder::SetMatrix(engine::Matrix4x4::Translate({50, 0, 0}));
    GizmoExtensions::DrawNavAudioGizmos(engine::Matrix4x4::Translate({0, 3, 0}),
                                        NavFace::NavAudioType::Leaves);
    ASSERT_EQ(GizmoRecorder::boxes().size(), 1u);
    const engine::GizmoBox& marker = GizmoRecorder::boxes()[0];
    EXPECT_FALSE(marker.wire);
    ExpectNear(marker.matrix.MultiplyPoint3x4(marker.centre), {0, 3.125f, 0});
    ExpectNear(marker.size, {1, 0.25f, 1});
    engine::Color expected = ColorUtil::GetColor(2);
    expected.a = 0.75f;
    EXPECT_EQ(marker.colour, expected);
    EXPECT_EQ(GizmoRecorder::color(), engine::Color(1, 1, 1, 1));
    EXPECT_EQ(GizmoRecorder::matrix(), engine::Matrix4x4::Translate({50, 0, 0}));

    // The rotated cube combines with the caller's matrix and restores it.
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

TEST_F(GizmoExtensionsTest, MeshOfAnObjectCombinesItsActiveMeshesInWorldTerms) {
    engine::GameObject* root = world.Create("Root");
    root->transform()->SetPosition({0, 0, 3});
    root->AddComponent<engine::MeshFilter>()->SetSharedMesh(Triangle(0));
    engine::GameObject* child = world.Create("Child", root);
    child->transform()->SetLocalPosition({0, 2, 0});
    child->AddComponent<engine::MeshFilter>()->SetSharedMesh(Triangle(5));
    engine::GameObject* hidden = world.Create("Hidden", root);
    hidden->AddComponent<engine::MeshFilter>()->SetSharedMesh(Triangle(9));
    hidden->SetActive(false);

    engine::Mesh* combined = GizmoExtensions::GetMeshOfGameObject(root);
    ASSERT_NE(combined, nullptr);
    ASSERT_EQ(combined->vertexCount(), 6) << "the inactive child is left out";
    EXPECT_EQ(combined->subMeshCount(), 1);
    ExpectNear(combined->vertices()[0], {0, 0, 3});
    ExpectNear(combined->vertices()[3], {5, 2, 3});
    engine::Object::DestroyImmediate(combined);

    // Drawn so that the object's position lands on the given one.
    GizmoExtensions::DrawMeshOfGameObject(root, {10, 0, 0});
    ASSERT_EQ(GizmoRecorder::meshes().size(), 1u);
    EXPECT_EQ(GizmoRecorder::meshes()[0].vertexCount, 6);
    ExpectNear(GizmoRecorder::meshes()[0].matrix.MultiplyPoint3x4({0, 0, 3}), {10, 0, 0});

    // No filter: nothing. A filter without a mesh: a new, empty mesh, and nothing drawn.
    EXPECT_EQ(GizmoExtensions::GetMeshOfGameObject(world.Create("Bare")), nullptr);
    EXPECT_EQ(GizmoExtensions::GetMeshOfGameObject(nullptr), nullptr);
    engine::GameObject* empty = world.Create("EmptyFilter");
    empty->AddComponent<engine::MeshFilter>();
    engine::Mesh* none = GizmoExtensions::GetMeshOfGameObject(empty);
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->vertexCount(), 0);
    engine::Object::DestroyImmediate(none);
    GizmoRecorder::Clear();
    GizmoExtensions::DrawMeshOfGameObject(empty, {0, 0, 0});
    EXPECT_TRUE(GizmoRecorder::meshes().empty());
}

TEST_F(GizmoExtensionsTest, SkinnedMeshIsTheActiveOneWithStrictlyMostVerticesDrawnTurnedAboutTheLeftAxis) {
    engine::GameObject* root = world.Create("Character");
    engine::Mesh* body = Row(5);
    root->AddComponent<engine::SkinnedMeshRenderer>()->sharedMesh = engine::Ref<engine::Mesh>(body);
    engine::GameObject* hat = world.Create("Hat", root);
    hat->AddComponent<engine::SkinnedMeshRenderer>()->sharedMesh = engine::Ref<engine::Mesh>(Row(5));
    engine::GameObject* cloak = world.Create("Cloak", root);
    cloak->AddComponent<engine::SkinnedMeshRenderer>();  // no mesh: passed over
    engine::GameObject* hidden = world.Create("Hidden", root);
    hidden->AddComponent<engine::SkinnedMeshRenderer>()->sharedMesh = engine::Ref<engine::Mesh>(Row(9));
    hidden->SetActive(false);

    // The hat ties the body, and only a strictly larger mesh replaces the best so far; the inactive
    // child's larger mesh is left out. The mesh is shared, not a copy.
    EXPECT_EQ(GizmoExtensions::GetMeshOfSkinnedGameObject(root), body);
    EXPECT_EQ(GizmoExtensions::GetMeshOfSkinnedGameObject(world.Create("Bare")), nullptr);
    EXPECT_EQ(GizmoExtensions::GetMeshOfSkinnedGameObject(nullptr), nullptr);

    // Turned first about the left axis (up goes to back), then by the rotation (a quarter turn about
    // up: back goes to left), and placed at the position.
    GizmoExtensions::DrawSkinnedMesh(root, {1, 2, 3}, engine::Quaternion::AngleAxis(90.0f, Vector3::up));
    ASSERT_EQ(GizmoRecorder::meshes().size(), 1u);
    EXPECT_EQ(GizmoRecorder::meshes()[0].vertexCount, 5);
    ExpectNear(GizmoRecorder::meshes()[0].matrix.MultiplyPoint3x4({0, 1, 0}), {0, 2, 3});

    // An empty skinned mesh draws nothing.
    GizmoRecorder::Clear();
    engine::GameObject* empty = world.Create("Empty");
    empty->AddComponent<engine::SkinnedMeshRenderer>()->sharedMesh =
        engine::Ref<engine::Mesh>(engine::Mesh::Create("Nothing"));
    GizmoExtensions::DrawSkinnedMesh(empty, {0, 0, 0}, engine::Quaternion::identity);
    EXPECT_TRUE(GizmoRecorder::meshes().empty());
}

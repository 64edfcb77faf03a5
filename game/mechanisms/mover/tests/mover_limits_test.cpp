/*
 * Checks the axes and ranges that MoverLimits computes, and the gizmos it draws for sliding and
 * turning movers. The drawing tests clear the shared GizmoRecorder, call DrawLimits and then read
 * back the recorded lines and meshes. Since the recorder is global and keeps what was drawn, it
 * has to be cleared before each drawing that is measured. Line order matters too: the slide line
 * or turn axis comes first, followed by the notch squares or the circle.
 */
#include "game/mechanisms/mover/mover_limits.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/gizmo_recorder.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "game/devtools/editor_style.h"
#include "testkit/game/mover_scene.h"

namespace {

using engine::Vector3;

/// Lines of one colour, as drawn.
std::vector<engine::GizmoLine> LinesIn(const engine::Color& colour) {
    std::vector<engine::GizmoLine> out;
    for (const engine::GizmoLine& line : engine::GizmoRecorder::lines())
        if (line.colour == colour) out.push_back(line);
    return out;
}

/// The centres of the notch squares: every four lines after the slide line outline one square.
std::vector<float> NotchCentresAlongX() {
    std::vector<float> centres;
    const auto& lines = engine::GizmoRecorder::lines();
    // Index 0 is the slide line, so the squares start at 1. The starts of a square's first and
    // third lines are opposite corners, and their midpoint is the centre. An incomplete group at
    // the end is ignored.
    for (std::size_t first = 1; first + 3 < lines.size(); first += 4) {
        const Vector3 centre = (lines[first].from + lines[first + 2].from) / 2.0f;
        centres.push_back(centre.x);
    }
    return centres;
}

// A unit square of two triangles sharing four vertices, which is the vertex count the mesh preview
// is checked for.
engine::Mesh* Quad() {
    engine::Mesh* mesh = engine::Mesh::Create("Quad");
    mesh->SetVertices({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
    const int triangles[] = {0, 1, 2, 0, 2, 3};
    mesh->SetTriangles(triangles);
    return mesh;
}

}  // namespace

TEST(MoverLimits, DragPlaneNormalOnlyForTheUnitAxes) {
    const struct {
        Vector3 axis;
        Vector3 normal;
    } cases[] = {
        {{1, 0, 0}, {0, 0, 1}},  {{0, 1, 0}, {0, 0, 1}},
        {{0, 0, 1}, {0, 1, 0}},  {{0.6f, 0.8f, 0}, {0, 0, 0}},
        {{-1, 0, 0}, {0, 0, 0}}, {{1.000001f, 0, 0}, {0, 0, 1}},  // within the axis tolerance
    };
    // The components are compared exactly, so an axis that is not accepted has to give a true zero
    // vector. That covers the diagonal and also the negative X axis, although it has unit length.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.axis.x << "," << c.axis.y << "," << c.axis.z);
        MoverLimits limits;
        limits.translateAxis = c.axis;
        const Vector3 normal = limits.GetTranslationPlaneNormalLS();
        EXPECT_EQ(normal.x, c.normal.x);
        EXPECT_EQ(normal.y, c.normal.y);
        EXPECT_EQ(normal.z, c.normal.z);
    }
}

TEST(MoverLimits, PlaneFirstAxisIsForwardAcrossTheTurnAxis) {
    const struct {
        Vector3 rotationAxis;
        Vector3 firstAxis;
    } cases[] = {
        {{1, 0, 0}, {0, 0, 1}},
        {{0, 1, 0}, {0, 0, 1}},
        {{0, 0, 1}, {1, 0, 0}},  // forward lies along the axis: right is used
        {{0, 1, 1}, {0, -0.70710677f, 0.70710677f}},
        {{0, 0, 0}, {0, 0, 1}},  // no axis: nothing to project across
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.rotationAxis.x << "," << c.rotationAxis.y << "," << c.rotationAxis.z);
        MoverLimits limits;
        limits.rotationAxis = c.rotationAxis;
        // For the axis (0, 1, 1), forward (0, 0, 1) loses its part along the axis, (0, 0.5, 0.5).
        // That leaves (0, -0.5, 0.5), which normalises to (0, -0.707, 0.707).
        ExpectVectorNear(limits.GetPlaneFirstAxisLS(), c.firstAxis);
    }
}

TEST(MoverLimits, DefaultsAndRanges) {
    MoverLimits limits;
    // The default displacement limits are -5 and 5, so the range is their difference, 10.
    EXPECT_EQ(limits.GetDisplacementRange(), 10.0f);
    EXPECT_EQ(limits.GetAngleRange(), 90.0f);
    EXPECT_TRUE(limits.Cantranslate());
    EXPECT_FALSE(limits.CanRotate());
    EXPECT_TRUE(limits.lockIfGearIsLocked);
    EXPECT_FALSE(limits.lockIfCharacterPresent);
}

TEST(MoverLimits, DrawsANotchSquareAtEveryStepWithinTheSlack) {
    const struct {
        const char* name;
        float min, max, separation;
        // Zero appears twice because each direction starts its own run there. With a spacing of 1,
        // a notch 0.05 past the end is still drawn (2 against a limit of 1.95) and one 0.15 past
        // is not (2 against 1.85).
        std::vector<float> notches;  // upward from 0, then downward from 0
    } cases[] = {
        {"defaults", -5.0f, 5.0f, 1.0f, {0, 1, 2, 3, 4, 5, 0, -1, -2, -3, -4, -5}},
        {"a notch just past the end is still drawn", -0.95f, 1.95f, 1.0f, {0, 1, 2, 0, -1}},
        {"one further is not", -0.85f, 1.85f, 1.0f, {0, 1, 0}},
        {"a spacing of 0 draws no notch", -5.0f, 5.0f, 0.0f, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MoverScene scene;
        engine::GameObject* object = scene.world.Create("Slider");
        // An object away from the origin shows that the line and the notches are placed relative
        // to it: the defaults run from 5 to 15.
        object->transform()->SetPosition({10.0f, 0.0f, 0.0f});
        MoverLimits limits;
        limits.minDisplacement = c.min;
        limits.maxDisplacement = c.max;
        limits.notchSeparation = c.separation;
        engine::GizmoRecorder::Clear();
        limits.DrawLimits(object->transform(), 0.0f, 0.0f, true);

        const auto& lines = engine::GizmoRecorder::lines();
        // One slide line plus four lines for each notch square. The default case has 12 notches
        // and so 49 lines; a spacing of 0 leaves only the slide line.
        ASSERT_EQ(lines.size(), 1 + 4 * c.notches.size());
        ExpectVectorNear(lines[0].from, {10.0f + c.min, 0, 0});
        ExpectVectorNear(lines[0].to, {10.0f + c.max, 0, 0});
        std::vector<float> expected;
        for (float notch : c.notches) expected.push_back(10.0f + notch);
        EXPECT_EQ(NotchCentresAlongX(), expected);
        EXPECT_EQ(LinesIn(EditorStyle::Colour::BlueLink).size(), lines.size());
        EXPECT_TRUE(engine::GizmoRecorder::meshes().empty());  // the object has no mesh to preview
    }
}

TEST(MoverLimits, DragLimitsFollowTheCurrentDisplacementAndShowTheMeshAtBothEnds) {
    MoverScene scene;
    engine::GameObject* object = scene.world.Create("Slider");
    object->AddComponent<engine::MeshFilter>()->SetSharedMesh(Quad());
    object->transform()->SetPosition({2.0f, 0.0f, 0.0f});  // displaced by 2 from its initial pose at 0
    MoverLimits limits;

    engine::GizmoRecorder::Clear();
    limits.DrawLimits(object->transform(), 2.0f, 0.0f, true);
    // The object stands at 2 with a displacement of 2, so its zero point is 0 and the line runs
    // from -5 to 5. Were the displacement not subtracted, it would run from -3 to 7.
    ExpectVectorNear(engine::GizmoRecorder::lines()[0].from, {-5.0f, 0, 0});
    ExpectVectorNear(engine::GizmoRecorder::lines()[0].to, {5.0f, 0, 0});
    ASSERT_EQ(engine::GizmoRecorder::meshes().size(), 2u);
    EXPECT_EQ(engine::GizmoRecorder::meshes()[0].vertexCount, 4);
    EXPECT_EQ(engine::GizmoRecorder::meshes()[0].colour, EditorStyle::Colour::BlueMeshColor);
    ExpectVectorNear(engine::GizmoRecorder::meshes()[0].matrix.GetPosition(), {-7.0f, 0, 0});
    ExpectVectorNear(engine::GizmoRecorder::meshes()[1].matrix.GetPosition(), {3.0f, 0, 0});

    // The meshes need both the drawMeshes argument and the showMeshPreview field; switching off
    // either one is enough to drop them.
    const struct { bool drawMeshes, showMeshPreview; } withoutMeshes[] = {{false, true}, {true, false}};
    for (const auto& c : withoutMeshes) {
        engine::GizmoRecorder::Clear();
        limits.showMeshPreview = c.showMeshPreview;
        limits.DrawLimits(object->transform(), 2.0f, 0.0f, c.drawMeshes);
        EXPECT_TRUE(engine::GizmoRecorder::meshes().empty());
    }
}

TEST(MoverLimits, RotateLimitsDrawTheAxisTheCircleAndOneMeshPerNotch) {
    MoverScene scene;
    engine::GameObject* object = scene.world.Create("Wheel");
    object->AddComponent<engine::MeshFilter>()->SetSharedMesh(Quad());
    object->transform()->SetPosition({0.0f, 1.0f, 0.0f});
    MoverLimits limits;
    limits.motionType = MoverLimits::MotionType::Rotate;
    // The axis is deliberately not of unit length, so the drawn line shows whether it is
    // normalised: it ends 1 above the object, not 2.
    limits.rotationAxis = {0.0f, 2.0f, 0.0f};

    engine::GizmoRecorder::Clear();
    limits.DrawLimits(object->transform(), 0.0f, 0.0f, true);
    const auto& lines = engine::GizmoRecorder::lines();
    // One line for the axis and 36 for the circle, which makes each segment 10 degrees.
    ASSERT_EQ(lines.size(), 1u + 36u);
    ExpectVectorNear(lines[0].from, {0, 1, 0});
    ExpectVectorNear(lines[0].to, {0, 2, 0});       // the axis, normalised
    ExpectVectorNear(lines[1].from, {0, 1, 0.8f});  // the circle starts on the first plane axis
    // Starts at 1 to skip the axis line. Each segment must end 0.8 from the object's position, the
    // circle's radius.
    for (std::size_t i = 1; i < lines.size(); ++i)
        EXPECT_NEAR((lines[i].to - Vector3(0, 1, 0)).magnitude(), 0.8f, 1e-5f);
    EXPECT_EQ(LinesIn(EditorStyle::Colour::DarkBlueLink).size(), lines.size());
    EXPECT_EQ(engine::GizmoRecorder::meshes().size(), 5u);  // 0, 90, 180, 270 and 360 without limits

    engine::GizmoRecorder::Clear();
    limits.limitRotation = true;
    limits.minAngle = -90.0f;
    limits.maxAngle = 90.0f;
    limits.DrawLimits(object->transform(), 0.0f, 90.0f, true);
    // With the limits on, the 90 degree steps between -90 and 90 give -90, 0 and 90.
    ASSERT_EQ(engine::GizmoRecorder::meshes().size(), 3u);
    // The notch at -90 is drawn 180 degrees from where the object stands at 90.
    const Vector3 turned = engine::GizmoRecorder::meshes()[0].matrix.MultiplyPoint3x4({1.0f, 1.0f, 0.0f});
    // Turning by -90 - 90 = -180 degrees about the vertical axis through the object takes the
    // point from x = 1 to x = -1 and keeps its height.
    ExpectVectorNear(turned, {-1.0f, 1.0f, 0.0f});
    // Drawing has to put the gizmo matrix back to identity, or whatever is drawn next would be
    // displaced.
    EXPECT_TRUE(engine::GizmoRecorder::matrix().isIdentity());

    engine::GizmoRecorder::Clear();
    // A snap step of 0 defines no notches, so no preview mesh is drawn.
    limits.snapStep = 0.0f;
    limits.DrawLimits(object->transform(), 0.0f, 0.0f, true);
    EXPECT_TRUE(engine::GizmoRecorder::meshes().empty());
}

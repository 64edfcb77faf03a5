// The gizmo utilities as the gizmo pass records them: arc steps, circles, angles, arrows, rectangles,
// cubes and the locator, the service forwarding, and the two marker components.

#include "tavik-common/core/Gizmos/gizmo_utils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/startup_hooks.h"
#include "engine/core/transform.h"
#include "engine/math/quaternion.h"
#include "engine/render/gizmo_recorder.h"
#include "engine/render/texture_2d.h"
#include "tavik-common/core/Gizmos/gizmo_test_object.h"
#include "tavik-common/core/Gizmos/gizmo_utils_service.h"
#include "tavik-common/core/Gizmos/position_marker.h"
#include "tavik-common/core/Gizmos/register_gizmos_types.h"
#include "testkit/log_capture.h"
#include "testkit/test_world.h"

namespace {

using engine::GizmoRecorder;
using engine::Vector3;

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

/// The angle of p about the z axis from +x, in degrees.
float DegreesOf(const Vector3& p) {
    // atan2 gives -180 to 180, so callers have to fold larger expected angles.
    return std::atan2(p.y, p.x) * engine::Mathf::Rad2Deg;
}

// The recorder is static and keeps its figures between tests, so a scene starts by emptying it;
// the world and the log capture last as long as the test.
struct GizmoScene {
    testkit::TestWorld world;
    testkit::LogCapture log;
    GizmoScene() { GizmoRecorder::Clear(); }
};

}  // namespace

// The step is 360 / sides in whole numbers, and a last line closes the gap to the exact angle: 16
// sides give 22 degrees, so 90 is reached by four steps to 88 and a line of 2. When the steps
// already land on the angle, as with 360 sides and 3 degrees, the closing line is still drawn and
// has no length.
TEST(GizmoUtils, CircleArcStepsInWholeDegreesAndEndsExactlyAtTheAngle) {
    GizmoScene s;
    const struct {
        int sides;
        float angle;
        std::vector<float> ends;  // degrees of each line's end
    } cases[] = {
        {16, 90, {22, 44, 66, 88, 90}},
        {7, 360, {51, 102, 153, 204, 255, 306, 357, 360}},
        {360, 3, {1, 2, 3, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sides);
        GizmoRecorder::Clear();
        // The normal has length 2 and the direction length 3, yet the points lie at radius 2: both
        // are used for their direction alone.
        GizmoUtils::DrawCircleArc({0, 0, 0}, {0, 0, 2}, {3, 0, 0}, 2.0f, c.sides, c.angle);
        const auto& lines = GizmoRecorder::lines();
        ASSERT_EQ(lines.size(), c.ends.size());
        ExpectNear(lines[0].from, {2, 0, 0});
        for (std::size_t i = 0; i < lines.size(); ++i) {
            // 204, for example, is compared as -156, since DegreesOf folds at 180.
            const float expected = c.ends[i] > 180 ? c.ends[i] - 360 : c.ends[i];
            EXPECT_NEAR(DegreesOf(lines[i].to), expected, 1e-3f) << i;
            EXPECT_NEAR(lines[i].to.magnitude(), 2.0f, 1e-4f);
        }
    }

    // No whole-degree step (0 sides, more than 360): a warning and no lines, never a division by zero.
    for (int sides : {0, 361, -4}) {
        // 360 / 361 is 0 in whole numbers, and 360 / -4 is -90, which would lead away from the 90
        // asked for.
        GizmoRecorder::Clear();
        GizmoUtils::DrawCircleArc({0, 0, 0}, {0, 0, 1}, {1, 0, 0}, 1.0f, sides, 90.0f);
        EXPECT_TRUE(GizmoRecorder::lines().empty()) << sides;
    }
    EXPECT_EQ(s.log.Count(engine::LogLevel::Warning, "give no whole-degree step"), 3);
}

TEST(GizmoUtils, CirclesNeedThreeSidesAndFindTheirOwnStartDirection) {
    GizmoScene s;
    GizmoUtils::DrawCircle({0, 0, 0}, {0, 0, 1}, {1, 0, 0}, 1.0f, 2);
    EXPECT_TRUE(GizmoRecorder::lines().empty());
    EXPECT_EQ(s.log.Count(engine::LogLevel::Warning, "Attempt to call DrawCircle with less than 2 sides."),
              1);

    GizmoUtils::DrawCircle({0, 0, 0}, {0, 0, 1}, {1, 0, 0}, 1.0f, 3);
    const auto& triangle = GizmoRecorder::lines();
    ASSERT_EQ(triangle.size(), 4u) << "three sides of 120 degrees and a closing line of none";
    ExpectNear(triangle[2].to, {1, 0, 0});
    ExpectNear(triangle[3].from, triangle[3].to);

    // A normal along x: cross(normal, left) is zero, so the start is cross(+x, up) = +z.
    GizmoRecorder::Clear();
    // A normal parallel to the helper axis leaves no perpendicular to start from, hence the second
    // choice; the radius 2 then scales the unit start direction.
    GizmoUtils::DrawCircle({0, 0, 0}, {1, 0, 0}, 2.0f, 4);
    ExpectNear(GizmoRecorder::lines()[0].from, {0, 0, 2});
    // Otherwise from cross(normal, left): for +z, (0, -1, 0).
    GizmoRecorder::Clear();
    GizmoUtils::DrawCircle({0, 0, 0}, {0, 0, 1}, 2.0f, 4);
    ExpectNear(GizmoRecorder::lines()[0].from, {0, -2, 0});
}

TEST(GizmoUtils, AnglesTurnTheirHeadsWithTheSignAndCentreOnTheRadialDirection) {
    GizmoScene s;
    // Returns the last line, which is the head, by value, so it outlives the Clear of the next
    // call.
    auto head = [](float angle) {
        GizmoRecorder::Clear();
        GizmoUtils::DrawAngle({0, 0, 0}, {0, 0, 1}, {1, 0, 0}, 1.0f, angle, 0.5f, 0.2f);
        return GizmoRecorder::lines().back();
    };
    const engine::GizmoLine up = head(90.0f);
    const engine::GizmoLine down = head(-90.0f);
    ExpectNear(up.from, {0, 0.5f, 0});
    ExpectNear(down.from, {0, -0.5f, 0});
    // The head is cross(normal, d) turned 45 degrees about the normal, its sign flipped for a negative
    // angle: at (0, 0.5) cross(z, +y) = -x; at (0, -0.5) cross(z, -y) = +x, flipped to -x.
    const engine::Quaternion turn = engine::Quaternion::AngleAxis(45, {0, 0, 1});
    // (-0.2, 0, 0) turned by 45 degrees is (-0.1414, -0.1414, 0), the same for both angles because
    // the flip cancels the reversed cross product.
    ExpectNear(up.to - up.from, turn * Vector3(-0.2f, 0, 0));
    ExpectNear(down.to - down.from, turn * Vector3(-0.2f, 0, 0));

    GizmoRecorder::Clear();
    // The direction is the middle of the angle, so 90 degrees run from -45 to 45. The two sides
    // are read at their outer end; the end at the centre would have no angle.
    GizmoUtils::DrawCenteredAngle({0, 0, 0}, {0, 0, 1}, {1, 0, 0}, 1.0f, 90.0f, 0.5f, 0.2f);
    const auto& lines = GizmoRecorder::lines();
    EXPECT_NEAR(DegreesOf(lines[0].from), -45.0f, 1e-3f);
    EXPECT_NEAR(DegreesOf(lines[1].from), 45.0f, 1e-3f);

    // Zero directions draw lines of zero length and report nothing.
    GizmoRecorder::Clear();
    GizmoUtils::DrawAngle({1, 1, 1}, {0, 0, 0}, {0, 0, 0}, 1.0f, 60.0f, 0.5f, 0.2f);
    // Without lines the loop below would pass and have checked nothing.
    ASSERT_FALSE(GizmoRecorder::lines().empty());
    for (const engine::GizmoLine& line : GizmoRecorder::lines()) ExpectNear(line.from, line.to);
}

TEST(GizmoUtils, ArrowsRectanglesCubesAndTheLocator) {
    GizmoScene s;
    GizmoUtils::DrawArrowFromTo({0, 0, 0}, {0, 2, 0}, {0, 0, 1}, 0.5f);
    const auto& arrow = GizmoRecorder::lines();
    ASSERT_EQ(arrow.size(), 3u);
    // d = +y, s = cross(z, y) = -x: rays (s - d) and (-s - d) from the tip.
    ExpectNear(arrow[1].to, {-0.5f, 1.5f, 0});
    // The size 0.5 scales s and d one by one, so a ray is 0.5 x 1.414 = 0.707 long: from the tip
    // (0, 2, 0) it goes 0.5 sideways and 0.5 back.
    ExpectNear(arrow[2].to, {0.5f, 1.5f, 0});
    GizmoRecorder::Clear();
    // The first argument is the tip and the second the way to it, so the shaft starts at their
    // difference, here the origin.
    GizmoUtils::DrawArrowTo({0, 2, 0}, {0, 2, 0}, {0, 0, 1}, 0.5f);
    ExpectNear(GizmoRecorder::lines()[0].from, {0, 0, 0});

    GizmoRecorder::Clear();
    // The up vector has length 3 and still the half height is 1, so it gives a direction, not a
    // size.
    GizmoUtils::DrawRectangle({0, 0, 0}, 4.0f, 2.0f, {0, 0, 1}, {0, 3, 0});
    const auto& rect = GizmoRecorder::lines();
    ASSERT_EQ(rect.size(), 4u);
    // h = (0, 1, 0), w = cross(z, y) x 2 = (-2, 0, 0): first corner position - w + h.
    ExpectNear(rect[0].from, {2, 1, 0});
    ExpectNear(rect[1].from, {-2, 1, 0});
    GizmoRecorder::Clear();
    // This form takes a corner and two edges, whose lengths do count. The third line starts at the
    // opposite corner, (1 + 2, 1 + 3).
    GizmoUtils::DrawRectangle(Vector3(1, 1, 0), Vector3(2, 0, 0), Vector3(0, 3, 0));
    ExpectNear(GizmoRecorder::lines()[2].from, {3, 4, 0});

    GizmoRecorder::Clear();
    // A matrix already set has to be combined with the cube's own and put back afterwards. The
    // point 0.5 on the unit box becomes 1 + 0.5 x 2 = 2 in x, and the outer shift adds 5 in y.
    GizmoRecorder::SetMatrix(engine::Matrix4x4::Translate({0, 5, 0}));
    GizmoUtils::DrawCube({1, 0, 0}, {2, 2, 2}, engine::Quaternion::identity);
    ASSERT_EQ(GizmoRecorder::boxes().size(), 1u);
    ExpectNear(GizmoRecorder::boxes()[0].matrix.MultiplyPoint3x4({0.5f, 0, 0}), {2, 5, 0});
    EXPECT_EQ(GizmoRecorder::matrix(), engine::Matrix4x4::Translate({0, 5, 0}));

    GizmoRecorder::Clear();
    // The first line is green whatever the current colour is; the box takes the current colour at
    // half its alpha, and that colour is restored for the caller. With size 2 the lines reach 1 to
    // either side of the position, and the box measures a quarter of the size, 0.5.
    GizmoRecorder::SetColor({0.2f, 0.4f, 0.6f, 1});
    GizmoUtils::DrawLocator({1, 1, 1}, 2.0f);
    const auto& cross = GizmoRecorder::lines();
    ASSERT_EQ(cross.size(), 2u);
    ExpectNear(cross[0].from, {1, 0, 1});
    ExpectNear(cross[1].to, {2, 1, 1});
    EXPECT_EQ(cross[0].colour, engine::Color(0, 1, 0, 1));
    ASSERT_EQ(GizmoRecorder::boxes().size(), 1u);
    ExpectNear(GizmoRecorder::boxes()[0].size, {0.5f, 0.5f, 0.5f});
    EXPECT_EQ(GizmoRecorder::boxes()[0].colour, engine::Color(0.2f, 0.4f, 0.6f, 0.5f));
    EXPECT_EQ(GizmoRecorder::color(), engine::Color(0.2f, 0.4f, 0.6f, 1));
}

TEST(GizmoUtils, SpheresAndLinesGoToTheServiceWhichCollectsNothing) {
    GizmoScene s;
    s.log.ExpectError("Service is null! GizmoUtilsService");
    GizmoUtils::DrawSphere({0, 0, 0}, 1.0f, {1, 0, 0, 1});
    GizmoUtils::DrawLine({0, 0, 0}, {1, 0, 0}, {1, 0, 0, 1});

    auto* service = s.world.Spawn<GizmoUtilsService>("Gizmos");
    GizmoUtils::DrawSphere({0, 0, 0}, 1.0f, {1, 0, 0, 1});
    GizmoUtils::DrawLine({0, 0, 0}, {1, 0, 0}, {1, 0, 0, 1});
    EXPECT_TRUE(service->spheres().empty());
    EXPECT_TRUE(service->lines().empty());
    service->OnDrawGizmos();
    EXPECT_TRUE(GizmoRecorder::lines().empty());
    EXPECT_TRUE(GizmoRecorder::spheres().empty());

    // The text operations draw nothing; they only set the shared style.
    GizmoRecorder::SetColor({0, 0, 1, 1});
    GizmoUtils::DrawText("label", {0, 0, 0});
    EXPECT_EQ(GizmoUtils::TextStyleFormat({0, 0, 1, 1}, 11).fontSize, GizmoUtils::defaultFontSize);
    GizmoUtils::DrawTextScreenSpace("label", {0, 0}, {1, 1, 0, 1}, 20);
    EXPECT_EQ(GizmoUtils::TextStyleFormat({1, 1, 0, 1}, 20).alignment, engine::TextAnchor::UpperLeft);
    EXPECT_TRUE(GizmoRecorder::lines().empty());

    // The start-up hook forgets the service.
    TavikCommon::RegisterGizmosTypes();
    // Registering alone clears nothing; the hook does, when its stage runs. The component is still
    // alive in the world, so it is the stored reference that goes.
    EXPECT_TRUE(GizmoUtilsService::IsValid());
    engine::StartupHooks::Run(engine::StartupStage::BeforeSceneLoad);
    EXPECT_FALSE(GizmoUtilsService::IsValid());
}

TEST(GizmoTestObject, DrawsItsFlaggedFiguresInOrderAndGuardsItsSegmentCount) {
    GizmoScene s;
    auto* object = s.world.Spawn<GizmoTestObject>("Test");
    // With no flag set, the call still sets the colour to green.
    object->OnDrawGizmos();
    EXPECT_TRUE(GizmoRecorder::lines().empty());
    EXPECT_EQ(GizmoRecorder::color(), engine::Color(0, 1, 0, 1));

    // Each flag alone, and its line count: rectangles 4, circle 16 + 1, segment arc 5 + 2, arc 5,
    // angle 2 + 9 (a 32-sided arc steps 11 degrees) + 1, arrow 3.
    const struct {
        bool GizmoTestObject::*flag;
        std::size_t lines;
    } cases[] = {
        {&GizmoTestObject::showRectangleCenter, 4}, {&GizmoTestObject::showRectangleBottomLeft, 4},
        {&GizmoTestObject::showCircle, 17},         {&GizmoTestObject::showCircleSegment, 7},
        {&GizmoTestObject::showCircleArc, 5},       {&GizmoTestObject::showAngle, 2 + 9 + 1},
        {&GizmoTestObject::showArrow, 3},
    };
    std::size_t total = 0;
    for (const auto& c : cases) {
        GizmoRecorder::Clear();
        object->*c.flag = true;
        object->OnDrawGizmos();
        object->*c.flag = false;
        EXPECT_EQ(GizmoRecorder::lines().size(), c.lines);
        total += c.lines;
    }
    // The sum shows that the figures do not depend on one another: 4 + 4 + 17 + 7 + 5 + 12 + 3 =
    // 52.
    for (const auto& c : cases) object->*c.flag = true;
    GizmoRecorder::Clear();
    object->OnDrawGizmos();
    EXPECT_EQ(GizmoRecorder::lines().size(), total);
    // The arrow comes last: its shaft runs up from the object.
    ExpectNear(GizmoRecorder::lines()[total - 3].to, {0, 2, 0});

    // The flags are still set from above. The segment and the arc get the step warning, while the
    // circle stops earlier, at its own check for too few sides.
    object->circleSegments = 0;
    GizmoRecorder::Clear();
    object->OnDrawGizmos();
    EXPECT_EQ(s.log.Count(engine::LogLevel::Warning, "give no whole-degree step"), 2);  // segment, arc
    EXPECT_EQ(s.log.Count(engine::LogLevel::Warning, "Attempt to call DrawCircle"), 1);
}

TEST(PositionMarker, DrawsACubeOrItsIcon) {
    GizmoScene s;
    auto* marker = s.world.Spawn<PositionMarker>("Marker");
    marker->transform()->SetPosition({1, 2, 3});
    marker->_radius = 0.5f;
    marker->_colour = {1, 0, 0, 1};
    marker->OnDrawGizmos();
    ASSERT_EQ(GizmoRecorder::boxes().size(), 1u);
    ExpectNear(GizmoRecorder::boxes()[0].centre, {1, 2, 3});
    // _radius is used as the whole edge: 0.5 gives a box of 0.5, not 1.
    ExpectNear(GizmoRecorder::boxes()[0].size, {0.5f, 0.5f, 0.5f});
    EXPECT_EQ(GizmoRecorder::boxes()[0].colour, engine::Color(1, 0, 0, 1));
    EXPECT_TRUE(GizmoRecorder::icons().empty());

    engine::Texture2D* icon = engine::Texture2D::Create(4, 4);
    // A set icon takes the place of the cube, and the recorder gets it by the texture's name.
    icon->name = "spawn_point";
    marker->_icon = icon;
    GizmoRecorder::Clear();
    marker->OnDrawGizmos();
    EXPECT_TRUE(GizmoRecorder::boxes().empty());
    ASSERT_EQ(GizmoRecorder::icons().size(), 1u);
    EXPECT_EQ(GizmoRecorder::icons()[0].name, "spawn_point");
    ExpectNear(GizmoRecorder::icons()[0].position, {1, 2, 3});
}

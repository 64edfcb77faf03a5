/*
 * Checks the outlines that camera regions, camera targets and photo mode draw as gizmos. Where a
 * rig is needed, a CameraScene builds one with a known camera; OnDrawGizmos is then called
 * directly, and the lines or boxes caught by the static GizmoRecorder are compared with rectangles
 * worked out by hand. The recorder is shared, so tests clear it between set-up and drawing, either
 * directly or through RecorderState, which also plants a colour and a matrix.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <vector>

#include "engine/camera/camera.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/math/color.h"
#include "engine/math/matrix4x4.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/render/gizmo_recorder.h"
#include "game/devtools/camera_settings.h"
#include "game/world/camera/camera_controller.h"
#include "game/world/camera/camera_pan_bounds.h"
#include "game/world/camera/camera_pan_controller.h"
#include "game/world/camera/camera_region.h"
#include "game/world/camera/camera_service.h"
#include "game/world/camera/camera_target.h"
#include "testkit/test_world.h"

namespace cameragizmos {

using engine::Color;
using engine::Matrix4x4;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;
using Shape = CameraService::AspectRatioInfo;

constexpr float kTolerance = 1e-4f;
// With the scene camera's orthographicSize of 5, this aspect makes the view 10 high and 5 wide.
constexpr float kCameraAspect = 0.5f;
const Color kYellow{1.0f, 0.92156863f, 0.015686275f, 1.0f};

bool Near(const Vector3& a, const Vector3& b) {
    return (a - b).magnitude() < kTolerance;
}

// Alpha counts as well, which matters for the half-transparent third shape in the target test.
bool SameColour(const Color& a, const Color& b) {
    return std::abs(a.r - b.r) < kTolerance && std::abs(a.g - b.g) < kTolerance &&
           std::abs(a.b - b.b) < kTolerance && std::abs(a.a - b.a) < kTolerance;
}

void ExpectNear(const Vector3& expected, const Vector3& actual) {
    EXPECT_TRUE(Near(expected, actual))
        << "expected (" << expected.x << ", " << expected.y << ", " << expected.z << ") got (" << actual.x
        << ", " << actual.y << ", " << actual.z << ")";
}

/// A rectangle as the recorder should hold it: centre, unit axes and full extents.
struct Outline {
    Vector3 centre;
    // The directions of width and height. The sign of either makes no difference, since the
    // corners lie on both sides of the centre.
    Vector3 first;
    Vector3 second;
    float width;
    float height;
    Color colour;
};

/// Checks the four lines from `begin` outline the rectangle: every corner starts one line and every
/// line ends on another corner, in the rectangle's colour.
void ExpectOutline(const std::vector<engine::GizmoLine>& lines, std::size_t begin, const Outline& o) {
    // Guards the indexing below. A failed ASSERT leaves just this helper, and the calling test
    // goes on.
    ASSERT_LE(begin + 4, lines.size());
    const Vector3 a = o.first * (o.width * 0.5f);
    const Vector3 b = o.second * (o.height * 0.5f);
    const Vector3 corners[4] = {o.centre + a + b, o.centre + a - b, o.centre - a - b, o.centre - a + b};
    auto isCorner = [&](const Vector3& p) {
        for (const Vector3& c : corners)
            if (Near(c, p)) return true;
        return false;
    };
    for (const Vector3& corner : corners) {
        // Line order and direction are left open: a corner may be the start of whichever of the
        // four lines.
        bool starts = false;
        for (std::size_t i = begin; i < begin + 4; ++i) starts = starts || Near(lines[i].from, corner);
        EXPECT_TRUE(starts) << "no line starts at corner (" << corner.x << ", " << corner.y << ", "
                            << corner.z << ")";
    }
    for (std::size_t i = begin; i < begin + 4; ++i) {
        EXPECT_TRUE(isCorner(lines[i].to)) << "line " << i << " ends off the rectangle";
        // With a zero width or height, pairs of corners coincide, so sides of no length are
        // legitimate there.
        if (o.width != 0.0f && o.height != 0.0f) {
            EXPECT_FALSE(Near(lines[i].from, lines[i].to)) << "line " << i << " is a point";
        }
        EXPECT_TRUE(SameColour(lines[i].colour, o.colour)) << "line " << i;
    }
}

/// A level's camera: the rig at the root (rotated as asked) with the camera below its movement
/// target, and optionally the camera service sizing it from a table of screen shapes. The camera
/// frame of the drawing is then the rig's own transform (with a service) or its movement target.
struct CameraScene {
    testkit::TestWorld world;
    CameraController* rig = nullptr;
    engine::Camera* camera = nullptr;
    CameraService* service = nullptr;

    // The rotation is applied to the root, which doubles as the orientation space, so mover and
    // camera inherit it. No world step runs here: the drawing is expected to work on a scene that
    // has not started.
    explicit CameraScene(Quaternion rigRotation = Quaternion::identity) {
        engine::GameObject* root = world.Create("Camera Rig");
        root->transform()->SetRotation(rigRotation);
        rig = root->AddComponent<CameraController>();
        Transform* mover = world.Create("Movement Target", root)->transform();
        rig->cameraOrientationSpace = root->transform();
        rig->cameraMovementTarget = mover;
        camera = world.Create("Game Camera", mover->gameObject())->AddComponent<engine::Camera>();
        camera->gameObject()->tag = engine::Camera::kMainCameraTag;
        camera->orthographic = true;
        camera->orthographicSize = 5.0f;
        camera->SetAspect(kCameraAspect);
    }

    void AddService(std::vector<Shape> shapes) {
        engine::GameObject* object = world.Create("Camera Service");
        // Filling the table while the object is inactive means the service is activated with its
        // shapes in place.
        object->SetActive(false);
        service = object->AddComponent<CameraService>();
        service->supportedAspectRatios = std::move(shapes);
        object->SetActive(true);
    }
};

Shape MakeShape(float aspect, float blocks, Color colour) {
    Shape shape;
    shape.aspectRatio = aspect;
    shape.numHorizontalBlocks = blocks;
    shape.color = colour;
    return shape;
}

/// Sets a colour and a matrix the drawing must not disturb, and checks them afterwards.
struct RecorderState {
    Color colour{0.25f, 0.5f, 0.75f, 1.0f};
    // A shift of 100 would throw the lines far off the expected corners if the drawing used this
    // matrix instead of its own.
    Matrix4x4 matrix = Matrix4x4::Translate({100.0f, 0.0f, 0.0f});
    // Clears what was recorded so far, so create this after the scene and right before drawing.
    RecorderState() {
        engine::GizmoRecorder::Clear();
        engine::GizmoRecorder::SetColor(colour);
        engine::GizmoRecorder::SetMatrix(matrix);
    }
    void ExpectRestored() const {
        EXPECT_TRUE(SameColour(engine::GizmoRecorder::color(), colour));
        EXPECT_TRUE(engine::GizmoRecorder::matrix() == matrix);
    }
};

}  // namespace cameragizmos

using namespace cameragizmos;

// The region's local scale is its reduced size, and the full box adds the camera's view to it:
// with 3 x 4 and a view of 5 x 10 the red box is 8 x 14. Two outlines of four lines make the eight
// expected.
TEST(CameraGizmos, RegionOutlinesItsFullBoxInRedThenItsReducedBoxInYellowOnTheScreenPlane) {
    struct RegionCase {
        const char* label;
        Quaternion rigRotation;
        Quaternion regionRotation;
        Vector3 reducedSize;
        Vector3 expectedFirstAxis;
    };
    const Quaternion id = Quaternion::identity;
    const RegionCase cases[] = {
        {"unrotated", id, id, {3, 4, 1}, {1, 0, 0}},
        {"a camera turned on the screen turns the boxes with it",
         Quaternion::Euler(0, 0, 90),
         id,
         {3, 4, 1},
         {0, 1, 0}},
        {"the region's own rotation turns them too", id, Quaternion::Euler(0, 0, 90), {3, 4, 1}, {0, 1, 0}},
        {"a zero reduced width still outlines the reduced box", id, id, {0, 4, 1}, {1, 0, 0}},
    };
    for (const RegionCase& c : cases) {
        SCOPED_TRACE(c.label);
        CameraScene scene(c.rigRotation);
        auto* region = scene.world.Spawn<CameraRegion>("Region");
        region->transform()->SetPositionAndRotation({2, 3, 1}, c.regionRotation);
        region->transform()->SetLocalScale(c.reducedSize);
        const RecorderState state;

        region->OnDrawGizmos();

        const auto& lines = engine::GizmoRecorder::lines();
        ASSERT_EQ(lines.size(), 8u);
        const Vector3 normal = c.rigRotation * Vector3::forward;
        // The cross product keeps the second axis in the screen plane at right angles to the
        // first; for x and forward it gives (0, -1, 0).
        const Vector3 second = Vector3::Cross(c.expectedFirstAxis, normal).normalized();
        const float fullWidth = c.reducedSize.x + 5.0f * kCameraAspect * 2.0f;
        const float fullHeight = c.reducedSize.y + 10.0f;
        // World terms: the translated matrix set before the call does not apply.
        ExpectOutline(lines, 0,
                      {{2, 3, 1}, c.expectedFirstAxis, second, fullWidth, fullHeight, {1, 0, 0, 1}});
        ExpectOutline(lines, 4,
                      {{2, 3, 1}, c.expectedFirstAxis, second, c.reducedSize.x, c.reducedSize.y, kYellow});
        state.ExpectRestored();
    }
}

// The reduced height is -1, but the full height is -1 + 10 = 9, so the red box can still be drawn
// while the yellow one is left out.
TEST(CameraGizmos, RegionWithANegativeReducedSizeOutlinesOnlyItsFullBox) {
    CameraScene scene;
    auto* region = scene.world.Spawn<CameraRegion>("Region");
    region->transform()->SetLocalScale({3, -1, 1});
    engine::GizmoRecorder::Clear();
    region->OnDrawGizmos();
    ASSERT_EQ(engine::GizmoRecorder::lines().size(), 4u);
    EXPECT_TRUE(SameColour(engine::GizmoRecorder::lines()[0].colour, {1, 0, 0, 1}));
}

// With no camera there is no view size to add, so both outlines have the same 2 x 6 size and
// differ in colour alone.
TEST(CameraGizmos, RegionWithoutAnyCameraOutlinesItsReducedBoxInWorldAxes) {
    testkit::TestWorld world;
    auto* region = world.Spawn<CameraRegion>("Region");
    region->transform()->SetPosition({1, 1, 0});
    region->transform()->SetLocalScale({2, 6, 1});
    engine::GizmoRecorder::Clear();
    region->OnDrawGizmos();
    const auto& lines = engine::GizmoRecorder::lines();
    ASSERT_EQ(lines.size(), 8u);
    ExpectOutline(lines, 0, {{1, 1, 0}, {1, 0, 0}, {0, -1, 0}, 2, 6, {1, 0, 0, 1}});
    ExpectOutline(lines, 4, {{1, 1, 0}, {1, 0, 0}, {0, -1, 0}, 2, 6, kYellow});
}

TEST(CameraGizmos, TargetFramesTheShapesWhoseBitsAreShownEachWithAnUpArrowInItsColour) {
    CameraScene scene;
    const Color colours[3] = {{1, 0, 1, 1}, {0, 1, 0, 1}, {0, 1, 1, 0.5f}};
    scene.AddService({MakeShape(kCameraAspect, 9, colours[0]), MakeShape(0.75f, 12, colours[1]),
                      MakeShape(0.4f, 8, colours[2])});
    // Bit n shows shape n, so 0b101 picks shapes 0 and 2. The safe area is on by default and would
    // add four lines, hence the explicit off.
    CameraSettings::SetShowAspectRatios(0b101);
    CameraSettings::SetShowSafeZone(false);
    // Turned a quarter on the screen: its frames' width runs up the screen and their up to the left.
    auto* target = scene.world.Spawn<CameraTarget>("Shot");
    target->transform()->SetPositionAndRotation({4, -2, 3}, Quaternion::Euler(0, 0, 90));
    const RecorderState state;

    target->OnDrawGizmos();

    const auto& lines = engine::GizmoRecorder::lines();
    ASSERT_EQ(lines.size(), 14u) << "a plane and a three-line arrow for shapes 0 and 2 only";
    const Vector3 centre{4, -2, 3};
    const Vector3 first{0, 1, 0};
    const Vector3 second{1, 0, 0};
    const Vector3 up{-1, 0, 0};
    const int shown[2] = {0, 2};
    for (int n = 0; n < 2; ++n) {
        SCOPED_TRACE(shown[n]);
        const Shape& shape = scene.service->supportedAspectRatios[static_cast<std::size_t>(shown[n])];
        // The camera size is half the view's height, so the frame is twice that high; its width
        // follows from the aspect.
        const float height = 2.0f * CameraService::CalculateCameraSizeForNumHorizontalBlocks(
                                        shape.numHorizontalBlocks, shape.aspectRatio);
        const float width = shape.aspectRatio * height;
        // Seven lines per shape: four for the frame, then the arrow's shaft and two cap lines.
        const std::size_t begin = static_cast<std::size_t>(n) * 7;
        ExpectOutline(lines, begin, {centre, first, second, width, height, shape.color});
        // The arrow is 1.5 long, with its middle 1 inside the edge at +first and 1.5 inside the
        // edge at +second. Here second is the opposite of up, so that is the lower edge of the
        // frame.
        const Vector3 arrowStart =
            centre - up * 0.75f + first * (width / 2 - 1) + second * (height / 2 - 1.5f);
        ExpectNear(arrowStart, lines[begin + 4].from);
        ExpectNear(arrowStart + up * 1.5f, lines[begin + 4].to);
        for (std::size_t i = begin + 4; i < begin + 7; ++i)
            EXPECT_TRUE(SameColour(lines[i].colour, shape.color));
        // The cap lies in the screen plane, 0.7 back from the tip and 0.5 across.
        const Vector3 capEnd = lines[begin + 5].to;
        // Zero along forward puts the cap end level with the tip in depth; the dot product with up
        // measures how far it falls back.
        EXPECT_NEAR(Vector3::Dot(capEnd - lines[begin + 4].to, Vector3::forward), 0.0f, kTolerance);
        EXPECT_NEAR(Vector3::Dot(lines[begin + 4].to - capEnd, up), 0.7f, kTolerance);
    }
    state.ExpectRestored();
}

// The safe area is the smaller shape less 1 and the unsafe area the larger one plus 1: from 10 x
// 20 and 12 x 24 come 9 x 19 and 13 x 25. Here the rig is turned and the target is not, the
// reverse of the test above, because the areas follow the camera's axes while the frames follow
// the target's.
TEST(CameraGizmos, TargetAreasFollowTheirSwitchesWithTheSafeOneOnByDefault) {
    struct SwitchCase {
        const char* label;
        bool setSwitches;
        bool safe;
        bool unsafe;
    };
    const SwitchCase cases[] = {
        {"never set: safe only", false, true, false},
        {"both on", true, true, true},
        {"unsafe only", true, false, true},
        {"both off", true, false, false},
    };
    for (const SwitchCase& c : cases) {
        SCOPED_TRACE(c.label);
        // The block counts below are worked back from the wanted size: half height 10 x aspect 0.5
        // x 2 is a width of 10, and divided by sqrt(2) that is about 7.07 blocks.
        CameraScene scene(Quaternion::Euler(0, 0, 90));
        // Full heights 20 and 24, full widths 10 and 12.
        scene.AddService({MakeShape(0.5f, 10 * 0.5f * 2 / 1.4142135f, {1, 0, 1, 1}),
                          MakeShape(0.5f, 12 * 0.5f * 2 / 1.4142135f, {0, 1, 0, 1})});
        if (c.setSwitches) {
            CameraSettings::SetShowSafeZone(c.safe);
            CameraSettings::SetShowUnsafeZone(c.unsafe);
        }
        auto* target = scene.world.Spawn<CameraTarget>("Shot");
        target->transform()->SetPosition({1, 2, 0});
        engine::GizmoRecorder::Clear();

        target->OnDrawGizmos();

        const auto& lines = engine::GizmoRecorder::lines();
        ASSERT_EQ(lines.size(), 4u * ((c.safe ? 1u : 0u) + (c.unsafe ? 1u : 0u)));
        // The rig's quarter turn on the screen carries the areas' width up the screen.
        const Vector3 first{0, 1, 0};
        const Vector3 second{1, 0, 0};
        std::size_t next = 0;
        if (c.safe) {
            ExpectOutline(lines, next, {{1, 2, 0}, first, second, 9, 19, {1, 1, 1, 1}});
            next += 4;
        }
        if (c.unsafe) ExpectOutline(lines, next, {{1, 2, 0}, first, second, 13, 25, {1, 0, 0, 1}});
    }
}

// Three reasons for an empty drawing; a null sizingError means that the case announces no logged
// error.
TEST(CameraGizmos, TargetDrawsNothingItCannotSize) {
    struct EmptyCase {
        const char* label;
        bool withService;
        std::vector<Shape> shapes;
        const char* sizingError;
    };
    const EmptyCase cases[] = {
        {"no camera service", false, {}, nullptr},
        {"an empty table has no areas", true, {}, "lists no supported aspect ratios"},
        {"a shape without an aspect has no size",
         true,
         {MakeShape(0.0f, 9, {1, 0, 1, 1})},
         "needs a positive aspect"},
    };
    for (const EmptyCase& c : cases) {
        SCOPED_TRACE(c.label);
        CameraScene scene;
        // Announced before the service is added, so an error logged during its activation is
        // already covered.
        if (c.sizingError != nullptr) scene.world.log().ExpectError(c.sizingError);
        if (c.withService) scene.AddService(c.shapes);
        // -1 sets all bits, and the unsafe area is switched on beside the default safe one, so an
        // empty result cannot come from a switch being off.
        CameraSettings::SetShowAspectRatios(-1);
        CameraSettings::SetShowUnsafeZone(true);
        auto* target = scene.world.Spawn<CameraTarget>("Shot");
        engine::GizmoRecorder::Clear();
        target->OnDrawGizmos();
        EXPECT_TRUE(engine::GizmoRecorder::lines().empty());
    }
}

// Photo mode's frames are recorded as wire boxes with a matrix rather than as lines. The view is 2
// x 10 = 20 high and 20 x 2 = 40 wide; grown by 0.3 it becomes 52 x 26.
TEST(CameraGizmos, PhotoModeOutlinesAreWireRectanglesInTheirOwnFrames) {
    testkit::TestWorld world;
    engine::GameObject* cameraObject = world.Create("Game Camera");
    cameraObject->tag = engine::Camera::kMainCameraTag;
    cameraObject->transform()->SetPositionAndRotation({3, 1, -10}, Quaternion::Euler(0, 0, 30));
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 10.0f;
    camera->SetAspect(2.0f);
    auto* pan = cameraObject->AddComponent<CameraPanController>();
    auto* bounds = world.Spawn<CameraPanBounds>("Bounds");
    bounds->transform()->SetPosition({-4, 2, 0});
    bounds->transform()->SetLocalScale({2, 2, 1});
    engine::GizmoRecorder::Clear();
    pan->OnDrawGizmos();
    bounds->OnDrawGizmos();
    EXPECT_TRUE(engine::GizmoRecorder::boxes().empty())
        << "neither has found its camera before its start step";

    world.Step();
    // Set after the step, so these known values replace whatever the start step left.
    bounds->cam = camera;
    bounds->size = {30, 12};
    const RecorderState state;
    pan->OnDrawGizmos();
    bounds->OnDrawGizmos();

    const auto& boxes = engine::GizmoRecorder::boxes();
    ASSERT_EQ(boxes.size(), 2u);
    struct Expected {
        const char* label;
        Matrix4x4 matrix;
        Vector3 size;
        Color colour;
    };
    // The sizes stay in local units: the bounds' scale of 2 is carried by the matrix, so 30 x 12
    // is expected unscaled. A depth of 0 flattens the box to a rectangle.
    const Expected expected[2] = {
        {"the view (40 x 20) grown by the 0.3 allowance",
         cameraObject->transform()->localToWorldMatrix(),
         {52, 26, 0},
         {0, 0, 1, 1}},
        {"the bounds' size", bounds->transform()->localToWorldMatrix(), {30, 12, 0}, kYellow},
    };
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(expected[i].label);
        EXPECT_TRUE(boxes[i].wire);
        EXPECT_TRUE(boxes[i].matrix == expected[i].matrix);
        ExpectNear(Vector3::zero, boxes[i].centre);
        ExpectNear(expected[i].size, boxes[i].size);
        EXPECT_TRUE(SameColour(boxes[i].colour, expected[i].colour));
    }
    EXPECT_TRUE(engine::GizmoRecorder::matrix() == state.matrix);
}

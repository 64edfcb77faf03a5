// Cameras: projection, conversions between world, screen and viewport, screen rays, the camera list
// and the render entry points.

#include "engine/camera/camera.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/screen.h"
#include "engine/core/transform.h"
#include "engine/math/quaternion.h"
#include "testkit/test_world.h"

using namespace engine;

namespace {

constexpr float kTolerance = 1e-3f;

void ExpectNear(const Vector3& expected, const Vector3& actual, float tolerance = kTolerance) {
    EXPECT_NEAR(expected.x, actual.x, tolerance);
    EXPECT_NEAR(expected.y, actual.y, tolerance);
    EXPECT_NEAR(expected.z, actual.z, tolerance);
}

// Camera space is not world space: a turned, displaced camera catches a missing flip or a swapped
// inverse that an identity pose would hide.
const Vector3 kCameraPosition{1.0f, 2.0f, -10.0f};
const Quaternion kCameraRotation = Quaternion::Euler(20.0f, 35.0f, 10.0f);

class CameraTest : public ::testing::Test {
  protected:
    // The numbers in the tests rest on this setup: an orthographic size of 5 makes the view 10
    // units high, and over 1000 pixels that is 100 pixels per world unit, with the camera's axis
    // at pixel (500, 500).
    void SetUp() override {
        Screen::SetSize(1000, 1000);
        camera = world.Spawn<Camera>("Camera");
        camera->transform()->SetPositionAndRotation(kCameraPosition, kCameraRotation);
        camera->orthographic = true;
        camera->orthographicSize = 5.0f;
    }
    // The screen size is static state, so it is put back before another test can read it.
    void TearDown() override { Screen::ResetForTests(); }

    Vector3 forward() const { return camera->transform()->forward(); }
    Vector3 right() const { return camera->transform()->right(); }
    Vector3 up() const { return camera->transform()->up(); }

    testkit::TestWorld world;
    Camera* camera = nullptr;
};

// --- Orthographic ---------------------------------------------------------------------------------

TEST_F(CameraTest, OrthographicScaleIsSizeOverHalfTheHeight) {
    EXPECT_FLOAT_EQ(1.0f, camera->aspect());
    // Neighbouring pixels are 10 / 1000 = 0.01 units apart. The tolerance is tightened to 1e-5
    // because the default of 1e-3 would be a tenth of the distance measured.
    const Vector3 a = camera->ScreenToWorldPoint({500.0f, 500.0f, 7.0f});
    const Vector3 b = camera->ScreenToWorldPoint({501.0f, 500.0f, 7.0f});
    const Vector3 c = camera->ScreenToWorldPoint({500.0f, 501.0f, 7.0f});
    ExpectNear(right() * 0.01f, b - a, 1e-5f);
    ExpectNear(up() * 0.01f, c - a, 1e-5f);
    // The screen's edges are the orthographic size away from the centre.
    ExpectNear(kCameraPosition + forward() * 7.0f + right() * 5.0f + up() * 5.0f,
               camera->ScreenToWorldPoint({1000.0f, 1000.0f, 7.0f}));
}

TEST_F(CameraTest, ViewportCentreIsOnTheCameraAxis) {
    // In viewport and screen points alike, z is the distance from the camera along its forward
    // axis in world units, not a normalised depth.
    ExpectNear(kCameraPosition + forward() * 3.0f, camera->ViewportToWorldPoint({0.5f, 0.5f, 3.0f}));
    ExpectNear({0.5f, 0.5f, 12.0f}, camera->WorldToViewportPoint(kCameraPosition + forward() * 12.0f));
    ExpectNear({500.0f, 500.0f, 12.0f}, camera->WorldToScreenPoint(kCameraPosition + forward() * 12.0f));
}

TEST_F(CameraTest, WorldToScreenReportsPixelsFromBottomLeftAndDistanceAlongForward) {
    // Two units left of the axis is 500 - 200 = 300 pixels, and one unit up is 500 + 100 = 600.
    const Vector3 world = kCameraPosition + forward() * 4.0f - right() * 2.0f + up() * 1.0f;
    ExpectNear({300.0f, 600.0f, 4.0f}, camera->WorldToScreenPoint(world));
    ExpectNear({0.3f, 0.6f, 4.0f}, camera->WorldToViewportPoint(world));
}

TEST_F(CameraTest, OrthographicScreenRayStartsOnTheNearPlaneUnderThePixel) {
    camera->nearClipPlane = 0.5f;
    // The z of 99 must have no effect: the ray still starts at the near plane, 0.5 in front of the
    // camera.
    const Ray centre = camera->ScreenPointToRay({500.0f, 500.0f, 99.0f});
    ExpectNear(kCameraPosition + forward() * 0.5f, centre.origin);
    ExpectNear(forward(), centre.direction, 1e-5f);

    // Pixel (0, 0) is the bottom left corner, five units left of the axis and five below it.
    // Orthographic rays stay parallel, so only the origin moves and the direction is still
    // forward.
    const Ray corner = camera->ScreenPointToRay({0.0f, 0.0f, 0.0f});
    ExpectNear(kCameraPosition + forward() * 0.5f - right() * 5.0f - up() * 5.0f, corner.origin);
    ExpectNear(forward(), corner.direction, 1e-5f);
    ExpectNear(corner.origin, camera->ViewportPointToRay({0.0f, 0.0f, 0.0f}).origin);
}

TEST_F(CameraTest, ScreenAndWorldRoundTripAtEveryDepth) {
    // Only x and y matter here; z is replaced by each depth in turn. The set covers the centre, a
    // corner, an edge and a position between whole pixels.
    const Vector3 pixels[] = {{500.0f, 500.0f}, {0.0f, 0.0f}, {1000.0f, 250.0f}, {123.5f, 876.25f}};
    const float depths[] = {0.3f, 1.0f, 5.0f, 50.0f, 500.0f};
    for (const bool orthographic : {true, false}) {
        camera->orthographic = orthographic;
        for (const Vector3& pixel : pixels) {
            for (const float depth : depths) {
                SCOPED_TRACE(std::string(orthographic ? "ortho" : "persp") + " depth " +
                             std::to_string(depth) + " pixel " + std::to_string(pixel.x) + "," +
                             std::to_string(pixel.y));
                const Vector3 screen{pixel.x, pixel.y, depth};
                const Vector3 world = camera->ScreenToWorldPoint(screen);
                // The allowed error grows with the distance, from 0.0004 at depth 0.3 to about 0.5
                // at depth 500.
                EXPECT_NEAR(depth, Vector3::Dot(world - kCameraPosition, forward()), 1e-3f * depth + 1e-4f);
                // World coordinates grow with depth, and so does their float rounding (100 px per unit).
                ExpectNear(screen, camera->WorldToScreenPoint(world), 2e-3f + depth * 2e-5f);
            }
        }
    }
}

TEST_F(CameraTest, AspectFollowsTheScreenUntilSet) {
    // The aspect becomes 0.5625, so the right edge lies 5 * 0.5625 = 2.8125 units from the axis.
    // The height of 960 used below is the vertical centre, which is why no upward term is
    // expected.
    Screen::SetSize(1080, 1920);
    EXPECT_FLOAT_EQ(1080.0f / 1920.0f, camera->aspect());
    EXPECT_EQ(Rect(0.0f, 0.0f, 1080.0f, 1920.0f), camera->pixelRect());
    // The default projection rebuilds with the new aspect: the right edge is at size * aspect.
    ExpectNear(kCameraPosition + forward() * 2.0f + right() * (5.0f * 1080.0f / 1920.0f),
               camera->ScreenToWorldPoint({1080.0f, 960.0f, 2.0f}));

    // A set aspect outlives a change of screen size; after the reset it is taken from the 500 by
    // 500 screen again.
    camera->SetAspect(2.0f);
    Screen::SetSize(500, 500);
    EXPECT_FLOAT_EQ(2.0f, camera->aspect());
    camera->ResetAspect();
    EXPECT_FLOAT_EQ(1.0f, camera->aspect());
}

TEST_F(CameraTest, RefusesAnAspectThatIsNotPositive) {
    world.log().ExpectError("SetAspect");
    // Both refused values leave the aspect as it was, still following the square screen, and each
    // one logs its own error.
    camera->SetAspect(0.0f);
    camera->SetAspect(-1.0f);
    EXPECT_FLOAT_EQ(1.0f, camera->aspect());
    EXPECT_EQ(2, world.log().Count(LogLevel::Error, "SetAspect"));
}

// A render target whose size is held in plain fields, so that a test can change it while a camera
// is using it, even to zero.
class FixedTarget final : public RenderTarget {
  public:
    int width = 0;
    int height = 0;
    int pixelWidth() const override { return width; }
    int pixelHeight() const override { return height; }
};

TEST_F(CameraTest, PixelSizeComesFromTheTargetTexture) {
    auto* target = Object::Create<FixedTarget>();
    target->name = "Capture";
    target->width = 256;
    target->height = 128;
    // From here the target's 256 by 128 pixels replace the screen's in every measure: the aspect
    // is 2, and a point on the axis lands at (128, 64) instead of (500, 500).
    camera->targetTexture = target;
    EXPECT_EQ(256, camera->pixelWidth());
    EXPECT_EQ(128, camera->pixelHeight());
    EXPECT_FLOAT_EQ(2.0f, camera->aspect());
    ExpectNear({128.0f, 64.0f, 1.0f}, camera->WorldToScreenPoint(kCameraPosition + forward()));

    // A target without pixels is a content fault: the screen's size stands in.
    world.log().ExpectError("Capture");
    // One zero dimension is enough to fall back to the screen. The expected error is matched by
    // the target's name.
    target->width = 0;
    EXPECT_EQ(1000, camera->pixelWidth());

    // The camera's targetTexture is not cleared by the test, so this checks that a destroyed
    // target also falls back to the screen.
    Object::DestroyImmediate(target);
    EXPECT_EQ(1000, camera->pixelHeight());
}

// --- Custom projections ---------------------------------------------------------------------------

TEST_F(CameraTest, ObliqueMatrixShiftsScreenPointsInProportionToDepth) {
    const Matrix4x4 plain = camera->projectionMatrix();
    Matrix4x4 oblique = plain;
    // Elements 8 and 9 multiply camera-space z and elements 12 and 13 are added as they are, so
    // the first pair shifts a point by its depth and the second shifts every point equally.
    oblique[8] = 0.03f;   // x shear per unit of camera-space z
    oblique[9] = -0.02f;  // y shear
    oblique[12] = 0.01f;  // constant offsets
    oblique[13] = 0.04f;
    camera->SetProjectionMatrix(oblique);

    for (const float depth : {1.0f, 2.0f, 10.0f}) {
        SCOPED_TRACE("depth " + std::to_string(depth));
        const Vector3 world = kCameraPosition + forward() * depth + right() * 1.5f;
        // At depth 10 the point 1.5 units to the right would plainly be at (650, 500). The shear
        // moves x by (-0.3 + 0.01) * 500 = -145 to 505, and y by (0.2 + 0.04) * 500 = 120 to 620.
        const Vector3 screen = camera->WorldToScreenPoint(world);
        // Camera-space z is -depth; a clip-space unit is half the 1000-pixel screen.
        EXPECT_NEAR(650.0f + (0.03f * -depth + 0.01f) * 500.0f, screen.x, kTolerance);
        EXPECT_NEAR(500.0f + (-0.02f * -depth + 0.04f) * 500.0f, screen.y, kTolerance);
        EXPECT_NEAR(depth, screen.z, kTolerance);
        // The way back has to invert the custom matrix too; using the default projection would
        // miss by the shear.
        ExpectNear(world, camera->ScreenToWorldPoint(screen));
    }
}

TEST_F(CameraTest, ObliqueScreenRayRunsThroughEverythingDrawnUnderThePixel) {
    Matrix4x4 oblique = camera->projectionMatrix();
    oblique[8] = 0.05f;
    oblique[9] = 0.05f;
    camera->SetProjectionMatrix(oblique);
    const Vector3 pixel{300.0f, 700.0f, 0.0f};
    // With shear, the points under one pixel no longer lie along forward, so the ray has to lean.
    // The test projects points at three distances along it and expects the same pixel each time.
    const Ray ray = camera->ScreenPointToRay(pixel);
    EXPECT_NEAR(camera->nearClipPlane, Vector3::Dot(ray.origin - kCameraPosition, forward()), kTolerance);
    for (const float along : {0.0f, 5.0f, 40.0f}) {
        const Vector3 onScreen = camera->WorldToScreenPoint(ray.GetPoint(along));
        EXPECT_NEAR(pixel.x, onScreen.x, 2e-3f);
        EXPECT_NEAR(pixel.y, onScreen.y, 2e-3f);
    }
}

TEST_F(CameraTest, CustomMatrixStaysUntilReset) {
    Matrix4x4 custom = camera->projectionMatrix();
    custom[8] = 0.1f;
    camera->SetProjectionMatrix(custom);
    // Each of the next four changes would alter a default projection, and none may touch the
    // custom matrix. They are kept, though, and take effect at the reset.
    camera->orthographicSize = 9.0f;
    camera->SetAspect(3.0f);
    camera->orthographic = false;
    Screen::SetSize(640, 480);
    EXPECT_EQ(custom, camera->projectionMatrix());
    EXPECT_FALSE(camera->orthographic);

    camera->orthographic = true;
    // The default is rebuilt from the values set meanwhile: half the height is 9 and half the
    // width is 9 * 3 = 27. The aspect of 3 was set explicitly, so the 640 by 480 screen does not
    // replace it.
    camera->ResetProjectionMatrix();
    EXPECT_FALSE(camera->hasCustomProjection());
    EXPECT_EQ(Matrix4x4::Ortho(-27.0f, 27.0f, -9.0f, 9.0f, camera->nearClipPlane, camera->farClipPlane),
              camera->projectionMatrix());
}

TEST_F(CameraTest, CollapsedCustomMatrixGivesTheViewAxisAndAnErrorLine) {
    world.log().ExpectError("cannot be inverted");
    // A zero matrix has no inverse, so the pixel cannot be traced back. The result ignores (10,
    // 20) and keeps only the depth of 4 along the axis.
    camera->SetProjectionMatrix(Matrix4x4::zero);
    ExpectNear(kCameraPosition + forward() * 4.0f, camera->ScreenToWorldPoint({10.0f, 20.0f, 4.0f}));
    EXPECT_GE(world.log().Count(LogLevel::Error, "cannot be inverted"), 1);
}

// --- Perspective ----------------------------------------------------------------------------------

TEST_F(CameraTest, PerspectiveRaysLeaveTheCameraThroughThePixel) {
    camera->orthographic = false;
    camera->fieldOfView = 60.0f;
    // Perspective rays start at the camera itself, unlike orthographic ones, which start on the
    // near plane.
    const Ray centre = camera->ScreenPointToRay({500.0f, 500.0f, 0.0f});
    ExpectNear(kCameraPosition, centre.origin);
    ExpectNear(forward(), centre.direction, 1e-5f);

    // At distance d the top edge is d * tan(30 degrees) above the axis.
    const float halfHeight = 10.0f * 0.57735027f;
    // Pixel row 1000 is the top edge, so at distance 10 the point is about 5.77 units above the
    // axis.
    ExpectNear(kCameraPosition + forward() * 10.0f + up() * halfHeight,
               camera->ScreenToWorldPoint({500.0f, 1000.0f, 10.0f}));
    const Ray top = camera->ScreenPointToRay({500.0f, 1000.0f, 0.0f});
    ExpectNear(kCameraPosition, top.origin);
    ExpectNear((forward() * 10.0f + up() * halfHeight).normalized(), top.direction, 1e-5f);
}

// --- The camera list and rendering ----------------------------------------------------------------

TEST_F(CameraTest, AllCamerasInDepthThenCreationOrderAndMainIsTagged) {
    // A camera exists already but has no tag, and main does not fall back to it.
    EXPECT_EQ(nullptr, Camera::main());
    auto* back = world.Spawn<Camera>("Back");
    auto* front = world.Spawn<Camera>("Front");
    auto* off = world.Spawn<Camera>("Off");
    // The new cameras get depths on either side of the first one's, so the expected order differs
    // from the creation order. The disabled camera is left out of the list and is not taken as
    // main, despite its tag.
    back->depth = -1.0f;
    front->depth = 2.0f;
    off->SetEnabled(false);
    front->gameObject()->tag = "MainCamera";
    off->gameObject()->tag = "MainCamera";

    EXPECT_EQ((std::vector<Camera*>{back, camera, front}), Camera::allCameras());
    EXPECT_EQ(3, Camera::allCamerasCount());
    EXPECT_EQ(front, Camera::main());

    // Only as many cameras are written as the array holds: two of the three, lowest depth first.
    Camera* firstTwo[2] = {};
    EXPECT_EQ(2, Camera::GetAllCameras(firstTwo));
    EXPECT_EQ(back, firstTwo[0]);

    camera->gameObject()->tag = "MainCamera";  // lower depth than front, so found first
    EXPECT_EQ(camera, Camera::main());
    // This takes the tagged cameras away one by one: one is inactive, one destroyed and one was
    // disabled before. The step comes before the checks so that the destruction has taken effect.
    camera->gameObject()->SetActive(false);
    Object::Destroy(front->gameObject());
    world.Step();
    EXPECT_EQ(nullptr, Camera::main());
    EXPECT_EQ((std::vector<Camera*>{back}), Camera::allCameras());
}

TEST_F(CameraTest, RenderGoesToTheInstalledHookAndAfterRenderCallbacksMayRemoveThemselves) {
    // Being static, the list can be used by the lambdas without a capture, but it also outlives
    // the test body, hence the clear.
    static std::vector<std::string> calls;
    calls.clear();
    camera->Render();  // no renderer yet: nothing happens
    // The after-render callbacks run because the hook invokes them; the camera's Render only
    // reaches the hook.
    Camera::SetRenderHook([](Camera& c) {
        calls.push_back("render " + c.gameObject()->name);
        c.InvokeAfterRender();
    });

    // The id is known only once the add returns, so the variable is declared first and captured by
    // reference. A copy would still hold 0 when the callback removes itself.
    int once = 0;
    once = camera->AddAfterRenderCallback([&](Camera& c) {
        calls.push_back("once");
        c.RemoveAfterRenderCallback(once);
        // A callback added while the callbacks run waits for the next render, so "added" first
        // appears after the second "every". The removal beside it must not make "every" be skipped
        // in the same round.
        c.AddAfterRenderCallback([](Camera&) { calls.push_back("added"); });
    });
    camera->AddAfterRenderCallback([](Camera&) { calls.push_back("every"); });

    camera->Render();
    camera->Render();
    // With the hook gone, the third render adds nothing to the six entries expected.
    Camera::SetRenderHook(nullptr);
    camera->Render();
    EXPECT_EQ((std::vector<std::string>{"render Camera", "once", "every", "render Camera", "every", "added"}),
              calls);
}

}  // namespace

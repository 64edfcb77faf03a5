/*
 * Checks which camera and transform the camera lookup picks, and how its conversions scale between
 * pixels, viewport and camera space. The lookup tests build small worlds from a rig, a service and
 * loose cameras, then hold the pair filled in by one call against the single getters. The
 * conversion tests fix the screen size and the orthographic size so that the expected numbers can
 * be worked out by hand. Errors are announced to a world's log before the code that raises them
 * runs, and each case has its own world so that no camera carries over.
 */
#include "game/foundation/util/camera_util.h"

#include <gtest/gtest.h>

#include "engine/camera/camera.h"
#include "engine/core/game_object.h"
#include "engine/core/screen.h"
#include "engine/core/transform.h"
#include "game/world/camera/camera_controller.h"
#include "game/world/camera/camera_service.h"
#include "testkit/test_world.h"

namespace cameralookup {

using engine::Camera;
using engine::Transform;
using engine::Vector2;

// The expected value comes first here; the tolerance absorbs float rounding.
void ExpectNear(Vector2 expected, Vector2 actual) {
    EXPECT_NEAR(expected.x, actual.x, 1e-5f);
    EXPECT_NEAR(expected.y, actual.y, 1e-5f);
}

// A null parent leaves the camera outside any rig. The main flag sets the tag that makes
// Camera::main() find it; orthographic is switched on because the conversions work from
// orthographicSize.
Camera* SpawnCamera(testkit::TestWorld& world, const char* name, engine::GameObject* parent, bool main) {
    auto* camera = world.Create(name, parent)->AddComponent<Camera>();
    if (main) camera->gameObject()->tag = Camera::kMainCameraTag;
    camera->orthographic = true;
    return camera;
}

/// A rig (controller, movement target, camera below it) and, elsewhere, a main camera.
struct Scene {
    // The world holds the objects that the pointers below refer to, so they are good only while
    // the Scene lives. A pointer stays null when its case leaves that part out.
    testkit::TestWorld world;
    CameraController* rig = nullptr;
    Transform* mover = nullptr;
    Camera* rigCamera = nullptr;
    Camera* mainCamera = nullptr;

    // Without a rig the constructor stops early, so rigCameraIsMain then has no effect.
    Scene(bool withRig, bool rigCameraIsMain, bool withMainCamera) {
        if (withMainCamera) mainCamera = SpawnCamera(world, "Main Camera", nullptr, true);
        if (!withRig) return;
        rig = world.Spawn<CameraController>("Camera Rig");
        // The camera hangs below the mover and the mover below the rig, so a search from the
        // camera up through its parents reaches the controller.
        mover = world.Create("Movement Target", rig->gameObject())->transform();
        rig->cameraMovementTarget = mover;
        rigCamera = SpawnCamera(world, "Rig Camera", mover->gameObject(), rigCameraIsMain);
    }
};

}  // namespace cameralookup

using namespace cameralookup;

TEST(CameraUtil, PrefersTheServiceCameraThenTheScenesRigThenTheMainCamera) {
    struct LookupCase {
        const char* label;
        bool withService;
        bool withRig;
        bool rigCameraIsMain;  // the service takes the main camera as its current one
        bool withMainCamera;
        // Each value names the expected camera and then the expected transform. A camera held by
        // the service comes with the rig's own transform, while a rig found in the scene gives its
        // movement target.
        enum { RigCameraAndRig, RigCameraAndMover, MainCameraAndItself, Nothing } expected;
    };
    const LookupCase cases[] = {
        {"service camera under a rig, whatever the main camera", true, true, true, false,
         LookupCase::RigCameraAndRig},
        {"no service: the rig's camera and movement target", false, true, false, true,
         LookupCase::RigCameraAndMover},
        {"a service without a camera falls back to the rig", true, true, false, false,
         LookupCase::RigCameraAndMover},
        {"neither: the main camera and its own transform", false, false, false, true,
         LookupCase::MainCameraAndItself},
        {"no camera at all", false, false, false, false, LookupCase::Nothing},
    };
    for (const LookupCase& c : cases) {
        SCOPED_TRACE(c.label);
        // The cameras have to exist before the service is spawned, because it takes the main
        // camera it finds at that moment.
        Scene scene(c.withRig, c.rigCameraIsMain, c.withMainCamera);
        if (c.withService) {
            // Sizing says so once it has a main camera to size.
            if (c.rigCameraIsMain || c.withMainCamera)
                scene.world.log().ExpectError("lists no supported aspect ratios");
            scene.world.Spawn<CameraService>("Camera Service");
        }
        if (c.expected == LookupCase::RigCameraAndRig) {
            // Another camera becomes the main one; the service keeps the camera it found.
            scene.rigCamera->gameObject()->tag = "Untagged";
            scene.mainCamera = SpawnCamera(scene.world, "Later Main Camera", nullptr, true);
            // Confirms that Camera::main() now disagrees with the service. Otherwise a lookup that
            // merely asked for the main camera would pass this case too.
            ASSERT_EQ(Camera::main(), scene.mainCamera);
        }

        Camera* camera = nullptr;
        Transform* cameraTransform = nullptr;
        CameraUtil::GetCameraAndCameraTransform(camera, cameraTransform);
        switch (c.expected) {
            case LookupCase::RigCameraAndRig:
                EXPECT_EQ(camera, scene.rigCamera);
                EXPECT_EQ(cameraTransform, scene.rig->transform());
                break;
            case LookupCase::RigCameraAndMover:
                EXPECT_EQ(camera, scene.rigCamera);
                EXPECT_EQ(cameraTransform, scene.mover);
                break;
            case LookupCase::MainCameraAndItself:
                EXPECT_EQ(camera, scene.mainCamera);
                EXPECT_EQ(cameraTransform, scene.mainCamera->transform());
                break;
            case LookupCase::Nothing:
                EXPECT_EQ(camera, nullptr);
                EXPECT_EQ(cameraTransform, nullptr);
                break;
        }
        // The single getters must give the same pair in every case, including null for both when
        // there is no camera.
        EXPECT_EQ(CameraUtil::GetCamera(), camera);
        EXPECT_EQ(CameraUtil::GetCameraTransform(), cameraTransform);
    }
}

TEST(CameraUtil, ABrokenRigIsReportedOnceAndStandsInWithItsOwnTransform) {
    {
        testkit::TestWorld world;
        world.log().ExpectError("has no CameraController on its object or above it");
        world.log().ExpectError("lists no supported aspect ratios");
        Camera* camera = SpawnCamera(world, "Loose Camera", nullptr, true);
        world.Spawn<CameraService>("Camera Service");
        // Three lookups against one counted error show that the report is not repeated per call,
        // although the fallback transform is returned each time.
        for (int i = 0; i < 3; ++i) EXPECT_EQ(CameraUtil::GetCameraTransform(), camera->transform());
        EXPECT_EQ(world.log().Count(engine::LogLevel::Error, "has no CameraController"), 1);
    }
    {
        testkit::TestWorld world;
        world.log().ExpectError("CameraController has no cameraMovementTarget");
        // With no service in this world the lookup goes through the scene's rig, which was never
        // given a movement target.
        auto* rig = world.Spawn<CameraController>("Camera Rig");
        for (int i = 0; i < 3; ++i) EXPECT_EQ(CameraUtil::GetCameraTransform(), rig->transform());
        EXPECT_EQ(world.log().Count(engine::LogLevel::Error, "the rig's own transform stands in"), 1);
    }
}

TEST(CameraUtil, ConvertsBetweenPixelsViewportAndCameraSpace) {
    testkit::TestWorld world;
    engine::Screen::SetSize(1000, 1000);
    Camera* camera = SpawnCamera(world, "Main Camera", nullptr, true);
    camera->orthographicSize = 5.0f;

    // The orthographic size is half the view height, so 5 means 10 units over 1000 pixels, or 0.01
    // units per pixel.
    EXPECT_FLOAT_EQ(CameraUtil::GetPixelToWorldUnitsConversionFactor(), 0.01f);
    ExpectNear({0.5f, 0.5f}, CameraUtil::CameraSpaceToViewportSpace({0, 0}));
    // The square screen makes the view 10 units wide too; 2.5 units are a quarter of it, added to
    // the centre at 0.5.
    ExpectNear({0.75f, 0.5f}, CameraUtil::CameraSpaceToViewportSpace({2.5f, 0}));
    // Pixel y runs downwards and camera y upwards, so pixel (0, 0) is the top left corner at (-5,
    // 5).
    ExpectNear({-5, 5}, CameraUtil::PixelSpaceToCameraSpace({0, 0}));
    ExpectNear({5, -5}, CameraUtil::PixelSpaceToCameraSpace({1000, 1000}));
    // An offset is scaled but not flipped: 100 of 1000 pixels is 0.1, and the negative y offset
    // lowers y from 0.5 to 0.4.
    ExpectNear({0.6f, 0.4f},
               CameraUtil::AddPixelsToNormalizedScreenCoordinate({0.5f, 0.5f}, camera, {100, -100}));
    ExpectNear({0.75f, 0.25f},
               CameraUtil::AddWorldUnitsToViewportPosition({0.5f, 0.5f}, {2.5f, -2.5f}, camera));
}

TEST(CameraUtil, ConversionsWithoutAUsableCameraSaySoAndChangeNothing) {
    testkit::TestWorld world;
    world.log().ExpectError("No game camera to convert pixels to world units");
    world.log().ExpectError("needs a game camera with a positive orthographic size");
    world.log().ExpectError("needs a main camera");
    world.log().ExpectError("was given no camera");

    // Without a camera, the conversions that produce a new position or factor return zero, whereas
    // the two Add functions hand back the position they were given.
    EXPECT_EQ(CameraUtil::GetPixelToWorldUnitsConversionFactor(), 0.0f);
    ExpectNear({0, 0}, CameraUtil::CameraSpaceToViewportSpace({1, 1}));
    ExpectNear({0, 0}, CameraUtil::PixelSpaceToCameraSpace({1, 1}));
    ExpectNear({0.3f, 0.4f}, CameraUtil::AddWorldUnitsToViewportPosition({0.3f, 0.4f}, {1, 1}, nullptr));
    ExpectNear({0.3f, 0.4f},
               CameraUtil::AddPixelsToNormalizedScreenCoordinate({0.3f, 0.4f}, nullptr, {1, 1}));

    // A camera of size 0 would scale every pixel to nothing and every unit to infinity.
    Camera* flat = SpawnCamera(world, "Flat Camera", nullptr, true);
    flat->orthographicSize = 0.0f;
    ExpectNear({0.3f, 0.4f}, CameraUtil::AddWorldUnitsToViewportPosition({0.3f, 0.4f}, {1, 1}, flat));
}

/*
 * Checks how the camera service picks a supported screen shape, turns its block count into an
 * orthographic size, and keeps the pixel figures current. The helpers build shapes, a tagged main
 * camera and a service, and most tests create the camera before the service because sizing happens
 * in the service's set-up step. The last tests build both in one activation batch instead, with
 * the service first, and rely on the game's execution order to size the camera all the same.
 * Expected log errors are declared before the step that raises them.
 */
#include "game/world/camera/camera_service.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/camera/camera.h"
#include "engine/core/activation_batch.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/screen.h"
#include "engine/math/mathf.h"
#include "engine/reflect/type_registry.h"
#include "engine/reflect/value.h"
#include "engine/scene/engine_types.h"
#include "engine/scene/scene_file.h"
#include "game/foundation/services/game_execution_order.h"
#include "game/world/camera/camera_controller.h"
#include "game/world/camera/register_camera_types.h"
#include "testkit/test_world.h"

namespace camerasizing {

using AspectRatioInfo = CameraService::AspectRatioInfo;
using ZoomLevels = AspectRatioInfo::ZoomLevels;

// Leaves the zoom factors at their defaults, so tests that need particular factors set them
// afterwards.
AspectRatioInfo Shape(std::string name, float aspect, float blocks) {
    AspectRatioInfo info;
    info.name = std::move(name);
    info.aspectRatio = aspect;
    info.numHorizontalBlocks = blocks;
    return info;
}

/// A shape whose full view (2 x size high, aspect x that wide) is height x width.
AspectRatioInfo ShapeOfArea(float height, float width) {
    // The size is half the view height, so height 20 and width 11 give size 10 and aspect 0.55,
    // and the block count is worked back from those two.
    const float aspect = width / height;
    return Shape("area", aspect,
                 CameraService::CalculateNumHorizontalBlocksThatFitInCamera(height * 0.5f, aspect));
}

engine::Camera* MainCamera(testkit::TestWorld& world, float aspect) {
    auto* camera = world.Spawn<engine::Camera>("Main Camera");
    // The tag is set before the service is created, as the service has to find this camera during
    // its own set-up.
    camera->gameObject()->tag = engine::Camera::kMainCameraTag;
    camera->orthographic = true;
    camera->SetAspect(aspect);
    return camera;
}

/// A service whose designer fields are in place before its set-up step, as a scene load gives them.
CameraService* SizedService(testkit::TestWorld& world, std::vector<AspectRatioInfo> shapes,
                            bool customSize = false) {
    engine::GameObject* object = world.Create("Camera Service");
    // The object is inactive while the component is added, which holds back the set-up step until
    // the fields below are filled. Adding it to an active object would size the camera from an
    // empty shape list.
    object->SetActive(false);
    auto* service = object->AddComponent<CameraService>();
    service->supportedAspectRatios = std::move(shapes);
    service->usingCustomCameraSize = customSize;
    object->SetActive(true);
    return service;
}

struct SizingCase {
    const char* label;
    std::vector<AspectRatioInfo> shapes;
    float deviceAspect;
    // Index into shapes of the entry the service is expected to choose.
    int chosen;
};

}  // namespace camerasizing

using namespace camerasizing;

TEST(CameraService, SizesTheCameraFromTheFirstShapeWithinToleranceElseTheNearest) {
    // In the first case the distances from 0.47 are 0.03 and 0.01. Both are within tolerance, so
    // list order decides and not closeness. In the second both distances are 0.25, so a later
    // shape must be strictly nearer to win. In the third they are 0.45 and 0.15, so the second
    // shape wins.
    const SizingCase cases[] = {
        {"first within 0.05 beats a nearer later shape",
         {Shape("a", 0.5f, 8), Shape("b", 0.46f, 10)},
         0.47f,
         0},
        {"equal distances keep the earlier shape", {Shape("a", 0.75f, 8), Shape("b", 0.25f, 10)}, 0.5f, 0},
        {"the nearest when none is within 0.05", {Shape("a", 0.3f, 8), Shape("b", 0.9f, 10)}, 0.75f, 1},
        {"a shape without a usable aspect is skipped",
         {Shape("broken", 0.0f, 9), Shape("b", 0.5f, 10)},
         0.5f,
         1},
    };
    for (const SizingCase& c : cases) {
        SCOPED_TRACE(c.label);
        testkit::TestWorld world;
        // One error is expected for each shape without a positive aspect. The negated comparison
        // would also count a NaN aspect.
        for (const AspectRatioInfo& shape : c.shapes)
            if (!(shape.aspectRatio > 0.0f))
                world.log().ExpectError("needs a positive aspect ratio and block count");
        engine::Camera* camera = MainCamera(world, c.deviceAspect);
        CameraService* service = SizedService(world, c.shapes);

        const AspectRatioInfo& expected = c.shapes[c.chosen];
        EXPECT_EQ(service->currentAspectRatio().name, expected.name);
        // The size uses the chosen shape's aspect, not the device's. For the first case 8 x
        // 1.41421 / 0.5 x 0.5 is about 11.314, whereas the device aspect 0.47 would give about
        // 12.04.
        EXPECT_FLOAT_EQ(camera->orthographicSize,
                        expected.numHorizontalBlocks * 1.4142135f / expected.aspectRatio * 0.5f);
        EXPECT_EQ(service->GetCurrentCamera(), camera);
    }
}

TEST(CameraService, NineBlocksAcrossASixteenByNineScreen) {
    testkit::TestWorld world;
    engine::Camera* camera = MainCamera(world, 0.5625f);
    SizedService(world, {Shape("16:9", 0.5625f, 9)});

    // Nine block diagonals, 9 x 1.41421 = 12.728, span the width. Dividing by 0.5625 gives a
    // height of 22.627, and half of that is the size.
    EXPECT_NEAR(camera->orthographicSize, 11.3137f, 1e-4f);
    EXPECT_NEAR(2.0f * camera->orthographicSize * 0.5625f, 12.728f, 1e-3f);
}

TEST(CameraService, CustomSizeLeavesTheCameraAndTheChosenShapeAlone) {
    testkit::TestWorld world;
    engine::Camera* camera = MainCamera(world, 0.5f);
    camera->orthographicSize = 7.0f;
    CameraService* service = SizedService(world, {Shape("a", 0.5f, 9)}, true);
    // An explicit update must respect the custom size flag just as the set-up step does.
    service->UpdateCameraSize();

    EXPECT_EQ(camera->orthographicSize, 7.0f);
    // No shape was chosen, so the current one is still the empty default with zero aspect and zero
    // blocks.
    EXPECT_EQ(service->currentAspectRatio().name, "");
    EXPECT_EQ(service->currentAspectRatio().aspectRatio, 0.0f);
    EXPECT_EQ(service->currentAspectRatio().numHorizontalBlocks, 0.0f);
}

TEST(CameraService, WithoutShapesTheCameraKeepsItsSizeAndZoomMovesGetNoSize) {
    testkit::TestWorld world;
    world.log().ExpectError("lists no supported aspect ratios");
    engine::Camera* camera = MainCamera(world, 0.5f);
    camera->orthographicSize = 6.0f;
    CameraService* service = SizedService(world, {});

    EXPECT_EQ(world.log().Count(engine::LogLevel::Error, "lists no supported aspect ratios"), 1);
    EXPECT_EQ(camera->orthographicSize, 6.0f);
    const AspectRatioInfo& current = service->currentAspectRatio();
    // NaN is the marker for "no size". It never compares equal to itself, so it has to be tested
    // with isnan and not with an equality check.
    EXPECT_TRUE(std::isnan(CameraService::CalculateCameraSizeForNumHorizontalBlocks(
        current.numHorizontalBlocks * current.GetZoomLevel(ZoomLevels::Wide), current.aspectRatio)));
    // A block count over an aspect of 0 would be an infinite size, which a move would apply.
    EXPECT_TRUE(std::isnan(Shape("no aspect", 0.0f, 9).GetCameraSize()));
}

TEST(CameraService, ZoomLevelsPickTheirFactorAndDefaultIsOne) {
    // Each factor gets its own value, so a level that reads another level's field shows up as a
    // wrong number.
    AspectRatioInfo info = Shape("a", 0.5f, 9);
    info.plinthZoom = 2;
    info.closeZoom = 3;
    info.mediumCloseZoom = 4;
    info.wideZoom = 5;
    info.levelSelectWideZoom = 6;
    info.titleScreenZoom = 7;
    info.rotatorsTutWelcomeChildZoom = 8;
    const std::pair<ZoomLevels, float> cases[] = {
        {ZoomLevels::Default, 1},
        {ZoomLevels::Plinth, 2},
        {ZoomLevels::Close, 3},
        {ZoomLevels::MediumClose, 4},
        {ZoomLevels::Wide, 5},
        {ZoomLevels::LevelSelectWide, 6},
        {ZoomLevels::TitleScreenZoom, 7},
        {ZoomLevels::RotatorsTutWelcomeChild, 8},
        {static_cast<ZoomLevels>(99), 1},
    };
    for (const auto& [level, factor] : cases) {
        SCOPED_TRACE(static_cast<int>(level));
        EXPECT_EQ(info.GetZoomLevel(level), factor);
    }
}

TEST(CameraService, RefreshesThePixelSizeEveryFrame) {
    testkit::TestWorld world;
    engine::Screen::SetSize(1000, 2000);
    engine::Camera* camera = MainCamera(world, 0.5f);
    CameraService* service = SizedService(world, {Shape("a", 0.5f, 9)});
    world.Step();
    EXPECT_EQ(service->pixelWidth, 1000.0f);
    EXPECT_EQ(service->pixelHeight, 2000.0f);
    // World units per pixel: the full view height, twice the orthographic size, divided by the
    // screen height in pixels.
    EXPECT_FLOAT_EQ(service->pixelsToTavikUnits, 2.0f * camera->orthographicSize / 2000.0f);

    // The size is changed by hand to show that a frame reads it and does not size the camera
    // again: 2 x 4 / 1000 = 0.008.
    camera->orthographicSize = 4.0f;
    engine::Screen::SetSize(500, 1000);
    world.Step();
    EXPECT_EQ(service->pixelWidth, 500.0f);
    EXPECT_EQ(service->pixelHeight, 1000.0f);
    EXPECT_FLOAT_EQ(service->pixelsToTavikUnits, 0.008f);
}

TEST(CameraService, WithoutACameraNothingIsSizedOrRefreshedAndNothingLogged) {
    testkit::TestWorld world;
    // The shape list is empty, yet no error is declared here: without a camera the service does
    // not get as far as reporting the list.
    CameraService* service = SizedService(world, {});
    world.Step();
    EXPECT_EQ(service->GetCurrentCamera(), nullptr);
    EXPECT_EQ(service->pixelHeight, 0.0f);
    EXPECT_EQ(service->pixelsToTavikUnits, 0.0f);
}

TEST(CameraService, SafeAreaIsWhatEveryShapeShowsAndUnsafeWhatSomeShapeShows) {
    struct AreaCase {
        const char* label;
        std::vector<AspectRatioInfo> shapes;
        float safeHeight, safeWidth, unsafeHeight, unsafeWidth;
    };
    const float max = engine::Mathf::MaxValue;
    // The safe area takes the smallest height and width less 1, so 20 and 11 become 19 and 10. The
    // unsafe area takes the largest plus 1, so 24 and 12 become 25 and 13. With no shapes the
    // searches keep their starting values.
    const AreaCase cases[] = {
        {"two shapes", {ShapeOfArea(20, 11), ShapeOfArea(24, 12)}, 19, 10, 25, 13},
        {"no shapes: the starting extremes", {}, max, max, -max, -max},
    };
    for (const AreaCase& c : cases) {
        SCOPED_TRACE(c.label);
        testkit::TestWorld world;
        // There is no main camera in this world, because the area calculations need only the shape
        // list. It also means the empty list logs no error.
        CameraService* service = SizedService(world, c.shapes);
        float height = 0, width = 0;
        service->CalculateSafeArea(height, width);
        EXPECT_NEAR(height, c.safeHeight, 1e-4f);
        EXPECT_NEAR(width, c.safeWidth, 1e-4f);
        // Writes into the same two variables, so the safe results have to be checked before this
        // call.
        service->CalculateUnsafeArea(height, width);
        EXPECT_NEAR(height, c.unsafeHeight, 1e-4f);
        EXPECT_NEAR(width, c.unsafeWidth, 1e-4f);
    }
}

TEST(CameraService, SizesTheMainCameraWhateverOrderTheSceneBuildsThemIn) {
    testkit::TestWorld world;
    // Has to be in place before the batch ends, since that is when the order of the set-up steps
    // matters.
    ApplyGameExecutionOrder();
    CameraService* service = nullptr;
    engine::Camera* camera = nullptr;
    {
        // Holds back set-up until the closing brace, so the shapes can still be assigned after the
        // spawn and the camera may come second.
        engine::ActivationBatch batch;
        service = world.Spawn<CameraService>("Camera Service");
        service->supportedAspectRatios = {Shape("a", 0.5f, 9)};
        camera = MainCamera(world, 0.5f);
    }
    EXPECT_EQ(service->GetCurrentCamera(), camera);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 9 * 1.4142135f / 0.5f * 0.5f);
}

TEST(CameraService, SceneDataNamesTheCameraTypesTheirFieldsAndMethods) {
    testkit::TestWorld world;
    engine::RegisterEngineTypes();
    RegisterCameraTypes();
    RegisterCameraTypes();  // a second call changes nothing and logs nothing
    ApplyGameExecutionOrder();

    // The service comes before the camera in the file, and the table holds a record and an enum.
    const char* scene = R"({"objects": [
        {"ref": 1, "name": "Camera Service", "components": [{"type": "CameraService", "fields": {
            "supportedAspectRatios": [{"name": "16:9", "aspectRatio": 0.5625, "numHorizontalBlocks": 9,
                                       "wideZoom": 1.5}],
            "editTimeZoomLevel": "Wide"}}]},
        {"ref": 2, "name": "Rig", "components": [{"type": "CameraController", "fields": {
            "cameraOrientationSpace": {"ref": 3}, "cameraMovementTarget": {"ref": 4},
            "followSpringConstant": 100, "cameraRegion": {"ref": 6}}}],
         "children": [{"ref": 3, "name": "Orientation", "children": [{"ref": 4, "name": "Movement Target",
            "children": [{"ref": 5, "name": "Camera", "tag": "MainCamera",
                          "components": [{"type": "engine.Camera", "fields": {"orthographic": true}}]}]}]}]},
        {"ref": 6, "name": "Region", "components": [{"type": "CameraRegion"}]}
    ]})";
    {
        // The whole scene is built before anything is set up, so references to objects further
        // down the text, such as 3, 4 and 6 in the rig, are resolved by then.
        engine::ActivationBatch batch;
        ASSERT_TRUE(
            engine::SceneFiles::BuildFromText(*engine::SceneManager::SceneForNewObjects(), scene, "Test"));
    }

    ASSERT_TRUE(CameraService::IsValid());
    CameraService* service = CameraService::Instance().Get();
    const engine::Camera* camera = service->GetCurrentCamera();
    ASSERT_NE(camera, nullptr);
    // The scene gives the camera no aspect, but with a single usable shape that one is chosen
    // either way, as a match or as the nearest.
    EXPECT_NEAR(camera->orthographicSize, 11.3137f, 1e-4f);
    EXPECT_EQ(service->currentAspectRatio().GetZoomLevel(ZoomLevels::Wide), 1.5f);
    EXPECT_EQ(service->editTimeZoomLevel, ZoomLevels::Wide);

    CameraController* rig = CameraController::Instance().Get();
    ASSERT_NE(rig, nullptr);
    EXPECT_EQ(rig->followSpringConstant, 100.0f);
    // The scene text refers to an object by number, while the field holds that object's transform.
    ASSERT_NE(rig->cameraMovementTarget.Get(), nullptr);
    EXPECT_EQ(rig->cameraMovementTarget->gameObject()->name, "Movement Target");
    ASSERT_NE(rig->cameraRegion.Get(), nullptr);

    const engine::TypeInfo* rigType = engine::TypeRegistry::Find("CameraController");
    ASSERT_NE(rigType, nullptr);
    const std::vector<engine::Value> lookAt{engine::Vector3(1, 2, 3), true};
    // The arguments go by position as generic values. No frame is stepped before the check, so the
    // move has to take effect within the call. The parents sit at the origin, which makes the
    // local position equal to the world point.
    ASSERT_TRUE(rigType->Invoke("LookAtWorldPoint", rig, lookAt));
    EXPECT_EQ(rig->cameraMovementTarget->localPosition(), engine::Vector3(1, 2, 3));
    ASSERT_TRUE(rigType->Invoke("UnconstrainedMovement", rig, {}));
    // Lifting the constraint also clears the region reference that the scene data had filled in.
    EXPECT_EQ(rig->cameraRegion.Get(), nullptr);
}

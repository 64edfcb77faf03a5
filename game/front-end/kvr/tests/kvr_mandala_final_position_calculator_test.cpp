// KVRMandalaFinalPositionCalculator: the point of a rectangle's corners at given fractions, the resting
// point halfway between two on-screen rectangles set a distance in front of the camera, and Move easing
// the mandala onto a target that moves meanwhile.

#include "game/front-end/kvr/kvr_mandala_final_position_calculator.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "engine/camera/camera.h"
#include "engine/core/routine_scheduler.h"
#include "engine/core/time.h"
#include "game/front-end/kvr/register_kvr_types.h"
#include "game/world/camera/camera_service.h"
#include "testkit/ui_scene.h"

namespace {

/// A 200 x 100 screen with an orthographic camera at the origin looking along +z (size 5: the screen is
/// 20 x 10 world units), named by the camera service; a top border over the upper band and a text
/// rectangle below it; the calculator 4 units in front of the camera. Frames last 0.125 s.
struct MandalaScene {
    testkit::UiScene ui;
    engine::Camera* camera = nullptr;
    engine::RectTransform* topBorder = nullptr;
    engine::RectTransform* text = nullptr;
    KVRMandalaFinalPositionCalculator* calculator = nullptr;
    engine::Transform* mandala = nullptr;

    MandalaScene() {
        engine::Time::SetFrameTime(0.125f);
        RegisterKvrTypes();
        camera = ui.world.Spawn<engine::Camera>("Main Camera");
        camera->orthographic = true;
        camera->orthographicSize = 5.0f;
        engine::GameObject* services = ui.world.Create("Camera Service");
        services->SetActive(false);
        auto* cameraService = services->AddComponent<CameraService>();
        cameraService->usingCustomCameraSize = true;
        cameraService->SetCurrentCamera(camera);
        services->SetActive(true);
        topBorder = ui.Box("Top Border", 0, 80, 200, 20);
        text = ui.Box("Text", 50, 10, 100, 20);
        mandala = ui.world.Create("Mandala")->transform();
        mandala->SetPosition({5.0f, 5.0f, 4.0f});
        calculator = ui.world.Spawn<KVRMandalaFinalPositionCalculator>("Mandala Target");
        calculator->_mandalaObject = mandala;
        calculator->_topBorder = topBorder;
        calculator->_text = text;
        calculator->_topBorderOffset = {0.5f, 0.5f};
        calculator->_textOffset = {0.0f, 0.0f};
        calculator->_distanceFromCamera = 4.0f;
        calculator->_moveCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    }
};

void ExpectNear(engine::Vector3 actual, engine::Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST(KVRMandalaFinalPositionCalculator, GetScreenPointTakesFractionsAlongTheBottomAndUpTheRightEdge) {
    const std::array<engine::Vector3, 4> corners = {engine::Vector3(0, 0, 0), engine::Vector3(0, 100, 0),
                                                    engine::Vector3(200, 100, 0), engine::Vector3(200, 0, 0)};
    ExpectNear(KVRMandalaFinalPositionCalculator::GetScreenPoint(corners, 0.5f, 0.5f), {100, 50, 0});
    ExpectNear(KVRMandalaFinalPositionCalculator::GetScreenPoint(corners, 1.0f, 0.0f), {200, 0, 0});
    ExpectNear(KVRMandalaFinalPositionCalculator::GetScreenPoint(corners, 0.25f, 1.0f), {50, 100, 0});
}

TEST(KVRMandalaFinalPositionCalculator, TheTargetIsHalfwayBetweenTheRectanglesPointsInFrontOfTheCamera) {
    MandalaScene m;
    // Border point (100, 90), text point (50, 10): halfway is pixel (75, 50), world (-2.5, 0) on the
    // camera's plane, then 4 along +z.
    ExpectNear(m.calculator->GetTargetPoint(), {-2.5f, 0.0f, 4.0f});
    m.ui.world.Step();
    ExpectNear(m.calculator->transform()->position(), {-2.5f, 0.0f, 4.0f});
}

TEST(KVRMandalaFinalPositionCalculator, MoveEasesOntoAMovingTargetAndEndsExactlyOnIt) {
    MandalaScene m;
    m.ui.world.Step();
    auto move = m.calculator->StartCoroutine(m.calculator->Move(1.0f));
    ExpectNear(m.mandala->position(), {5.0f, 5.0f, 4.0f});
    m.ui.world.Step(3);
    // Three eighths of the way from the start to (-2.5, 0, 4).
    ExpectNear(m.mandala->position(), {5.0f - 7.5f * 0.375f, 5.0f - 5.0f * 0.375f, 4.0f});

    // The text rises 20 pixels: the target rises 1 unit, and the mandala follows.
    m.text->SetOffsetMin({50, 30});
    m.text->SetOffsetMax({150, 50});
    for (int i = 0; i < 20 && move->IsRunning(); ++i) m.ui.world.Step();
    EXPECT_FALSE(move->IsRunning());
    const engine::Vector3 target = m.calculator->transform()->position();
    ExpectNear(target, {-2.5f, 1.0f, 4.0f});
    EXPECT_EQ(m.mandala->position().x, target.x);
    EXPECT_EQ(m.mandala->position().y, target.y);
    EXPECT_EQ(m.mandala->position().z, target.z);

    // No time to take: placed at once.
    m.mandala->SetPosition({0.0f, 0.0f, 0.0f});
    auto instant = m.calculator->StartCoroutine(m.calculator->Move(0.0f));
    EXPECT_FALSE(instant->IsRunning());
    ExpectNear(m.mandala->position(), target);
}

}  // namespace

// KVRDioramaButton: placed once, in its first frame, where the screen's bottom-left corner meets the plane
// through its parent, plus its offset; a tap invokes its click list, a drag that begins on it reaches no
// other driver, and a switched-off button takes nothing.

#include "game/front-end/kvr/kvr_diorama_button.h"

#include <gtest/gtest.h>

#include "engine/physics/box_collider.h"
#include "game/front-end/kvr/register_kvr_types.h"
#include "testkit/game/input_scene.h"

namespace {

using engine::TouchPhase;

/// The input scene's camera moved to the origin (looking along +z, orthographic size 5 on 1080 x 1920),
/// the button under a parent at z 10 with offset (0.5, 0.25, 0), and a driver behind it that takes taps
/// and drags.
struct DioramaScene {
    inputtest::InputScene scene;
    engine::GameObject* parent = nullptr;
    KVRDioramaButton* button = nullptr;
    inputtest::RecordingDriver* behind = nullptr;
    int clicks = 0;

    DioramaScene() {
        RegisterKvrTypes();
        scene.camera->transform()->SetPosition({0.0f, 0.0f, 0.0f});
        parent = scene.world.Create("Diorama");
        parent->transform()->SetPosition({1.0f, 2.0f, 10.0f});
        engine::GameObject* object = scene.world.Create("Diorama Button", parent);
        object->AddComponent<engine::BoxCollider>();
        button = scene.AddCollected<KVRDioramaButton>(object);
        button->_buttonParent = parent->transform();
        button->_localOffset = {0.5f, 0.25f, 0.0f};
        button->_onClick.AddListener([this] { ++clicks; });
        behind = scene.AddDriver("Behind", {-2.3125f, -4.75f, 12.0f}, true, true);
        scene.StartInput();
    }
    /// The pixel over the placed button.
    static engine::Vector2 ButtonPixel() { return inputtest::Pixel(-2.3125f, -4.75f); }
};

TEST(KVRDioramaButton, PlacesItselfOnTheScreensBottomLeftCornerOnceInItsFirstFrame) {
    DioramaScene d;
    d.scene.Hold();
    const engine::Vector3 placed = d.button->transform()->position();
    EXPECT_NEAR(placed.x, -2.8125f + 0.5f, 1e-4f);
    EXPECT_NEAR(placed.y, -5.0f + 0.25f, 1e-4f);
    EXPECT_NEAR(placed.z, 10.0f, 1e-4f);

    d.parent->transform()->SetPosition({1.0f, 2.0f, 20.0f});
    d.scene.camera->transform()->SetPosition({3.0f, 0.0f, 0.0f});
    d.scene.Hold(2);
    EXPECT_NEAR(d.button->transform()->localPosition().z, 0.0f, 1e-4f) << "moves with its parent only";
    EXPECT_NEAR(d.button->transform()->position().x, placed.x, 1e-4f) << "not placed again";
}

TEST(KVRDioramaButton, ATapClicksItADragStartingOnItReachesNoOtherDriverAndOffItTakesNothing) {
    {
        DioramaScene d;
        d.scene.Hold();
        d.scene.Touch(TouchPhase::Began, DioramaScene::ButtonPixel());
        d.scene.Touch(TouchPhase::Ended, DioramaScene::ButtonPixel());
        EXPECT_EQ(d.clicks, 1);
        EXPECT_EQ(d.behind->Calls(), "");
    }
    {
        DioramaScene d;
        d.scene.Hold();
        d.scene.Touch(TouchPhase::Began, DioramaScene::ButtonPixel());
        for (float x = 20.0f; x <= 200.0f; x += 20.0f)
            d.scene.Touch(TouchPhase::Moved, DioramaScene::ButtonPixel() + engine::Vector2(x, x));
        d.scene.Touch(TouchPhase::Ended, DioramaScene::ButtonPixel() + engine::Vector2(200.0f, 200.0f));
        EXPECT_EQ(d.clicks, 0);
        EXPECT_EQ(d.behind->Calls(), "") << "the drag belongs to the button";
    }
    {
        DioramaScene d;
        d.button->buttonEnabled = false;
        d.scene.Hold();
        d.scene.Touch(TouchPhase::Began, DioramaScene::ButtonPixel());
        d.scene.Touch(TouchPhase::Ended, DioramaScene::ButtonPixel());
        EXPECT_EQ(d.clicks, 0);
        EXPECT_NE(d.behind->Calls(), "") << "the touch went through to the driver behind";
    }
}

}  // namespace

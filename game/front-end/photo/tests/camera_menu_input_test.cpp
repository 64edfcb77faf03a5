// Photo mode's touch reader with raw engine touches: which fingers reach the pan controller, touches
// over other UI, a disabled controller, hand-over on move, and cancelled touches.

#include "game/front-end/photo/camera_menu_input.h"

#include <gtest/gtest.h>

#include "engine/camera/camera.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "game/front-end/photo/register_photo_types.h"
#include "game/world/camera/camera_pan_controller.h"
#include "game/world/camera/camera_service.h"
#include "game/world/camera/register_camera_types.h"
#include "testkit/ui_scene.h"

namespace {

using engine::TouchPhase;

/// A 1080 x 1920 screen with a game camera carrying the pan controller in camera mode, the camera
/// service naming it, a full-screen UI panel (photo mode's own) and the reader.
struct InputScene {
    testkit::UiScene ui{1080, 1920};
    engine::Camera* camera = nullptr;
    CameraPanController* pan = nullptr;
    CameraMenuInput* input = nullptr;
    engine::GameObject* panel = nullptr;
    engine::GameObject* otherUi = nullptr;

    explicit InputScene(bool interactionOnMove = false) {
        RegisterCameraTypes();
        RegisterPhotoTypes();
        ui.world.log().AllowError("lists no supported aspect ratios");
        engine::GameObject* cameraObject = ui.world.Create("GameCamera");
        cameraObject->tag = "MainCamera";
        camera = cameraObject->AddComponent<engine::Camera>();
        camera->orthographic = true;
        camera->orthographicSize = 10.0f;
        pan = cameraObject->AddComponent<CameraPanController>();
        // The reader is given no controller; the first test checks that it finds this one through
        // the service's current camera.
        ui.world.Spawn<CameraService>("CameraService")->SetCurrentCamera(camera);
        panel = ui.ImageAt("Photo Panel", 0, 0, 1080, 1920, engine::Color(0, 0, 0, 0))->gameObject();
        // Overlaps the full-screen panel in a 10 x 10 corner, so a touch at (5, 5) is over this
        // object while the default finger at (500, 900) is over the panel alone.
        otherUi = ui.ImageAt("Other Button", 0, 0, 10, 10, engine::Color(1, 1, 1, 1))->gameObject();
        input = ui.world.Spawn<CameraMenuInput>("Photo Input");
        input->inputUIPanel = panel;
        input->interactionOnMove = interactionOnMove;
        ui.world.Step();
        pan->EnableCameraMode();
    }

    // Only hands the touch to the input device; the reader acts on it in the next Frame(). Several
    // calls before one Frame() therefore arrive together, as two fingers landing in the same
    // frame.
    void Finger(int id, TouchPhase phase, engine::Vector2 at = {500, 900}) {
        engine::Input::Device().Touch(id, at, phase);
    }
    void Frame() { ui.world.Step(); }
};

}  // namespace

TEST(CameraMenuInput, OnlyFingersZeroAndOneReachThePanController) {
    InputScene s;
    // Finger 2 goes down alone, so a count of 0 can't come from a limit of two fingers. It is
    // never lifted, so the later count of 2 also shows that it is still left out while fingers 0
    // and 1 are down.
    s.Finger(2, TouchPhase::Began);
    s.Frame();
    EXPECT_EQ(s.pan->touchCount(), 0) << "finger 2 never reaches it";
    s.Finger(0, TouchPhase::Began, {400, 900});
    s.Finger(1, TouchPhase::Began, {600, 900});
    s.Frame();
    EXPECT_EQ(s.pan->touchCount(), 2);
    EXPECT_EQ(s.input->panController(), s.pan) << "found on the camera service's current camera";
    s.Finger(0, TouchPhase::Ended);
    s.Finger(1, TouchPhase::Canceled);  // a cancelled touch counts as ended
    s.Frame();
    EXPECT_EQ(s.pan->touchCount(), 0);
    // The record must let go of its controller too, not just drop out of the controller's count.
    EXPECT_EQ(s.input->GetTouchForFingerId(1).GetDriver(), nullptr);
}

TEST(CameraMenuInput, ATouchOverTheUiIsDroppedWhileAnotherUiObjectIsSelected) {
    // Both UI objects are selectable, so a press on one keeps it selected.
    struct Case {
        const char* name;
        bool onOtherButton;
        int reaching;
    };
    const Case cases[] = {
        {"on the photo panel, which is selected", false, 1},
        {"on another button, which is selected", true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InputScene s;
        s.panel->AddComponent<engine::Button>();
        s.otherUi->AddComponent<engine::Button>();
        // Selected by hand before the touch, so the very first frame already has the selection the
        // case is about.
        engine::EventSystem::current()->SetSelectedGameObject(c.onOtherButton ? s.otherUi : s.panel);
        s.Finger(0, TouchPhase::Began, c.onOtherButton ? engine::Vector2{5, 5} : engine::Vector2{500, 900});
        s.Frame();
        EXPECT_EQ(s.pan->touchCount(), c.reaching);
        // One pixel on, (6, 6) is still inside the 10 x 10 button, so the moved touch is over the
        // same UI as the first.
        s.Finger(0, TouchPhase::Moved, c.onOtherButton ? engine::Vector2{6, 6} : engine::Vector2{510, 900});
        s.Frame();
        EXPECT_EQ(s.pan->touchCount(), c.reaching) << "dropped in every frame it is over that UI";
    }
}

TEST(CameraMenuInput, ADisabledControllerGetsNoNewTouchAndLosesItsOwnAtTheNextMove) {
    // A resting finger must lose a disabled controller just as a moving one does, so both phases
    // run, each on a scene of its own.
    for (const TouchPhase next : {TouchPhase::Moved, TouchPhase::Stationary}) {
        SCOPED_TRACE(next == TouchPhase::Moved ? "moved" : "stationary");
        InputScene s;
        s.Finger(0, TouchPhase::Began);
        s.Frame();
        ASSERT_EQ(s.input->GetTouchForFingerId(0).GetDriver(), s.pan);

        s.pan->DisableInput();
        EXPECT_EQ(s.input->GetTouchForFingerId(0).GetDriver(), s.pan) << "kept until its next frame";
        s.Finger(1, TouchPhase::Began);
        // (500, 900) repeats the place where the finger landed, so the stationary touch really
        // rests; the moved one goes 20 pixels right.
        s.Finger(0, next, next == TouchPhase::Moved ? engine::Vector2{520, 900} : engine::Vector2{500, 900});
        s.Frame();
        EXPECT_EQ(s.input->GetTouchForFingerId(1).GetDriver(), nullptr) << "not handed to a disabled one";
        EXPECT_EQ(s.input->GetTouchForFingerId(0).GetDriver(), nullptr);
        EXPECT_EQ(s.pan->touchCount(), 0);
    }
}

TEST(CameraMenuInput, AMovingFingerWithoutAnOwnerIsHandedOverOnlyWithInteractionOnMove) {
    for (const bool onMove : {false, true}) {
        SCOPED_TRACE(onMove ? "interaction on move" : "no interaction on move");
        InputScene s(onMove);
        // With input off while the finger lands, its record gets no owner. Turning input on before
        // the move leaves one question: whether a move alone can hand a finger over.
        s.pan->DisableInput();
        s.Finger(0, TouchPhase::Began);
        s.Frame();
        s.pan->EnableInput();
        s.Finger(0, TouchPhase::Moved, {540, 900});
        s.Frame();
        EXPECT_EQ(s.pan->touchCount(), onMove ? 1 : 0);
        EXPECT_EQ(s.input->GetTouchForFingerId(0).GetDriver() != nullptr, onMove);
    }
}

TEST(CameraMenuInput, EndingTouchesWithoutAnOwnerIsHarmless) {
    InputScene s;
    s.Finger(0, TouchPhase::Ended);
    s.Frame();
    // The ended touch above went through the reader's own frame; this direct call is the other way
    // to end touches, again with no controller to tell.
    s.input->EndAllTouches();
    EXPECT_EQ(s.pan->touchCount(), 0);
}

TEST(CameraMenuInput, AMouseButtonFillsARecordOnlyWhileHeldOrJustReleased) {
    InputScene s;
    // A record of the test's own, so what it holds comes from the calls below and not from the
    // reader's frames.
    GameTouch record(0);
    engine::InputDevice& device = engine::Input::Device();
    // The steps share one device and run in order: holding needs the press before it, and the
    // release needs the button still down.
    struct Step {
        const char* name;
        void (*act)(engine::InputDevice&);
        TouchPhase expected;
    };
    const Step steps[] = {
        {"pressed", [](engine::InputDevice& d) { d.PressPointer(0); }, TouchPhase::Began},
        {"held still", [](engine::InputDevice&) {}, TouchPhase::Stationary},
        {"held and moved",
         [](engine::InputDevice& d) {
             d.MovePointer({300, 400});
         },
         TouchPhase::Moved},
        {"released", [](engine::InputDevice& d) { d.ReleasePointer(0); }, TouchPhase::Ended},
    };
    device.MovePointer({200, 400});
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.act(device);
        s.Frame();
        s.input->PopulateGameTouchFromMouse(record, 0);
        EXPECT_EQ(record.phase, step.expected);
    }
    // The release left Ended here. Moved is put in its place as a marker, so a stray write of
    // another phase would show.
    record.phase = TouchPhase::Moved;
    s.Frame();  // neither held nor just released: the record is left alone
    s.input->PopulateGameTouchFromMouse(record, 0);
    EXPECT_EQ(record.phase, TouchPhase::Moved);
}

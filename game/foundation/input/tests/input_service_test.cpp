// The touch router: who owns a touch, and what a tap reaches.

#include "game/foundation/input/input_service.h"

#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/input/touch_gesture.h"
#include "game/foundation/input/touch_blocker.h"
#include "testkit/game/input_scene.h"

using engine::TouchPhase;
using inputtest::InputScene;
using inputtest::Pixel;
using inputtest::RecordingDriver;

namespace {

/// Plays a whole gesture, one frame per step.
void Play(InputScene& scene, const engine::TouchGesture& gesture) {
    // Each stage of the gesture is applied before its own world step, so the router sees the
    // phases in separate frames.
    for (int frame = 0; frame < gesture.frameCount(); ++frame) {
        gesture.Apply(frame, engine::Input::Device());
        scene.world.Step();
    }
}

}  // namespace

// With no driver in the scene, only walking can take the tap. The comparison with a one-element
// list also fails if the tap is reported twice.
TEST(InputService, QuickTapOverAFaceWithoutDriverReachesTapToWalkAsATap) {
    InputScene scene;
    scene.nav.hasCandidates = true;
    scene.StartInput();
    Play(scene, engine::TouchGesture::Tap(0, Pixel(0.0f, 0.0f)));
    EXPECT_EQ(scene.nav.taps, std::vector<bool>{true});
}

// The last two arguments of AddDriver say whether the driver accepts taps and drags. This one
// takes drags only, while the face below it could take a tap, so the touch stays undecided until
// the recogniser accepts or rejects it.
TEST(InputService, DragOnlyDriverOverATapCandidateWaitsForTheRecogniser) {
    struct Case {
        const char* label;
        // Finger positions (world units from the start) after the Began frame; the finger lifts after.
        std::vector<float> path;
        bool walks;
        const char* driverCalls;
    };
    // In the second case 1.2 is beyond the tap distance of 1, so the driver gets Began in that
    // frame, Moved at 1.5 and Ended at the lift. In the third the finger stays put, and the five
    // held frames outlast the tap time.
    const Case cases[] = {
        {"a quick lift walks", {0.0f}, true, ""},
        {"a move beyond 1 unit hands the touch to the driver, then the moves",
         {1.2f, 1.5f},
         false,
         "Began Moved Ended"},
        {"a hold of 0.3 s hands it over in the frame the time passes",
         {0, 0, 0, 0, 0},
         false,
         "Began Stationary Ended"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // A new scene for each case keeps touches and recorded calls from leaking into the next.
        InputScene scene;
        scene.nav.hasCandidates = true;
        RecordingDriver* driver = scene.AddDriver("Handle", {0.0f, 0.0f, 0.0f}, false, true);
        scene.StartInput();
        scene.Touch(TouchPhase::Began, Pixel(0.0f, 0.0f));
        EXPECT_EQ(driver->Calls(), "") << "the recogniser watches first";
        for (float x : c.path) {
            const engine::Vector2 at = Pixel(x, 0.0f);
            // A zero stands for a finger that stays where it began: the frame passes without a
            // Moved event, so it counts as stationary.
            if (x == 0.0f)
                scene.Hold();
            else
                scene.Touch(TouchPhase::Moved, at);
        }
        // The lift happens at the last position of the path, so it adds no movement of its own.
        // The path must not be empty, as back() needs an element.
        scene.Touch(TouchPhase::Ended, Pixel(c.path.back(), 0.0f));
        EXPECT_EQ(scene.nav.taps.size(), c.walks ? 1u : 0u);
        EXPECT_EQ(driver->Calls(), c.driverCalls);
    }
}

// No walkable candidate is set and the driver refuses taps, so there is nothing for the recogniser
// to wait for. The move of 0.1 is far inside the tap distance, which shows that ownership does not
// depend on leaving it.
TEST(InputService, DragDriverWhereNoTapIsPossibleOwnsTheTouchInItsFirstFrame) {
    InputScene scene;
    RecordingDriver* driver = scene.AddDriver("Handle", {0.0f, 0.0f, 0.0f}, false, true);
    scene.StartInput();
    scene.Touch(TouchPhase::Began, Pixel(0.0f, 0.0f));
    EXPECT_EQ(driver->Calls(), "Began");
    scene.Touch(TouchPhase::Moved, Pixel(0.1f, 0.0f));
    scene.Touch(TouchPhase::Ended, Pixel(0.1f, 0.0f));
    EXPECT_EQ(driver->Calls(), "Began Moved Ended");
    EXPECT_TRUE(scene.nav.taps.empty());
}

TEST(InputService, TapDriverBehindTheBestFaceLosesTheTapToWalking) {
    struct Case {
        const char* label;
        float faceDepth;  // world z of the best face; the driver's box front is at z = -0.5
        bool driverTaps;
    };
    // The camera sees lower z first. A face at -2 lies in front of the box front at -0.5 and wins
    // the tap; a face at 3 lies behind it, so the driver wins.
    const Case cases[] = {
        {"face in front of the driver: walking", -2.0f, false},
        {"face behind the driver: the driver", 3.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        InputScene scene;
        scene.nav.hasCandidates = true;
        scene.nav.SetBestFace({0.0f, 0.0f, c.faceDepth});
        RecordingDriver* driver = scene.AddDriver("Button", {0.0f, 0.0f, 0.0f}, true, false);
        scene.StartInput();
        Play(scene, engine::TouchGesture::Tap(0, Pixel(0.0f, 0.0f)));
        EXPECT_EQ(driver->Calls(), c.driverTaps ? "Tap" : "");
        EXPECT_EQ(driver->tapFlags, c.driverTaps ? std::vector<bool>{true} : std::vector<bool>{});
        // Exactly one side gets the tap: when the driver has it, walking has none, and the
        // reverse.
        EXPECT_EQ(scene.nav.taps.size(), c.driverTaps ? 0u : 1u);
    }
}

TEST(InputService, OfTwoAcceptingDriversOnOneObjectTheLaterOneOwnsTheTouch) {
    InputScene scene;
    RecordingDriver* first = scene.AddDriver("Handle", {0.0f, 0.0f, 0.0f}, false, true);
    // Both drivers sit on one object and share its collider, so distance cannot separate them and
    // the component order decides.
    RecordingDriver* second = scene.AddDriverOn(first->gameObject(), false, true);
    scene.StartInput();
    scene.Touch(TouchPhase::Began, Pixel(0.0f, 0.0f));
    EXPECT_EQ(first->Calls(), "");
    EXPECT_EQ(second->Calls(), "Began");
}

TEST(InputService, NearerDriverOwnsTheTouchWhateverTheHitOrder) {
    InputScene scene;
    // The far driver is created first, so an answer based on creation order would fail here. The
    // refusing one is nearest of all, at z -3, and accepts neither taps nor drags.
    RecordingDriver* far = scene.AddDriver("Far", {0.0f, 0.0f, 4.0f}, false, true);
    RecordingDriver* near = scene.AddDriver("Near", {0.0f, 0.0f, 0.0f}, false, true);
    RecordingDriver* refusing = scene.AddDriver("Refusing", {0.0f, 0.0f, -3.0f}, false, false);
    scene.StartInput();
    scene.Touch(TouchPhase::Began, Pixel(0.0f, 0.0f));
    EXPECT_EQ(near->Calls(), "Began");
    EXPECT_EQ(far->Calls(), "");
    EXPECT_EQ(refusing->Calls(), "") << "a driver that refuses the drag does not block the ones behind";
}

TEST(InputService, OwnerThatTurnsDisabledMidDragHearsTheEndOnTheNextFrame) {
    // Both phases are tried because the check on the owner must work for a finger that rests as
    // well as for one that moves.
    for (TouchPhase next : {TouchPhase::Moved, TouchPhase::Stationary}) {
        SCOPED_TRACE(next == TouchPhase::Moved ? "moved" : "stationary");
        InputScene scene;
        RecordingDriver* driver = scene.AddDriver("Handle", {0.0f, 0.0f, 0.0f}, false, true);
        scene.StartInput();
        scene.Touch(TouchPhase::Began, Pixel(0.0f, 0.0f));
        // The driver turns itself off after Began. In the next frame it hears Ended in place of
        // the finger's real phase, and the later move and lift reach nobody.
        driver->enabledAnswer = false;
        if (next == TouchPhase::Moved)
            scene.Touch(TouchPhase::Moved, Pixel(0.2f, 0.0f));
        else
            scene.Hold();
        scene.Touch(TouchPhase::Moved, Pixel(0.4f, 0.0f));
        scene.Touch(TouchPhase::Ended, Pixel(0.4f, 0.0f));
        EXPECT_EQ(driver->Calls(), "Began Ended") << "the touch is lost once ended";
    }
}

TEST(InputService, DisableEndsEveryTouchThroughItsOwner) {
    {
        SCOPED_TRACE("a touch the recogniser still watches completes as a tap");
        InputScene scene;
        scene.nav.hasCandidates = true;
        InputService* input = scene.StartInput();
        scene.Touch(TouchPhase::Began, Pixel(0.0f, 0.0f));
        // The finger has not lifted, so Disable itself has to finish the touch. The tap is checked
        // without another frame, which means it must be delivered before Disable returns.
        input->Disable();
        EXPECT_EQ(scene.nav.taps, std::vector<bool>{true});
        EXPECT_FALSE(input->GetInputState());
    }
    {
        SCOPED_TRACE("a drag ends at its driver, and nothing is read while disabled");
        InputScene scene;
        RecordingDriver* driver = scene.AddDriver("Handle", {0.0f, 0.0f, 0.0f}, false, true);
        InputService* input = scene.StartInput();
        scene.Touch(TouchPhase::Began, Pixel(0.0f, 0.0f));
        input->Disable();
        EXPECT_EQ(driver->Calls(), "Began Ended");
        // These events end the old touch and start a new one while input is off. The driver's
        // calls must stay as they were, so even a fresh Began is not picked up.
        scene.Touch(TouchPhase::Moved, Pixel(0.5f, 0.0f));
        scene.Touch(TouchPhase::Ended, Pixel(0.5f, 0.0f));
        scene.Touch(TouchPhase::Began, Pixel(0.0f, 0.0f));
        EXPECT_EQ(driver->Calls(), "Began Ended");
        input->Enable();
        EXPECT_TRUE(input->GetInputState());
    }
}

TEST(InputService, OnlyFingerZeroIsRead) {
    InputScene scene;
    scene.nav.hasCandidates = true;
    RecordingDriver* driver = scene.AddDriver("Handle", {0.0f, 0.0f, 0.0f}, false, true);
    scene.StartInput();
    Play(scene, engine::TouchGesture::Tap(1, Pixel(0.0f, 0.0f)));
    // A count of 0 shows that the touch of finger 1 was dropped before the navigation side was
    // asked for candidates.
    EXPECT_EQ(scene.nav.populateCalls, 0);
    EXPECT_TRUE(scene.nav.taps.empty());
    EXPECT_EQ(driver->Calls(), "");
}

TEST(InputService, TouchOverUIIsNotRouted) {
    InputScene scene;
    scene.nav.hasCandidates = true;
    RecordingDriver* driver = scene.AddDriver("Handle", {0.0f, 0.0f, 0.0f}, false, true);
    scene.StartInput();
    // The flag is set before the gesture starts, so the touch is over UI from its Began. The next
    // test covers a touch that only gets there later.
    scene.eventSystem->overUI = true;
    Play(scene, engine::TouchGesture::Tap(0, Pixel(0.0f, 0.0f)));
    EXPECT_EQ(scene.nav.populateCalls, 0);
    EXPECT_TRUE(scene.nav.taps.empty());
    EXPECT_EQ(driver->Calls(), "");
}

// A touch may belong to a driver or still be with the recogniser when it ends over UI. The first
// must hear the end, while the second must vanish without a tap.
TEST(InputService, TouchEndingOverUILetsItsOwnerGo) {
    {
        SCOPED_TRACE("a drag driver hears the end, so it lets go of its mover");
        InputScene scene;
        RecordingDriver* driver = scene.AddDriver("Handle", {0.0f, 0.0f, 0.0f}, false, true);
        scene.StartInput();
        scene.Touch(TouchPhase::Began, Pixel(0.0f, 0.0f));
        scene.Touch(TouchPhase::Moved, Pixel(0.3f, 0.0f));
        // Only the lift happens over UI. Ignoring it like a touch that began there would leave the
        // driver holding on to its drag.
        scene.eventSystem->overUI = true;
        scene.Touch(TouchPhase::Ended, Pixel(0.3f, 0.0f));
        EXPECT_EQ(driver->Calls(), "Began Moved Ended");
        scene.eventSystem->overUI = false;
        // The second Began is the proof that the owner was released, since it reaches the driver
        // as a new touch.
        scene.Touch(TouchPhase::Began, Pixel(0.0f, 0.0f));
        EXPECT_EQ(driver->Calls(), "Began Moved Ended Began");
    }
    {
        SCOPED_TRACE("a lift over a menu is no tap on the world, and nothing is handed on later");
        InputScene scene;
        scene.nav.hasCandidates = true;
        RecordingDriver* driver = scene.AddDriver("Handle", {0.0f, 0.0f, 0.0f}, false, true);
        scene.StartInput();
        scene.Touch(TouchPhase::Began, Pixel(0.0f, 0.0f));
        scene.eventSystem->overUI = true;
        scene.Touch(TouchPhase::Ended, Pixel(0.0f, 0.0f));
        scene.eventSystem->overUI = false;
        // Eight frames are more than the five held frames that outlast the tap time in the
        // drag-only test, so a touch still being watched would be handed to the driver by now.
        scene.Hold(8);
        EXPECT_TRUE(scene.nav.taps.empty());
        EXPECT_EQ(driver->Calls(), "");
    }
}

TEST(InputService, PointerSimulatedFromTouchesRoutesFingerZeroOnce) {
    InputScene scene;
    // With this on, finger 0 also shows up as a pointer press, so two readers could report the
    // same touch. A phase routed twice would appear as a repeated call in the sequence below.
    engine::Input::SetSimulateMouseWithTouches(true);
    RecordingDriver* driver = scene.AddDriver("Handle", {0.0f, 0.0f, 0.0f}, false, true);
    scene.StartInput();
    scene.Touch(TouchPhase::Began, Pixel(0.0f, 0.0f));
    scene.Touch(TouchPhase::Moved, Pixel(0.2f, 0.0f));
    scene.Touch(TouchPhase::Ended, Pixel(0.2f, 0.0f));
    EXPECT_EQ(driver->Calls(), "Began Moved Ended");
}

TEST(InputService, PointerDrivesFingerZeroLikeATouch) {
    InputScene scene;
    RecordingDriver* driver = scene.AddDriver("Handle", {0.0f, 0.0f, 0.0f}, false, true);
    scene.StartInput();
    engine::InputDevice& device = engine::Input::Device();
    device.MovePointer(Pixel(0.0f, 0.0f));
    device.PressPointer(0);
    // Each Hold is one frame with one expected call: the press gives Began, the unmoved pointer
    // Stationary, the shift to 0.3 Moved and the release Ended.
    scene.Hold();
    scene.Hold();  // held without moving
    device.MovePointer(Pixel(0.3f, 0.0f));
    scene.Hold();
    device.ReleasePointer(0);
    scene.Hold();
    EXPECT_EQ(driver->Calls(), "Began Stationary Moved Ended");
}

// The wall at z -2 covers the start point and hides the driver behind it. The second driver stands
// at x 2, where the finger arrives once it has left the wall.
TEST(InputService, BlockerHoldsATouchOnlyUntilTheFingerMoves) {
    for (bool interactionOnMove : {false, true}) {
        SCOPED_TRACE(interactionOnMove ? "interactionOnMove: a drag driver under the finger takes over"
                                       : "without it the touch stays unowned");
        InputScene scene;
        engine::GameObject* wall = scene.world.Create("Wall");
        wall->transform()->SetPosition({0.0f, 0.0f, -2.0f});
        wall->AddComponent<engine::BoxCollider>();
        scene.AddCollected<TouchBlocker>(wall);
        RecordingDriver* behind = scene.AddDriver("Behind", {0.0f, 0.0f, 0.0f}, false, true);
        RecordingDriver* aside = scene.AddDriver("Aside", {2.0f, 0.0f, 0.0f}, false, true);
        InputService* input = scene.StartInput();
        // The flag is changed after input has started and before the first touch, so it holds for
        // the whole gesture.
        input->touchInput.interactionOnMove = interactionOnMove;
        scene.Touch(TouchPhase::Began, Pixel(0.0f, 0.0f));
        scene.Touch(TouchPhase::Moved, Pixel(2.0f, 0.0f));  // the recogniser rejects: the blocker takes it
        // The blocker lets go here. With the flag on, the driver aside, whose box spans x 1.5 to
        // 2.5, gets Began at 2.1, Moved at 2.2 and then Ended; with it off, nobody hears the rest.
        scene.Touch(TouchPhase::Moved, Pixel(2.1f, 0.0f));
        scene.Touch(TouchPhase::Moved, Pixel(2.2f, 0.0f));
        scene.Touch(TouchPhase::Ended, Pixel(2.2f, 0.0f));
        EXPECT_EQ(behind->Calls(), "");
        EXPECT_EQ(aside->Calls(), interactionOnMove ? "Began Moved Ended" : "");
    }
}

TEST(InputService, ClickWithinOneFrameBeginsThenEndsInTheNextFrame) {
    {
        SCOPED_TRACE("a drag driver takes hold and lets go");
        InputScene scene;
        RecordingDriver* driver = scene.AddDriver("Handle", {0.0f, 0.0f, 0.0f}, false, true);
        scene.StartInput();
        engine::InputDevice& device = engine::Input::Device();
        device.MovePointer(Pixel(0.0f, 0.0f));
        // Press and release both come before the next step, so a single frame reports both.
        device.PressPointer(0);
        device.ReleasePointer(0);
        scene.Hold();
        EXPECT_EQ(driver->Calls(), "Began") << "a press wins over a release in the same frame";
        scene.Hold();
        EXPECT_EQ(driver->Calls(), "Began Ended");
        // Three idle frames check that the postponed end is delivered once and not repeated.
        scene.Hold(3);
        EXPECT_EQ(driver->Calls(), "Began Ended");
    }
    {
        SCOPED_TRACE("over a face it is a tap");
        InputScene scene;
        scene.nav.hasCandidates = true;
        scene.StartInput();
        engine::InputDevice& device = engine::Input::Device();
        device.MovePointer(Pixel(0.0f, 0.0f));
        device.PressPointer(0);
        device.ReleasePointer(0);
        // The first frame begins the touch and the second delivers its postponed end, which
        // completes the tap.
        scene.Hold(2);
        EXPECT_EQ(scene.nav.taps, std::vector<bool>{true});
    }
}

// Input and its device: per-frame snapshots of touches, pointer, keys, wheel and gyroscope.

#include "engine/input/input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/key_code.h"
#include "engine/input/touch_gesture.h"
#include "testkit/log_capture.h"

using namespace engine;

namespace {

// Each Frame() passes this length to BeginFrame and ExpectTouch compares it with touch.deltaTime,
// so both sides must go on using the one constant.
constexpr float kFrameTime = 1.0f / 60.0f;

// Input keeps its state in statics, so the fixture resets it on both sides of a test and no held
// key or touch leaks into the next one. A test queues events on device(), calls Frame() to turn
// them into the next snapshot, and then reads the static Input queries.
class InputTest : public ::testing::Test {
  protected:
    InputTest() { Input::ResetForTests(); }
    ~InputTest() override { Input::ResetForTests(); }

    InputDevice& device() { return Input::Device(); }
    void Frame() { Input::BeginFrame(kFrameTime); }

    testkit::LogCapture log;
};

using InputGesture = InputTest;
using InputKeys = InputTest;

// Positions are passed through and compared almost exactly, while deltas come from subtracting
// floats and may be off by a rounding error. EXPECT_FLOAT_EQ would allow next to nothing around an
// expected zero, hence the fixed tolerance of 0.001.
void ExpectTouch(const Touch& touch, int fingerId, TouchPhase phase, Vector2 position, Vector2 delta) {
    EXPECT_EQ(touch.fingerId, fingerId);
    EXPECT_EQ(touch.phase, phase);
    EXPECT_FLOAT_EQ(touch.position.x, position.x);
    EXPECT_FLOAT_EQ(touch.position.y, position.y);
    EXPECT_NEAR(touch.deltaPosition.x, delta.x, 1e-3f);
    EXPECT_NEAR(touch.deltaPosition.y, delta.y, 1e-3f);
    EXPECT_FLOAT_EQ(touch.deltaTime, kFrameTime);
}

TEST_F(InputGesture, TapBeginsHoldsAndEndsTwoFramesLater) {
    const Vector2 at{540.0f, 960.0f};
    const auto tap = TouchGesture::Tap(0, at);
    ASSERT_EQ(tap.frameCount(), 3);

    // Indexed by frame number: a tap is down for two snapshots and lifts in the third, which still
    // lists the touch.
    const TouchPhase expected[] = {TouchPhase::Began, TouchPhase::Stationary, TouchPhase::Ended};
    for (int frame = 0; frame < 3; ++frame) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        // Apply only queues the step of that frame on the device; the touch becomes visible
        // through the Frame() that follows.
        EXPECT_TRUE(tap.Apply(frame, device()));
        Frame();
        ASSERT_EQ(Input::touchCount(), 1);
        ExpectTouch(Input::GetTouch(0), 0, expected[frame], at, Vector2{});
        EXPECT_EQ(Input::GetTouch(0).tapCount, 1);
    }
    // Steps are numbered 0 to 2, so frame 3 has none and Apply returns false. The finger ended in
    // the previous snapshot, so this one has no touches.
    EXPECT_FALSE(tap.Apply(3, device()));
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputGesture, DragMovesEvenlyToTheEndAndReportsDeltasPerFrame) {
    const Vector2 from{100.0f, 100.0f};
    const Vector2 to{400.0f, 250.0f};
    // The last argument counts the moves alone; Began and Ended add two, giving 5 frames. The way
    // is (300, 150), so each of the 3 moves covers (100, 50): x goes 100, 200, 300, 400.
    const auto drag = TouchGesture::Drag(0, from, to, 3);
    ASSERT_EQ(drag.frameCount(), 5);

    struct Expected {
        TouchPhase phase;
        Vector2 position;
        Vector2 delta;
    };
    // The last move already reaches the end point, so the finger lifts there with a zero delta.
    const Expected frames[] = {
        {TouchPhase::Began, from, {}},
        {TouchPhase::Moved, {200.0f, 150.0f}, {100.0f, 50.0f}},
        {TouchPhase::Moved, {300.0f, 200.0f}, {100.0f, 50.0f}},
        {TouchPhase::Moved, to, {100.0f, 50.0f}},
        {TouchPhase::Ended, to, {}},
    };
    for (int frame = 0; frame < drag.frameCount(); ++frame) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        drag.Apply(frame, device());
        Frame();
        ASSERT_EQ(Input::touchCount(), 1);
        ExpectTouch(Input::GetTouch(0), 0, frames[frame].phase, frames[frame].position, frames[frame].delta);
    }
}

TEST_F(InputGesture, DragOfNoFramesIsOneMoveAndSaysSo) {
    log.ExpectError("at least 1 frame");
    // A move count of 0 is raised to 1, giving Began, Moved and Ended. With one move for the whole
    // way, step 1 already stands at x = 10.
    const auto drag = TouchGesture::Drag(2, {0.0f, 0.0f}, {10.0f, 0.0f}, 0);
    ASSERT_EQ(drag.frameCount(), 3);
    EXPECT_EQ(drag.steps()[1].phase, TouchPhase::Moved);
    EXPECT_FLOAT_EQ(drag.steps()[1].position.x, 10.0f);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST_F(InputGesture, DragOfAbsurdlyManyFramesIsCutToTheLimitAndSaysSo) {
    log.ExpectError("at most 36000 frames");
    // The count is cut before the steps are laid out, so the list stays bounded. The limit covers
    // moves only, which is why the two frames for Began and Ended come on top of it.
    const auto drag = TouchGesture::Drag(0, {0.0f, 0.0f}, {10.0f, 0.0f}, 1000000000);
    EXPECT_EQ(drag.frameCount(), TouchGesture::kMaxMoveFrames + 2);
    // The cut shortens the movement and not the tail: the gesture still lifts its finger, so no
    // touch is left held.
    EXPECT_EQ(drag.steps().back().phase, TouchPhase::Ended);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

// Press, drag, release with the pointer driven by finger 0: Began, Moved, Ended, and the button
// goes down only in the first frame.
TEST_F(InputTest, SimulatedPointerFollowsFingerZeroThroughPressDragRelease) {
    Input::SetSimulateMouseWithTouches(true);
    struct Step {
        TouchPhase phase;
        Vector2 position;
        bool held, down, up;
    };
    // In the frame of the lift the button already reads as not held while its up edge is set; held
    // and up are never true together in these rows.
    const Step steps[] = {
        {TouchPhase::Began, {10.0f, 20.0f}, true, true, false},
        {TouchPhase::Moved, {60.0f, 80.0f}, true, false, false},
        {TouchPhase::Ended, {60.0f, 80.0f}, false, false, true},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE("phase " + std::to_string(static_cast<int>(step.phase)));
        device().Touch(0, step.position, step.phase);
        Frame();
        ASSERT_EQ(Input::touchCount(), 1);
        EXPECT_EQ(Input::GetTouch(0).phase, step.phase);
        EXPECT_EQ(Input::GetMouseButton(0), step.held);
        EXPECT_EQ(Input::GetMouseButtonDown(0), step.down);
        EXPECT_EQ(Input::GetMouseButtonUp(0), step.up);
        // The simulated button counts as a key here too, so anyKeyDown follows its down edge.
        EXPECT_EQ(Input::anyKeyDown(), step.down);
        EXPECT_FLOAT_EQ(Input::mousePosition().x, step.position.x);
        EXPECT_FLOAT_EQ(Input::mousePosition().y, step.position.y);
        EXPECT_FLOAT_EQ(Input::mousePosition().z, 0.0f);
    }
    // The finger lifted at (60, 80), where its last move had left it, so the final delta is zero.
    EXPECT_FLOAT_EQ(Input::GetTouch(0).deltaPosition.x, 0.0f);

    // The pointer stays where the finger lifted, and the button stays up.
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    EXPECT_FLOAT_EQ(Input::mousePosition().x, 60.0f);
}

TEST_F(InputTest, WithoutSimulationOrForOtherFingersTouchesLeaveThePointerAlone) {
    // Gives the pointer a place of its own, so a touch that moved it by mistake would show as 300
    // instead of 5.
    device().MovePointer({5.0f, 5.0f});
    device().Touch(0, {300.0f, 300.0f}, TouchPhase::Began);
    Frame();
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_FLOAT_EQ(Input::mousePosition().x, 5.0f);

    // Simulation is switched on while finger 0 is already down. Its lift then carries the pointer
    // to 300, and finger 1 going down at 700 in the same frame does not.
    Input::SetSimulateMouseWithTouches(true);
    device().Touch(0, {300.0f, 300.0f}, TouchPhase::Ended);
    device().Touch(1, {700.0f, 700.0f}, TouchPhase::Began);
    Frame();
    // The first frame still takes in the lift of finger 0; a second one is needed before finger 1
    // is the only touch listed.
    Frame();  // finger 1 alone, held
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_FLOAT_EQ(Input::mousePosition().x, 300.0f);
}

TEST_F(InputTest, HeldFingersStayStationaryAndKeepDeviceOrder) {
    device().Touch(1, {100.0f, 100.0f}, TouchPhase::Began);
    Frame();
    // The trailing 2 is the tap count, as for the second tap of a double tap.
    device().Touch(0, {500.0f, 500.0f}, TouchPhase::Began, 2);
    Frame();
    ASSERT_EQ(Input::touchCount(), 2);
    // Finger 1 got no event in this frame, so it is carried over as Stationary. It came down first
    // and keeps index 0, which shows that an index into touches() is not a finger id.
    ExpectTouch(Input::touches()[0], 1, TouchPhase::Stationary, {100.0f, 100.0f}, {});
    ExpectTouch(Input::touches()[1], 0, TouchPhase::Began, {500.0f, 500.0f}, {});
    EXPECT_EQ(Input::touches()[1].tapCount, 2);

    // A pinch: both fingers move; deltas are against each finger's own last frame.
    device().Touch(0, {450.0f, 460.0f}, TouchPhase::Moved);
    // Finger 0 was reported before finger 1 this time, yet the order in the list does not change:
    // it follows the touch-down and not the latest event.
    device().Touch(1, {130.0f, 90.0f}, TouchPhase::Moved);
    Frame();
    ASSERT_EQ(Input::touchCount(), 2);
    ExpectTouch(Input::touches()[0], 1, TouchPhase::Moved, {130.0f, 90.0f}, {30.0f, -10.0f});
    ExpectTouch(Input::touches()[1], 0, TouchPhase::Moved, {450.0f, 460.0f}, {-50.0f, -40.0f});
    // The move was queued without a tap count, so the 2 given at touch-down has to survive it.
    EXPECT_EQ(Input::touches()[1].tapCount, 2);

    device().Touch(1, {130.0f, 90.0f}, TouchPhase::Canceled);
    // The first frame takes in the cancel and the second is past it, so finger 1 is gone and
    // finger 0, without a new event, reads as Stationary.
    Frame();
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
}

TEST_F(InputTest, SnapshotHoldsForTheWholeFrame) {
    Frame();
    // These events arrive after BeginFrame, so the current snapshot must not show them; they wait
    // for the next one. Code reading input at different points of a frame therefore gets the same
    // answers.
    device().PressKey(KeyCode::Space);
    device().Touch(0, {1.0f, 1.0f}, TouchPhase::Began);
    device().SetScroll({0.0f, 3.0f});
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FLOAT_EQ(Input::GetAxis(Input::kScrollWheelAxis), 0.0f);

    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_EQ(Input::touchCount(), 1);
    EXPECT_FLOAT_EQ(Input::mouseScrollDelta().y, 3.0f);
    // Spells the axis name out to pin the text behind kScrollWheelAxis, since callers may pass the
    // literal.
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), 3.0f);

    // The wheel moves for one frame only.
    Frame();
    EXPECT_FLOAT_EQ(Input::GetAxis(Input::kScrollWheelAxis), 0.0f);
}

TEST_F(InputKeys, DownAndUpAreEdgesOfTheHeldState) {
    enum class Act { None, Press, Release, Tap };
    struct Step {
        Act act;
        bool held, down, up;
    };
    // The rows are consecutive frames of one key, so each depends on the state left by the row
    // before and their order matters.
    const Step steps[] = {
        {Act::Press, true, true, false},    {Act::None, true, false, false},
        {Act::Press, true, false, false},  // pressing a held key again is no new edge
        {Act::Release, false, false, true}, {Act::None, false, false, false},
        {Act::Tap, false, true, true},  // pressed and released between two frames
    };
    int index = 0;
    for (const auto& step : steps) {
        SCOPED_TRACE("step " + std::to_string(index++));
        // A Tap passes through both conditions, press first. The key ends up not held, yet both
        // edges are reported, so a press shorter than a frame is not lost.
        if (step.act == Act::Press || step.act == Act::Tap) device().PressKey(KeyCode::Escape);
        if (step.act == Act::Release || step.act == Act::Tap) device().ReleaseKey(KeyCode::Escape);
        Frame();
        EXPECT_EQ(Input::GetKey(KeyCode::Escape), step.held);
        EXPECT_EQ(Input::GetKeyDown(KeyCode::Escape), step.down);
        EXPECT_EQ(Input::GetKeyUp(KeyCode::Escape), step.up);
        EXPECT_EQ(Input::anyKey(), step.held);
        EXPECT_EQ(Input::anyKeyDown(), step.down);
        EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    }
}

TEST_F(InputKeys, PointerButtonsAreKeysForAnyKey) {
    device().PressPointer(2);
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(2));
    // One press is readable in two ways, by button number and by key code, and anyKeyDown sees it
    // as well.
    EXPECT_TRUE(Input::GetKey(KeyCode::Mouse2));
    EXPECT_TRUE(Input::anyKeyDown());
    EXPECT_FALSE(Input::GetMouseButton(0));
    device().ReleasePointer(2);
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonUp(2));
    EXPECT_FALSE(Input::anyKey());
}

TEST(InputKeyCode, DisplayNamesRoundTrip) {
    // Each pair is checked in both directions, so the two lookups cannot drift apart for these
    // keys.
    const std::pair<KeyCode, std::string_view> cases[] = {
        {KeyCode::Space, "Space"},
        {KeyCode::Escape, "Escape"},
        {KeyCode::UpArrow, "UpArrow"},
        {KeyCode::A, "A"},
        {KeyCode::Z, "Z"},
        {KeyCode::Alpha0, "Alpha0"},
        {KeyCode::Alpha9, "Alpha9"},
        {KeyCode::F12, "F12"},
        {KeyCode::LeftShift, "LeftShift"},
        {KeyCode::Mouse0, "Mouse0"},
        {KeyCode::Backspace, "Backspace"},
        {KeyCode::None, "None"},
    };
    for (const auto& [key, name] : cases) {
        EXPECT_EQ(KeyCodeName(key), name);
        EXPECT_EQ(KeyCodeFromName(name), key) << name;
    }
    // Lookup by name ignores case. An unknown name gives nullopt, which differs from the valid
    // name "None" that gives KeyCode::None.
    EXPECT_EQ(KeyCodeFromName("leftarrow"), KeyCode::LeftArrow);
    EXPECT_EQ(KeyCodeFromName("Hyper"), std::nullopt);
    // Numbers that belong to no key, negative ones included, are named "None" instead of reading
    // outside a table.
    EXPECT_EQ(KeyCodeName(static_cast<KeyCode>(200)), "None");
    EXPECT_EQ(KeyCodeName(static_cast<KeyCode>(-4)), "None");
    EXPECT_EQ(static_cast<int>(KeyCode::Space), 32);
}

TEST_F(InputTest, GyroscopeIsUnsupportedByDefaultAndReadsAnInjectedAttitude) {
    // The two values are the sine and cosine of 22.5 degrees, so the quaternion has unit length.
    const Quaternion tilted{0.0f, 0.38268343f, 0.0f, 0.92387953f};
    device().SetGyroscopeAttitude(tilted);
    // The sensor is enabled and has an attitude, so the missing support alone makes it read as
    // identity.
    Input::gyro().enabled = true;
    Frame();
    EXPECT_FALSE(Input::gyro().supported());
    EXPECT_EQ(Input::gyro().attitude(), Quaternion::identity);

    // The attitude injected earlier was kept and shows once support is on; it need not be set
    // again.
    device().SetGyroscopeSupported(true);
    Frame();
    EXPECT_TRUE(Input::gyro().supported());
    EXPECT_EQ(Input::gyro().attitude(), tilted);

    // Disabling takes effect at once, with no Frame() in between, unlike the events queued on the
    // device.
    Input::gyro().enabled = false;
    EXPECT_EQ(Input::gyro().attitude(), Quaternion::identity);
}

TEST_F(InputTest, BadRequestsLogAndReadAsNothing) {
    log.ExpectError("Input.GetTouch");
    log.ExpectError("no pointer button 3");
    log.ExpectError("no input axis \"Horizontal\"");
    log.ExpectError("unknown key code 999");
    log.ExpectError("finger id -1");

    Frame();
    // An index out of range gives a placeholder touch whose finger id of -1 no real touch can
    // have, as the device refuses negative ids below.
    const Touch none = Input::GetTouch(0);
    EXPECT_EQ(none.fingerId, -1);
    EXPECT_EQ(none.phase, TouchPhase::Canceled);
    EXPECT_FALSE(Input::GetMouseButton(3));
    device().PressPointer(3);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.0f);
    // The same unknown axis is asked for twice but logged once, so a query polled every frame does
    // not flood the log.
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.0f);
    device().PressKey(static_cast<KeyCode>(999));
    device().Touch(-1, {0.0f, 0.0f}, TouchPhase::Began);
    Frame();
    EXPECT_FALSE(Input::anyKey());
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::GetKey(static_cast<KeyCode>(999)));

    EXPECT_EQ(log.Count(LogLevel::Error, "Horizontal"), 1);
    // Eight bad calls were made for six errors: the repeated axis is silent, and so is one more of
    // the calls.
    EXPECT_EQ(log.Count(LogLevel::Error), 6);
}

}  // namespace

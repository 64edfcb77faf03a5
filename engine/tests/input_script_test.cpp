// Input scripts: parsing, shorthand gestures laid out into frames, and refusal of malformed files.

#include "engine/input/input_script.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/io/file_system.h"
#include "engine/io/temporary_folder.h"
#include "testkit/case_name.h"
#include "testkit/log_capture.h"

using namespace engine;

namespace {

constexpr float kFrameTime = 1.0f / 30.0f;

class InputScriptTest : public ::testing::Test {
  protected:
    // Input is static state shared by all tests, so it is reset before and after each one.
    InputScriptTest() { Input::ResetForTests(); }
    ~InputScriptTest() override { Input::ResetForTests(); }

    /// Plays frames [0, frames) and records what Input shows for finger touches each frame.
    struct Seen {
        int frame;
        int fingerId;
        TouchPhase phase;
        Vector2 position;
        Vector2 delta;
    };
    // The order within a frame matters: the script first writes to the device, and BeginFrame then
    // turns the device's state into what Input reports. Applied after BeginFrame, an event would
    // show a frame late.
    std::vector<Seen> Play(const InputScript& script, int frames) {
        std::vector<Seen> seen;
        for (int frame = 0; frame < frames; ++frame) {
            script.Apply(frame, Input::Device());
            Input::BeginFrame(kFrameTime);
            for (const auto& touch : Input::touches()) {
                EXPECT_FLOAT_EQ(touch.deltaTime, kFrameTime);
                seen.push_back({frame, touch.fingerId, touch.phase, touch.position, touch.deltaPosition});
            }
        }
        return seen;
    }

    testkit::LogCapture log;
};

using InputScriptPlay = InputScriptTest;
using InputScriptErrors = InputScriptTest;

TEST_F(InputScriptPlay, TapShorthandEndsTwoFramesAfterItBegins) {
    const auto result = InputScript::Parse(R"([{"frame": 10, "tap": {"x": 540, "y": 960}}])");
    ASSERT_TRUE(result.ok()) << result.error;
    EXPECT_EQ(result.script.lastFrame(), 12);

    // Fifteen frames run past the last event at frame 12, so a touch that failed to end would
    // appear as a fourth entry.
    const auto seen = Play(result.script, 15);
    ASSERT_EQ(seen.size(), 3u);
    const TouchPhase phases[] = {TouchPhase::Began, TouchPhase::Stationary, TouchPhase::Ended};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(seen[i].frame, 10 + i);
        EXPECT_EQ(seen[i].fingerId, 0);
        EXPECT_EQ(seen[i].phase, phases[i]);
        EXPECT_EQ(seen[i].position, Vector2(540.0f, 960.0f));
        EXPECT_EQ(seen[i].delta, Vector2::zero);
    }
}

TEST_F(InputScriptPlay, DragAndExplicitTouchesPlayFrameByFrame) {
    // The list may also be wrapped in an object under "events", and a point may be written as a
    // pair or as an object. A touch without an id belongs to finger 0.
    const auto result = InputScript::Parse(R"({"events": [
        {"frame": 1, "drag": {"from": [0, 0], "to": {"x": 100, "y": 50}, "frames": 2, "id": 1}},
        {"frame": 2, "touch": {"id": 0, "x": 10, "y": 20, "phase": "began", "tapCount": 2}},
        {"frame": 3, "touch": {"x": 15, "y": 20, "phase": "moved"}},
        {"frame": 5, "touch": {"x": 15, "y": 20, "phase": "canceled"}}
    ]})");
    ASSERT_TRUE(result.ok()) << result.error;

    // Frame 6 has no events and comes after both fingers are gone, so it must add nothing.
    const auto seen = Play(result.script, 7);
    struct Expected {
        int frame, fingerId;
        TouchPhase phase;
        Vector2 position, delta;
    };
    // A drag over 2 frames begins at frame 1, moves by half the way, (50, 25), on frames 2 and 3,
    // and ends at frame 4 without moving. Finger 1 is listed before finger 0 because it began
    // earlier. Finger 0 has no event at frame 4 and is reported as stationary where it was.
    const Expected expected[] = {
        {1, 1, TouchPhase::Began, {0, 0}, {0, 0}},        {2, 1, TouchPhase::Moved, {50, 25}, {50, 25}},
        {2, 0, TouchPhase::Began, {10, 20}, {0, 0}},      {3, 1, TouchPhase::Moved, {100, 50}, {50, 25}},
        {3, 0, TouchPhase::Moved, {15, 20}, {5, 0}},      {4, 1, TouchPhase::Ended, {100, 50}, {0, 0}},
        {4, 0, TouchPhase::Stationary, {15, 20}, {0, 0}}, {5, 0, TouchPhase::Canceled, {15, 20}, {0, 0}},
    };
    ASSERT_EQ(seen.size(), std::size(expected));
    for (std::size_t i = 0; i < seen.size(); ++i) {
        SCOPED_TRACE("touch " + std::to_string(i));
        EXPECT_EQ(seen[i].frame, expected[i].frame);
        EXPECT_EQ(seen[i].fingerId, expected[i].fingerId);
        EXPECT_EQ(seen[i].phase, expected[i].phase);
        EXPECT_EQ(seen[i].position, expected[i].position);
        EXPECT_EQ(seen[i].delta, expected[i].delta);
    }
}

TEST_F(InputScriptPlay, PointerKeysAndWheelReachInput) {
    // The key is pressed by name and released by number to show that both mean the same key. A
    // single scroll number is vertical; a pair gives x and then y.
    const auto result = InputScript::Parse(R"([
        {"frame": 0, "pointer": [300, 400]},
        {"frame": 0, "pointerPress": 1},
        {"frame": 1, "pointerRelease": 1},
        {"frame": 1, "keyPress": "escape"},
        {"frame": 2, "keyRelease": 27},
        {"frame": 2, "scroll": -1.5},
        {"frame": 3, "scroll": [2, 0.5]}
    ])");
    ASSERT_TRUE(result.ok()) << result.error;

    struct Expected {
        bool buttonDown, buttonUp, escapeDown, escapeUp;
        float wheel;
    };
    // Down and up hold only for the frame of the change, and the wheel is not summed: it reads 0
    // without an event, and 0.5 at frame 3 rather than -1.0.
    const Expected frames[] = {
        {true, false, false, false, 0.0f},
        {false, true, true, false, 0.0f},
        {false, false, false, true, -1.5f},
        {false, false, false, false, 0.5f},
    };
    for (int frame = 0; frame < 4; ++frame) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        result.script.Apply(frame, Input::Device());
        Input::BeginFrame(kFrameTime);
        EXPECT_EQ(Input::GetMouseButtonDown(1), frames[frame].buttonDown);
        EXPECT_EQ(Input::GetMouseButtonUp(1), frames[frame].buttonUp);
        EXPECT_EQ(Input::GetKeyDown(KeyCode::Escape), frames[frame].escapeDown);
        EXPECT_EQ(Input::GetKeyUp(KeyCode::Escape), frames[frame].escapeUp);
        EXPECT_FLOAT_EQ(Input::GetAxis(Input::kScrollWheelAxis), frames[frame].wheel);
        // The pointer was placed only at frame 0 and has to keep its position on the frames after
        // it.
        EXPECT_FLOAT_EQ(Input::mousePosition().x, 300.0f);
    }
    // Frame 3 is still the current one after the loop, so the horizontal part of its scroll can be
    // read here.
    EXPECT_FLOAT_EQ(Input::mouseScrollDelta().x, 2.0f);
}

// One malformed script and the words its refusal must contain.
struct Malformed {
    const char* name;
    const char* text;
    const char* fault;  ///< part of the error line
};
// GoogleTest finds this overload by argument-dependent lookup and prints the script's text for a
// failing case instead of the raw bytes of the struct.
void PrintTo(const Malformed& m, std::ostream* out) {
    *out << m.text;
}

class InputScriptMalformed : public InputScriptTest, public ::testing::WithParamInterface<Malformed> {};

TEST_P(InputScriptMalformed, IsRefusedWholeWithOneErrorLine) {
    // The messages differ from case to case, so errors are allowed in general here and counted
    // below.
    log.AllowErrors();
    const auto result = InputScript::Parse(GetParam().text, "bad.json");
    EXPECT_FALSE(result.ok());
    EXPECT_TRUE(result.script.empty());
    // An empty script has no last frame and reports -1, since 0 would be a real frame.
    EXPECT_EQ(result.script.lastFrame(), -1);
    EXPECT_NE(result.error.find("bad.json"), std::string::npos) << result.error;
    EXPECT_NE(result.error.find(GetParam().fault), std::string::npos) << result.error;
    // Exactly one line is logged, and it is the same text the caller gets in the result, so a
    // fault is not reported twice in different words.
    ASSERT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_EQ(log.Messages(LogLevel::Error)[0], result.error);

    // Applying the refused script changes nothing.
    result.script.Apply(0, Input::Device());
    Input::BeginFrame(kFrameTime);
    EXPECT_EQ(Input::touchCount(), 0);
}

// Events are numbered from 0 in the messages, so a fault in the second one reads "event 1:".
// Unknown fields are refused rather than ignored; otherwise the "finger" of the misspelt case
// would be dropped and the tap would quietly go to finger 0.
INSTANTIATE_TEST_SUITE_P(
    InputScript, InputScriptMalformed,
    ::testing::Values(
        Malformed{"NotJson", R"([{"frame": 1, "tap": )", "not valid JSON"},
        Malformed{"NotAList", R"({"frame": 1})", "only \"events\""},
        Malformed{"EventsNotAList", R"({"events": 3})", "must be a list"},
        Malformed{"EventNotObject", R"([5])", "event 0: an event must be an object"},
        Malformed{"NoFrame", R"([{"tap": {"x": 1, "y": 2}}])", "no \"frame\""},
        Malformed{"NegativeFrame", R"([{"frame": -1, "tap": {"x": 1, "y": 2}}])", "\"frame\" is -1"},
        Malformed{"FractionalFrame", R"([{"frame": 1.5, "tap": {"x": 1, "y": 2}}])", "whole number"},
        Malformed{"NoKind", R"([{"frame": 1}])", "exactly one kind"},
        Malformed{"TwoKinds", R"([{"frame": 1, "tap": {"x": 1, "y": 2}, "scroll": 1}])", "exactly one kind"},
        Malformed{"UnknownKind", R"([{"frame": 1, "swipe": {}}])", "unknown event kind \"swipe\""},
        Malformed{"BadPhase", R"([{"frame": 1, "touch": {"x": 1, "y": 2, "phase": "lifted"}}])",
                  "\"phase\" must be one of"},
        Malformed{"MissingCoordinate", R"([{"frame": 1, "touch": {"x": 1, "phase": "began"}}])",
                  "needs \"y\""},
        Malformed{"MisspeltField", R"([{"frame": 1, "tap": {"x": 1, "y": 2, "finger": 1}}])",
                  "unknown field \"finger\""},
        Malformed{"TextCoordinate", R"([{"frame": 1, "tap": {"x": "left", "y": 2}}])", "must be a number"},
        Malformed{"DragWithoutMoves",
                  R"([{"frame": 1, "drag": {"from": [0, 0], "to": [1, 1], "frames": 0}}])",
                  "\"frames\" is 0"},
        Malformed{"ShortPoint", R"([{"frame": 1, "drag": {"from": [0], "to": [1, 1], "frames": 2}}])",
                  "[x, y]"},
        Malformed{"NoSuchButton", R"([{"frame": 1, "pointerPress": 3}])", "from 0 to 2"},
        Malformed{"NoSuchKey", R"([{"frame": 1, "keyPress": "Hyper"}])", "names no key"},
        Malformed{"NoneKey", R"([{"frame": 1, "keyPress": "None"}])", "names no key"},
        Malformed{"NegativeFinger", R"([{"frame": 1, "tap": {"x": 1, "y": 2, "id": -2}}])", "\"id\" is -2"},
        // The library refuses a number past the range of a double, not with a syntax error.
        Malformed{"NumberPastDouble", R"([{"frame": 1, "scroll": 1e999}])", "not valid JSON"},
        Malformed{"EndlessDrag",
                  R"([{"frame": 1, "drag": {"from": [0, 0], "to": [1, 1], "frames": 1000000000}}])",
                  "\"frames\" is 1000000000; it must be from 1 to 36000"},
        // A good event before the bad one does not survive: the whole file is refused.
        Malformed{"LaterEventBad", R"([{"frame": 1, "tap": {"x": 1, "y": 2}}, {"frame": 2, "scroll": "up"}])",
                  "event 1:"}),
    testkit::CaseName());

// The first script is refused for its depth of nesting and the second for its total number of
// events, although every drag in it is valid taken alone: 36000 frames is the most that one may
// have.
TEST_F(InputScriptErrors, HostileSizesAreRefusedWithoutExhaustingMemoryOrStack) {
    // Nesting far deeper than the stack could follow if the value were written out in the error line.
    const std::string deep =
        R"([{"frame": 1, "tap": )" + std::string(200000, '[') + std::string(200000, ']') + "}]";
    // Each drag is small in the file and 36,002 events once laid out.
    std::string many = "[";
    // A drag becomes one beginning, 36000 moves and one end. 28 of them make 1,008,056 events,
    // just over the limit of 1,000,000, while 27 would make 972,054 and stay under it.
    for (int i = 0; i < 28; ++i)
        many += std::string(i > 0 ? "," : "") +
                R"({"frame": 0, "drag": {"from": [0, 0], "to": [1, 1], "frames": 36000}})";
    many += "]";
    // The cases refer to the long strings instead of copying them; both strings outlive the array.
    // The first fault names only the kind and size of the outermost list, which holds a single
    // item, and so never walks the nesting.
    const struct {
        const std::string& text;
        const char* fault;
    } cases[] = {{deep, "must be an object, not a list of 1 items"}, {many, "more than 1000000 events"}};
    log.AllowErrors();
    for (const auto& c : cases) {
        const auto result = InputScript::Parse(c.text, "big.json");
        EXPECT_FALSE(result.ok());
        EXPECT_TRUE(result.script.empty());
        EXPECT_NE(result.error.find(c.fault), std::string::npos) << result.error;
    }
}

TEST_F(InputScriptErrors, LoadReadsAFileAndRefusesAMissingOne) {
    // The file goes into a folder made for this test, and the missing file is looked for in the
    // same place, so that no file from elsewhere can turn up under its name.
    TemporaryFolder folder("input-script");
    const std::string path = folder.Combine("taps.json");
    ASSERT_TRUE(File::WriteAllText(path, R"([{"frame": 0, "tap": {"x": 5, "y": 6, "id": 3}}])"));

    const auto loaded = InputScript::Load(path);
    ASSERT_TRUE(loaded.ok()) << loaded.error;
    // The single tap in the file is laid out as three events, for frames 0, 1 and 2, and the id
    // given in the file is carried over to them.
    ASSERT_EQ(loaded.script.events().size(), 3u);
    EXPECT_EQ(loaded.script.events()[0].fingerId, 3);

    log.ExpectError("no such file");
    const auto missing = InputScript::Load(folder.Combine("absent.json"));
    EXPECT_FALSE(missing.ok());
    EXPECT_TRUE(missing.script.empty());
    EXPECT_NE(missing.error.find("absent.json"), std::string::npos);
    // Only the missing file logs an error; the successful load before it must have logged none.
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

}  // namespace

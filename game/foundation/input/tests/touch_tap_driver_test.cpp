// Tap or drag: the recogniser's timings with the default settings, played through the input service at
// 1/16 s a frame. A drag-only driver under a tap-candidate face hears TouchBegan when a tap is
// rejected; a tap reaches tap-to-walk.

#include "game/foundation/input/touch_tap_driver.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "testkit/game/input_scene.h"

using engine::TouchPhase;
using inputtest::InputScene;
using inputtest::Pixel;
using inputtest::RecordingDriver;

namespace {

/// One frame of a finger: a phase at a distance (world units along x) from where it began; Stationary
/// holds it still, and a missing phase leaves the screen untouched.
struct Step {
    std::optional<TouchPhase> phase;
    float x = 0.0f;
};

struct Outcome {
    int tapFrame = -1;       ///< frame (0 = the first Began) in which tap-to-walk heard the tap
    int rejectedFrame = -1;  ///< frame in which the driver heard TouchBegan
};

Outcome Play(const std::vector<Step>& steps, int numTaps = 1) {
    InputScene scene;
    scene.nav.hasCandidates = true;
    RecordingDriver* driver = scene.AddDriver("Handle", {0.0f, 0.0f, 0.0f}, false, true);
    scene.StartInput()->touchInput.tapSettings.numTaps = numTaps;
    Outcome outcome;
    for (int frame = 0; frame < static_cast<int>(steps.size()); ++frame) {
        const Step& step = steps[frame];
        if (step.phase == TouchPhase::Stationary)
            scene.Hold();
        else if (step.phase)
            scene.Touch(*step.phase, Pixel(step.x, 0.0f));
        else
            scene.world.Step();
        if (outcome.tapFrame < 0 && !scene.nav.taps.empty()) outcome.tapFrame = frame;
        if (outcome.rejectedFrame < 0 && !driver->calls.empty()) outcome.rejectedFrame = frame;
    }
    EXPECT_LE(scene.nav.taps.size(), 1u);
    return outcome;
}

constexpr TouchPhase B = TouchPhase::Began;
constexpr TouchPhase M = TouchPhase::Moved;
constexpr TouchPhase S = TouchPhase::Stationary;
constexpr TouchPhase E = TouchPhase::Ended;

}  // namespace

TEST(TouchTapDriver, DefaultTimingsTellATapFromADrag) {
    struct Case {
        const char* label;
        std::vector<Step> steps;
        Outcome expected;
    };
    const Case cases[] = {
        {"lifted at 0.25 s without moving: a tap", {{B}, {S}, {S}, {S}, {E}}, {4, -1}},
        {"held: rejected in the frame 0.3 s passes, before the lift",
         {{B}, {S}, {S}, {S}, {S}, {S}, {E}},
         {-1, 5}},
        {"1.5 units at 1/16 s: rejected on distance", {{B}, {M, 1.5f}, {E, 1.5f}}, {-1, 1}},
        {"0.9 units at 1/16 s: too early for the speed test", {{B}, {M, 0.9f}, {E, 0.9f}}, {2, -1}},
        {"0.9 units at 1/8 s: rejected on speed (7.2 units/s)", {{B}, {S}, {M, 0.9f}, {E, 0.9f}}, {-1, 2}},
        {"creeping 0.5 units over 3/16 s: still a tap",
         {{B}, {M, 0.17f}, {M, 0.34f}, {M, 0.5f}, {E, 0.5f}},
         {4, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const Outcome outcome = Play(c.steps);
        EXPECT_EQ(outcome.tapFrame, c.expected.tapFrame);
        EXPECT_EQ(outcome.rejectedFrame, c.expected.rejectedFrame);
    }
}

TEST(TouchTapDriver, DoubleTapFiresOnTheSecondLiftWithinTheDuration) {
    struct Case {
        const char* label;
        std::vector<Step> steps;
        Outcome expected;
    };
    const Case cases[] = {
        {"second lift at 3/16 s: fires", {{B}, {E}, {B}, {E}}, {3, -1}},
        {"second touch still down at 0.3 s: the driver takes it", {{B}, {E}, {}, {}, {B}, {S}, {E}}, {-1, 5}},
        {"no second touch: the timeout hands nothing on", {{B}, {E}, {}, {}, {}, {}, {}}, {-1, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const Outcome outcome = Play(c.steps, 2);
        EXPECT_EQ(outcome.tapFrame, c.expected.tapFrame);
        EXPECT_EQ(outcome.rejectedFrame, c.expected.rejectedFrame);
    }
}

TEST(TouchTapDriver, ScalesDistancesByTheGameCamera) {
    InputScene scene;
    TouchTapDriver recogniser(TapSettings{});
    EXPECT_FLOAT_EQ(recogniser.pixelsPerWorldUnit(), inputtest::kPixelsPerUnit);
    EXPECT_EQ(recogniser.GetDriverName(), "TouchTapDriver");
}

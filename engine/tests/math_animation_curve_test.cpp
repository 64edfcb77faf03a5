// AnimationCurve: Hermite segments, presets and clamping outside the keys.

#include <gtest/gtest.h>

#include "engine/math/animation_curve.h"
#include "engine/math/mathf.h"

using namespace engine;

// Checks sampled curve values against numbers worked out by hand. Between two keys the value
// follows from both key values and the tangents facing the segment; outside the keys the nearest
// end value holds. Keys stay sorted by time, which sampling relies on.
TEST(AnimationCurve, PresetsEvaluateAndClamp) {
    struct Case {
        const char* name;
        AnimationCurve curve;
        float t;
        float value;
    };
    // With flat tangents the ease is 3t² - 2t³: at 0.25 that is 0.1875 - 0.03125 = 0.15625. A
    // curve without keys gives 0.
    const Case cases[] = {
        {"linear mid", AnimationCurve::Linear(0, 0, 2, 10), 0.5f, 2.5f},
        {"linear before", AnimationCurve::Linear(0, 0, 2, 10), -1.0f, 0.0f},
        {"linear after", AnimationCurve::Linear(0, 0, 2, 10), 3.0f, 10.0f},
        {"linear reversed times", AnimationCurve::Linear(2, 10, 0, 0), 0.5f, 2.5f},
        {"ease half", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.5f, 0.5f},
        {"ease quarter", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.25f, 0.15625f},
        {"ease shifted", AnimationCurve::EaseInOut(1, 2, 3, 6), 2.0f, 4.0f},
        {"ease after", AnimationCurve::EaseInOut(0, 0, 1, 1), 7.0f, 1.0f},
        {"constant", AnimationCurve::Constant(0, 1, 3), 0.7f, 3.0f},
        {"single key", AnimationCurve({Keyframe(1, 4)}), -5.0f, 4.0f},
        {"no keys", AnimationCurve(), 0.5f, 0.0f},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.curve.Evaluate(c.t), c.value, 1e-6f) << c.name;
}

TEST(AnimationCurve, TangentsShapeTheSegment) {
    // Slope 1 leaving 0 and arriving at 1 over a unit segment is the straight line.
    AnimationCurve straight({Keyframe(0, 0, 1, 1), Keyframe(1, 1, 1, 1)});
    EXPECT_NEAR(straight.Evaluate(0.3f), 0.3f, 1e-6f);
    // Leaving slope 4 adds 0.125 * 4 = 0.5 at mid-segment to the flat ease's 0.5, so the value is
    // near 1.
    AnimationCurve overshoot({Keyframe(0, 0, 0, 4), Keyframe(1, 1, 0, 0)});
    EXPECT_GT(overshoot.Evaluate(0.5f), 0.5f);
    // An infinite tangent makes a step: the left value holds until the right key's time is
    // reached.
    AnimationCurve stepped({Keyframe(0, 0, 0, Mathf::Infinity), Keyframe(1, 5, Mathf::Infinity, 0)});
    EXPECT_EQ(stepped.Evaluate(0.99f), 0.0f);
    EXPECT_EQ(stepped.Evaluate(1.0f), 5.0f);
}

TEST(AnimationCurve, AddKeyKeepsTimeOrder) {
    AnimationCurve c;
    EXPECT_EQ(c.AddKey(2, 20), 0);
    // AddKey returns the index the key landed at, so an earlier time goes in front.
    EXPECT_EQ(c.AddKey(0, 0), 0);
    EXPECT_EQ(c.AddKey(1, 10), 1);
    EXPECT_EQ(c.AddKey(1, 99), -1);  // time taken
    EXPECT_EQ(c.length(), 3);
    EXPECT_EQ(c.keys[2].value, 20.0f);
    EXPECT_EQ(c.Evaluate(1.0f), 10.0f);
}

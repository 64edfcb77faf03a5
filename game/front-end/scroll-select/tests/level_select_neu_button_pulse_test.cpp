/*
 * Checks the two drawing helpers of the level select on a bare UI scene: the outline that grows
 * and fades in a loop, and the generator that turns a few settings into a stepped branch line.
 * Both tests register the types before creating the components. The first then counts frames of
 * fixed length, while the second calls the generator directly and needs no frame.
 */
#include "game/front-end/scroll-select/level_select_neu_button_pulse.h"

#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_line_renderer.h"
#include "game/front-end/scroll-select/level_select_branch_line_genarerator.h"
#include "game/front-end/scroll-select/register_scroll_select_types.h"
#include "testkit/ui_scene.h"

namespace {

TEST(LevelSelectNeuButtonPulse, TheOutlineGrowsTowards440WhileFadingAndRestartsEvery3Seconds) {
    testkit::UiScene ui;
    // A sixteenth of a second is exact in binary, so whole numbers of frames add up to exact
    // times.
    engine::Time::SetFrameTime(1.0f / 16.0f);
    RegisterScrollSelectTypes();
    engine::RectTransform* rect = ui.Box("Outline", 0, 0, 200, 200);
    auto* line = rect->gameObject()->AddComponent<engine::UILineRenderer>();
    auto* pulse = ui.world.Spawn<LevelSelectNeuButtonPulse>("Pulse");
    pulse->outlineTransform = rect;
    pulse->outline = line;

    ui.world.Step();
    // k = 3 x 1/16 of the way: 200 + 240 x 0.1875.
    EXPECT_FLOAT_EQ(rect->rect().width, 245.0f);
    // Width and height grow alike, and alpha loses the same share: 1 - 0.1875 = 0.8125.
    EXPECT_FLOAT_EQ(rect->rect().height, 245.0f);
    EXPECT_FLOAT_EQ(line->color.a, 0.8125f);
    EXPECT_FLOAT_EQ(line->color.r, 1.0f);

    // 1 + 47 frames of 1/16 s make exactly 3 s. The next frame restarts the pulse and takes its
    // first step at once, which gives 245 again and not 200.
    ui.world.Step(47);  // 3 s in
    EXPECT_GT(rect->rect().width, 430.0f);
    EXPECT_LT(line->color.a, 0.01f);
    ui.world.Step();
    EXPECT_FLOAT_EQ(rect->rect().width, 245.0f) << "restarted from the authored size";
    EXPECT_FLOAT_EQ(line->color.a, 0.8125f);

    pulse->loop = false;
    // 60 frames are 3.75 s, beyond the point where a looping pulse would have started over.
    ui.world.Step(60);
    EXPECT_GT(rect->rect().width, 439.0f) << "without the loop it stays grown";
}

TEST(LevelSelectBranchLineGenarerator, SixteenCurvePointsMakeAThirtyEightPointStepMirroredByTheFlips) {
    testkit::UiScene ui;
    RegisterScrollSelectTypes();
    // A flip mirrors a coordinate within the unit square, x to 1 - x or y to 1 - y; with flipY the
    // bend at 0.25 moves to 0.75.
    const struct {
        bool flipX;
        bool flipY;
        engine::Vector2 first;
        engine::Vector2 second;
        engine::Vector2 last;
    } cases[] = {
        {false, false, {0, 0}, {0, 0.25f}, {1, 1}},
        {true, false, {1, 0}, {1, 0.25f}, {0, 1}},
        {false, true, {0, 1}, {0, 0.75f}, {1, 0}},
        {true, true, {1, 1}, {1, 0.75f}, {0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.flipX << c.flipY);
        engine::RectTransform* rect = ui.Box("Branch", 0, 0, 100, 100);
        auto* line = rect->gameObject()->AddComponent<engine::UILineRenderer>();
        auto* generator = rect->gameObject()->AddComponent<LevelSelectBranchLineGenarerator>();
        generator->flipX = c.flipX;
        generator->flipY = c.flipY;
        generator->GenerateLinePoints();
        // Stops the test on a wrong count, because the checks below index into the points.
        ASSERT_EQ(line->points.size(), 38u);
        EXPECT_EQ(line->points.front(), c.first);
        EXPECT_NEAR(line->points[2].x, c.second.x, 1e-6f) << "the first bend starts where the rise ends";
        EXPECT_NEAR(line->points[2].y, c.second.y, 1e-6f);
        EXPECT_EQ(line->points.back(), c.last);
        // The points are fractions of the box, so every bend must stay within 0 to 1, flipped or
        // not.
        for (const engine::Vector2& point : line->points) {
            EXPECT_GE(point.x, 0.0f);
            EXPECT_LE(point.x, 1.0f);
            EXPECT_GE(point.y, 0.0f);
            EXPECT_LE(point.y, 1.0f);
        }
    }
}

}  // namespace

// OscillateScale: the start scale plus the range times the sine of game time, on every axis.

#include "game/front-end/widgets/oscillate_scale.h"

#include <gtest/gtest.h>

#include <numbers>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "testkit/test_world.h"

TEST(OscillateScale, SwingsTheStartScaleByTheRangeOnEveryAxis) {
    // A quarter turn a frame at one radian a second.
    testkit::TestWorld world(std::numbers::pi_v<float> / 2.0f);
    engine::Time::SetMaximumDeltaTime(2.0f);
    auto* oscillator = world.Create("Breathing")->AddComponent<OscillateScale>();
    oscillator->transform()->SetLocalScale({1.0f, 2.0f, 3.0f});
    world.Step();  // the start step takes the scale, and the sine is 0
    const float expected[] = {0.2f, 0.0f, -0.2f, 0.0f};
    for (const float offset : expected) {
        SCOPED_TRACE(offset);
        world.Step();
        const engine::Vector3 scale = oscillator->transform()->localScale();
        EXPECT_NEAR(scale.x, 1.0f + offset, 1e-5f);
        EXPECT_NEAR(scale.y, 2.0f + offset, 1e-5f);
        EXPECT_NEAR(scale.z, 3.0f + offset, 1e-5f);
    }
}

/*
 * Runs two equal loops each frame, the second adding AbsFast to the random draw, so the difference
 * in their cost is that of AbsFast.
 */
#include "game/devtools/harnesses/abs_test.h"

#include <string>

#include "engine/core/log.h"
#include "engine/math/random.h"
#include "game/foundation/util/math_util.h"

void AbsTest::Update() {
    volatile float sink = 0.0f;  // keeps the draws from being optimised away
    for (int i = 0; i < iterations; ++i) sink = engine::Random::Range(-1.0f, 1.0f);
    float last = 0.0f;
    for (int i = 0; i < iterations; ++i) last = MathUtil::AbsFast(engine::Random::Range(-1.0f, 1.0f));
    (void)sink;
    engine::Log::Info(std::to_string(last) + "****");
}

/*
 * Runs the same projection loop twice a frame, so the counter grows by twice the iteration count
 * whenever a main camera exists.
 */
#include "game/devtools/harnesses/vector_set_test.h"

#include "engine/camera/camera.h"

void VectorSetTest::Update() {
    engine::Camera* camera = engine::Camera::main();
    if (camera == nullptr) return;
    // A volatile write counts as a visible effect, so the otherwise unused projection results
    // cannot be dropped.
    volatile float sink = 0.0f;
    for (int loop = 0; loop < 2; ++loop) {
        for (int i = 0; i < iterations; ++i) sink = camera->WorldToScreenPoint(engine::Vector3::zero).x;
        _projections += iterations;
    }
    (void)sink;
}

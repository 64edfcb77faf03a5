// The touch router and the tween pool in steady frames: a finger dragging a mechanism's handle, a
// finger tapping over walkable faces, and the 50 pooled tweens running at once. Each reports the heap
// allocations a frame makes (should be none; the tweens post no sound, whose stand-in records every call).

#include <benchmark/benchmark.h>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "game/foundation/tween/tween_service.h"
#include "testkit/counting_allocator.h"
#include "testkit/game/input_scene.h"

namespace {

using engine::TouchPhase;
using inputtest::InputScene;
using inputtest::Pixel;

/// Drivers stacked under the finger and spread around it: range(0) of them.
void AddDrivers(InputScene& scene, int count) {
    for (int i = 0; i < count; ++i)
        scene.AddDriver("Handle", {static_cast<float>(i % 5) - 2.0f, 0.0f, static_cast<float>(i / 5)}, false,
                        true);
}

void Report(benchmark::State& state, const testkit::AllocationScope& allocations, std::int64_t frames) {
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations.Count()) / static_cast<double>(frames));
}

void BM_DragFrame(benchmark::State& state) {
    InputScene scene(1.0f / 60.0f);
    AddDrivers(scene, static_cast<int>(state.range(0)));
    scene.StartInput();
    scene.Touch(TouchPhase::Began, Pixel(0.0f, 0.0f));
    scene.Touch(TouchPhase::Moved, Pixel(0.01f, 0.0f));
    testkit::AllocationScope allocations;
    std::int64_t frames = 0;
    for (auto _ : state) {
        // Back and forth, so the finger keeps moving over the handle.
        engine::Input::Device().Touch(0, Pixel(frames % 2 == 0 ? 0.02f : 0.01f, 0.0f), TouchPhase::Moved);
        engine::Engine::Step();
        ++frames;
    }
    Report(state, allocations, frames);
}
BENCHMARK(BM_DragFrame)->Arg(1)->Arg(100);

void BM_TapFrames(benchmark::State& state) {
    InputScene scene(1.0f / 60.0f);
    scene.nav.hasCandidates = true;
    AddDrivers(scene, static_cast<int>(state.range(0)));
    scene.StartInput();
    scene.Touch(TouchPhase::Began, Pixel(0.0f, 0.0f));
    scene.Touch(TouchPhase::Ended, Pixel(0.0f, 0.0f));
    scene.nav.taps.reserve(1u << 20);
    testkit::AllocationScope allocations;
    std::int64_t frames = 0;
    for (auto _ : state) {
        // A tap every two frames: began, then lifted, each ray cast and recognised.
        engine::Input::Device().Touch(0, Pixel(0.0f, 0.0f),
                                      frames % 2 == 0 ? TouchPhase::Began : TouchPhase::Ended);
        engine::Engine::Step();
        ++frames;
        if (scene.nav.taps.size() == scene.nav.taps.capacity()) scene.nav.taps.clear();
    }
    Report(state, allocations, frames);
}
BENCHMARK(BM_TapFrames)->Arg(1)->Arg(100);

void BM_TweenPoolFrame(benchmark::State& state) {
    testkit::TestWorld world;
    auto* service = world.Spawn<TweenService>("TweenService");
    for (int i = 0; i < TweenService::initSize; ++i) {
        TweenParameters params;
        params.target = world.Create("Block")->transform();
        params.duration = 1.0e6f;  // still running when the benchmark ends
        service->StartCoroutine(service->MoveTo(params, {10.0f, 0.0f, 0.0f}, true));
    }
    world.Step(3);
    testkit::AllocationScope allocations;
    std::int64_t frames = 0;
    for (auto _ : state) {
        engine::Engine::Step();
        ++frames;
    }
    Report(state, allocations, frames);
}
BENCHMARK(BM_TweenPoolFrame);

}  // namespace

BENCHMARK_MAIN();

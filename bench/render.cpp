// One frame of the software renderer at the game's screen size (1080 x 1920) with 10,100 triangles
// (testkit::RenderBenchScene: a level-like field of lit cubes under blended panels), through an
// orthographic and a perspective camera.
//
// Each iteration draws the frame twice, on the worker pool and on one thread, so both figures come
// from the same run on the same machine load: the benchmark's time is the pool's frame ("manual
// time"), and the counters give both in milliseconds, their ratio, the pool's thread count and the
// heap allocations per steady frame of each path (which should stay at 0).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <thread>

#include "engine/core/engine.h"
#include "engine/render/renderer_system.h"
#include "testkit/counting_allocator.h"
#include "testkit/render_scene.h"

using namespace engine;

namespace {

struct Timed {
    double seconds = 0.0;
    std::uint64_t allocations = 0;
};

Timed DrawOnce(int workerThreads) {
    RenderSystem::SetWorkerThreads(workerThreads);
    const testkit::AllocationScope allocations;
    const auto start = std::chrono::steady_clock::now();
    RenderSystem::RenderFrame();
    const auto end = std::chrono::steady_clock::now();
    return {std::chrono::duration<double>(end - start).count(), allocations.Count()};
}

void RenderFrame(benchmark::State& state, bool orthographic) {
    Engine::Reset();
    testkit::RenderBenchScene::Build(orthographic);
    // As the render system's default: one worker fewer than the machine's cores.
    const int poolThreads = std::max(1, static_cast<int>(std::thread::hardware_concurrency()) - 1);
    // First frames size the buffers and start the pool's threads.
    DrawOnce(poolThreads);
    DrawOnce(0);
    Timed pool, one;
    for (auto _ : state) {
        const Timed p = DrawOnce(poolThreads);
        const Timed o = DrawOnce(0);
        state.SetIterationTime(p.seconds);
        pool.seconds += p.seconds;
        pool.allocations += p.allocations;
        one.seconds += o.seconds;
        one.allocations += o.allocations;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["pool_ms"] = pool.seconds * 1000.0 / n;
    state.counters["one_thread_ms"] = one.seconds * 1000.0 / n;
    state.counters["speedup"] = one.seconds / pool.seconds;
    state.counters["pool_threads"] = poolThreads + 1;  // the workers and the drawing thread
    state.counters["pool_allocs/frame"] = static_cast<double>(pool.allocations) / n;
    state.counters["one_thread_allocs/frame"] = static_cast<double>(one.allocations) / n;
    state.counters["triangles"] = testkit::RenderBenchScene::kTriangles;
    Engine::Reset();
}

void BM_RenderFrameOrthographic(benchmark::State& state) {
    RenderFrame(state, true);
}
void BM_RenderFramePerspective(benchmark::State& state) {
    RenderFrame(state, false);
}

}  // namespace

BENCHMARK(BM_RenderFrameOrthographic)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_RenderFramePerspective)->Unit(benchmark::kMillisecond)->UseManualTime();

BENCHMARK_MAIN();

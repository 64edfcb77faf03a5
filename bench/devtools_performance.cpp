// The frame-time recorder of the automated performance run: CaptureFrame as it runs every recorded
// frame (ns per call; "allocs_per_frame" between the buffer's doublings, which happen at 12000, 24000,
// 48000 frames and are kept out of the count by starting a new run just before one), and taking the
// results of a run (µs): four sections of 300 frames, as a short run of four scenes, and one section
// of 24000 frames.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "engine/core/frame_timing.h"
#include "engine/core/time.h"
#include "tavik-common/core/register_tavik_core_types.h"
#include "tavik-common/performance/performance_test_frame_time_recorder.h"
#include "testkit/counting_allocator.h"

namespace {

using TavikCommon::PerformanceTestFrameTimeRecorder;

void BM_CaptureFrame(benchmark::State& state) {
    engine::Time::Reset();
    engine::FrameTimingManager::ResetForTests();
    engine::FrameTimingManager::ReportFrame({16.4, 12.1, 4.3, 4.3, 1.0f, 1.0f});
    PerformanceTestFrameTimeRecorder recorder;
    recorder.InitialiseProfiler();
    recorder.StartNewSection("Scene");

    std::uint64_t allocations = 0;
    std::int64_t captures = 0;
    testkit::AllocationScope scope;
    for (auto _ : state) {
        recorder.CaptureFrame();
        ++captures;
        if (recorder.Buffer().FrameCount() == recorder.Buffer().Capacity() - 1) {
            // The next capture would double the buffer: begin a new run instead.
            allocations += scope.Count();
            state.PauseTiming();
            recorder.Deactivate();
            recorder.StartNewSection("Scene");
            state.ResumeTiming();
            scope = testkit::AllocationScope();
        }
    }
    allocations += scope.Count();
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(captures));
    engine::FrameTimingManager::ResetForTests();
}
BENCHMARK(BM_CaptureFrame);

void BM_GetPerformanceResults(benchmark::State& state) {
    const auto sections = static_cast<int>(state.range(0));
    const auto framesPerSection = static_cast<int>(state.range(1));
    engine::Time::Reset();
    engine::FrameTimingManager::ResetForTests();
    TavikCommon::RegisterCoreTypes();  // the results read the content's version record
    PerformanceTestFrameTimeRecorder recorder;
    recorder.InitialiseProfiler();
    for (int s = 0; s < sections; ++s) {
        recorder.StartNewSection("Scene" + std::to_string(s));
        for (int f = 0; f < framesPerSection; ++f) {
            // Varied times, so the sorts have work to do.
            const double ms = 14.0 + static_cast<double>((f * 7919) % 97) / 10.0;
            engine::FrameTimingManager::ReportFrame({ms, ms - 3.0, 3.0, 3.5 + (f % 5), 1.0f, 1.0f});
            recorder.CaptureFrame();
            engine::Time::BeginFrame();
            engine::Time::EndFrame();
        }
    }
    float dropped = 0.0f;
    for (auto _ : state) {
        const TavikCommon::PerformanceTestResults results = recorder.GetPerformanceResults();
        dropped = results.PercentageOfFramesDropped();
        benchmark::DoNotOptimize(dropped);
        benchmark::DoNotOptimize(results.sectionDataList.data());
    }
    state.counters["frames"] = benchmark::Counter(static_cast<double>(recorder.Buffer().FrameCount()));
    engine::FrameTimingManager::ResetForTests();
}
BENCHMARK(BM_GetPerformanceResults)
    ->ArgNames({"sections", "frames_each"})
    ->Args({4, 300})
    ->Args({1, 24000})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
BENCHMARK_MAIN();

// The script timers inside measured game code: one StartTimer and EndTimer pair per iteration, with
// recording on and off. A history is dropped and made again (outside the timing and the allocation
// count) each time it reaches 600 samples, so every measured pair stays within a history's first
// 600 samples and "allocs_per_frame" shows that measuring then allocates nothing.

#include <benchmark/benchmark.h>

#include <cstdint>

#include "engine/core/time.h"
#include "game/devtools/timing/script_timer.h"
#include "testkit/counting_allocator.h"

namespace {

void BM_ScriptTimerPair(benchmark::State& state) {
    const bool recording = state.range(0) != 0;
    engine::Time::Reset();
    ScriptTimer::Clear();
    ScriptTimer::recording = true;
    ScriptTimer::Reset();
    // Other timers in the maps, as a level would have.
    for (const char* id : {"Chunk_A", "Chunk_B", "Chunk_C", "Chunk_D", "Chunk_E", "Chunk_F", "Chunk_G"}) {
        ScriptTimer::StartTimer(id);
        ScriptTimer::EndTimer(id);
    }
    ScriptTimer::StartTimer("Measured");
    ScriptTimer::recording = recording;

    std::uint64_t allocations = 0;
    std::int64_t pairs = 0;
    std::size_t inHistory = 0;
    testkit::AllocationScope scope;
    for (auto _ : state) {
        ScriptTimer::StartTimer("Measured");
        ScriptTimer::EndTimer("Measured");
        ++pairs;
        if (recording && ++inHistory == ScriptTimer::kInitialHistoryCapacity) {
            allocations += scope.Count();
            state.PauseTiming();
            ScriptTimer::Reset();
            ScriptTimer::StartTimer("Measured");
            inHistory = 0;
            state.ResumeTiming();
            scope = testkit::AllocationScope();
        }
    }
    allocations += scope.Count();
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(pairs));
    ScriptTimer::Clear();
}
BENCHMARK(BM_ScriptTimerPair)->ArgName("recording")->Arg(1)->Arg(0);

}  // namespace
BENCHMARK_MAIN();

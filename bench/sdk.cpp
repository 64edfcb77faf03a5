// The service SDK layer's per-frame cost: the pump with empty queues (an idle frame's share of the
// layer), an idle engine frame with and without the layer's ticker, and reading an API object once
// made (one acquire load) beside the same read under a lock. Each reports its allocations, which
// should be none.

#include <benchmark/benchmark.h>

#include <mutex>

#include "engine/core/engine.h"
#include "plenvo-sdk/android/initialization.h"
#include "plenvo-sdk/api/plenvo_games_sdk.h"
#include "plenvo-sdk/common/platform_sdk.h"
#include "testkit/counting_allocator.h"
#include "testkit/startup.h"
#include "testkit/test_world.h"

namespace {

using Plenvo::Games::PlatformSdk;
using Plenvo::Games::PlenvoGamesSdk;

void ReportAllocations(benchmark::State& state, const testkit::AllocationScope& allocations) {
    state.counters["allocs_per_iteration"] = benchmark::Counter(static_cast<double>(allocations.Count()) /
                                                                static_cast<double>(state.iterations()));
}

void BM_NotifyUpdateIdle(benchmark::State& state) {
    testkit::TestWorld world;
    PlatformSdk sdk;
    int raised = 0;
    sdk.AddOnUpdate([&] { ++raised; });
    testkit::AllocationScope allocations;
    for (auto _ : state) sdk.NotifyUpdate();
    ReportAllocations(state, allocations);
    benchmark::DoNotOptimize(raised);
}
BENCHMARK(BM_NotifyUpdateIdle);

/// An idle frame: the engine alone, or with the layer started (its ticker pumping every frame).
void BM_IdleFrame(benchmark::State& state) {
    testkit::TestWorld world;
    if (state.range(0) == 1) {
        Plenvo::Games::Initialization::RegisterStartupHooks();
        testkit::RunStartupHooks();
    }
    world.Step(3);
    testkit::AllocationScope allocations;
    for (auto _ : state) engine::Engine::Step();
    ReportAllocations(state, allocations);
    state.SetLabel(state.range(0) == 1 ? "with the SDK layer's pump" : "engine only");
}
BENCHMARK(BM_IdleFrame)->Arg(0)->Arg(1);

void BM_AccessApiRead(benchmark::State& state) {
    PlatformSdk sdk;
    sdk.AccessApi();  // made once
    testkit::AllocationScope allocations;
    for (auto _ : state) benchmark::DoNotOptimize(sdk.AccessApi());
    ReportAllocations(state, allocations);
}
BENCHMARK(BM_AccessApiRead);

/// The peer: the same read taken under the creation lock every time.
void BM_AccessApiReadLocked(benchmark::State& state) {
    PlatformSdk sdk;
    sdk.AccessApi();
    for (auto _ : state) {
        std::lock_guard lock(PlatformSdk::ApiInitializationLock());
        benchmark::DoNotOptimize(sdk.AccessApi());
    }
}
BENCHMARK(BM_AccessApiReadLocked);

}  // namespace

BENCHMARK_MAIN();

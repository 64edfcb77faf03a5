// The service SDK layer's per-frame cost: the pump with empty queues (an idle frame's share of the
// layer), the Android access API's tick with an empty event queue, an idle engine frame without the
// layer, with its ticker, and on Android with the access API's tick on the pump, and reading an API
// object once made (one acquire load) beside the same read under a lock. Each reports its
// allocations, which should be none.

#include <benchmark/benchmark.h>

#include <mutex>

#include "engine/core/engine.h"
#include "engine/io/application.h"
#include "platform/plenvo/simulated_service.h"
#include "plenvo-sdk/android/initialization.h"
#include "plenvo-sdk/api/plenvo_games_sdk.h"
#include "plenvo-sdk/common/mobile_access_api.h"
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

/// The simulated service on a fresh Android platform, without its frame hook: it answers nothing, so
/// a frame costs what the layer itself does.
std::unique_ptr<platform::plenvo::SimulatedService> AndroidService(const testkit::TestWorld& world) {
    engine::Application::SetPlatform(engine::RuntimePlatform::Android);
    engine::Application::SetPersistentDataPath((world.dataFolder() / "persistent").string());
    return std::make_unique<platform::plenvo::SimulatedService>(
        platform::plenvo::SimulatedService::Options{(world.dataFolder() / "service").string(), 1});
}

void StartLayer() {
    Plenvo::Games::Initialization::RegisterStartupHooks();
    testkit::RunStartupHooks();
}

/// The Android access API's per-frame dispatch with nothing queued.
void BM_AccessTickIdle(benchmark::State& state) {
    testkit::TestWorld world;
    auto service = AndroidService(world);
    StartLayer();
    auto* access = dynamic_cast<Plenvo::Games::Player::Access::MobileAccessApi*>(
        PlenvoGamesSdk::Instance()->AccessApi());
    if (access == nullptr) {
        state.SkipWithError("the access API is not the Android one");
        return;
    }
    testkit::AllocationScope allocations;
    for (auto _ : state) access->Tick();
    ReportAllocations(state, allocations);
}
BENCHMARK(BM_AccessTickIdle);

/// An idle frame: the engine alone, with the layer started (its ticker pumping every frame), or on
/// Android, where the pump also runs the access API's tick.
void BM_IdleFrame(benchmark::State& state) {
    testkit::TestWorld world;
    std::unique_ptr<platform::plenvo::SimulatedService> service;
    if (state.range(0) == 2) service = AndroidService(world);
    if (state.range(0) >= 1) StartLayer();
    if (state.range(0) == 2) PlenvoGamesSdk::Instance()->AccessApi();  // hangs its tick on the pump
    world.Step(3);
    testkit::AllocationScope allocations;
    for (auto _ : state) engine::Engine::Step();
    ReportAllocations(state, allocations);
    const char* labels[] = {"engine only", "with the SDK layer's pump",
                            "Android: the pump and the access API's tick"};
    state.SetLabel(labels[state.range(0)]);
}
BENCHMARK(BM_IdleFrame)->Arg(0)->Arg(1)->Arg(2);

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

// The analytics layer's share of a frame: a world with the facade started for a ready player and the
// attribution object set up, beside the same world without them (µs per frame; "allocs_per_frame",
// goal 0: the facade does nothing per frame and the attribution step is two additions and integer
// tests). The stored play time is past the last milestone and today's engagement is already counted,
// so the steady frames send nothing.

#include <benchmark/benchmark.h>

#include "engine/assets/resources.h"
#include "engine/core/engine.h"
#include "engine/io/path.h"
#include "engine/io/player_prefs.h"
#include "engine/math/clock.h"
#include "game/editions/analytics/game_analytics.h"
#include "game/editions/attribution/zephlo_in_app_events.h"
#include "game/editions/register_editions_types.h"
#include "platform/analytics/analytics_service.h"
#include "testkit/counting_allocator.h"
#include "testkit/test_world.h"

namespace {

void BM_AnalyticsFrame(benchmark::State& state) {
    const bool started = state.range(0) != 0;
    testkit::TestWorld world;
    RegisterEditionsTypes();
    engine::Resources::SetRoot(engine::Path::Combine(VARROW_SOURCE_CONTENT, "resources"));
    engine::PlayerPrefs::SetFloat(ZephloInAppEvents::CumulativeSessionTime, 61 * 60.0f);
    engine::PlayerPrefs::SetString(ZephloInAppEvents::TimeStampKey,
                                   ZephloInAppEvents::DateText(engine::Clock::UtcNowTicks()));
    if (started) {
        world.Spawn<GameAnalytics>("GlobalComponents");
        GameAnalytics::analyticsProvider()->StartSession("p1");
    }
    world.Step(5);  // the initialiser's start, the services' answer, the attribution set-up
    if (started && (!ZephloInAppEvents::IsValid() || !ZephloInAppEvents::Instance()->doneSetup() ||
                    platform::analytics::AnalyticsService::calls().size() < 3)) {
        state.SkipWithError("the facade did not start");
        return;
    }
    testkit::AllocationScope allocations;
    std::int64_t frames = 0;
    for (auto _ : state) {
        engine::Engine::Step();
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations.Count()) / static_cast<double>(frames));
}
BENCHMARK(BM_AnalyticsFrame)->ArgName("started")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

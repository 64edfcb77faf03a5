// The frame loop's own cost: stepping a world of behaviours with per-frame and late steps and a
// waiting routine each, and the allocations a steady frame makes (should be none).

#include <benchmark/benchmark.h>

#include "engine/core/behaviour.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "engine/core/transform.h"
#include "testkit/counting_allocator.h"
#include "testkit/test_world.h"

namespace {

class Spinner : public engine::Behaviour {
  public:
    float angle = 0.0f;
    void Start() override { StartCoroutine(Wait()); }
    void Update() override { angle += 1.0f; }
    void LateUpdate() override { transform()->SetLocalEulerAngles({0, angle, 0}); }
    engine::Routine Wait() {
        for (;;) co_yield nullptr;
    }
};

void BM_FrameLoop(benchmark::State& state) {
    testkit::TestWorld world;
    for (int i = 0; i < state.range(0); ++i) world.Spawn<Spinner>("spinner");
    world.Step(3);  // starts, first routine steps, lists settled
    testkit::AllocationScope allocations;
    std::int64_t frames = 0;
    for (auto _ : state) {
        engine::Engine::Step();
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations.Count()) / static_cast<double>(frames));
}
BENCHMARK(BM_FrameLoop)->Arg(100)->Arg(1000);

}  // namespace

BENCHMARK_MAIN();

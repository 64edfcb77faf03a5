// Movers per frame: 30 of them (the room the final pass reserves), a third held and dragged, a third
// snapping and a third wobbling, each re-released as it comes to rest. Reports the time one frame
// takes and "allocs_per_frame", the heap allocations of steady frames, which should stay at 0.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "game/foundation/services/final_update_service.h"
#include "game/foundation/services/foundation_constants.h"
#include "game/foundation/services/register_services_types.h"
#include "game/logic/register_logic_types.h"
#include "game/mechanisms/drivers/register_drivers_types.h"
#include "game/mechanisms/mover/mover.h"
#include "game/mechanisms/mover/register_mover_types.h"
#include "testkit/counting_allocator.h"
#include "testkit/test_world.h"

namespace {

enum class Role { Held, Snapping, Wobbling };

struct Rig {
    Mover* mover;
    Role role;
};

/// One frame of driver work: the held movers follow a finger, the others are let go again once they rest.
void Drive(std::vector<Rig>& rigs, std::int64_t frame) {
    for (std::size_t i = 0; i < rigs.size(); ++i) {
        Mover& mover = *rigs[i].mover;
        switch (rigs[i].role) {
            case Role::Held:
                mover.translator.SetDisplacement(
                    static_cast<float>((frame + static_cast<std::int64_t>(i)) % 200) * 0.05f - 5.0f);
                break;
            case Role::Snapping:
                if (!mover.IsMoving()) {
                    mover.translator.SetDisplacement(2.5f + static_cast<float>(i % 5) * 0.1f);
                    mover.StartInteraction();
                    mover.EndInteraction();
                }
                break;
            case Role::Wobbling:
                if (!mover.IsMoving()) {
                    mover.translator.SetDisplacement(2.4f);
                    mover.translator.Wobble();
                }
                break;
        }
    }
}

void BM_MoverFrame(benchmark::State& state) {
    testkit::TestWorld world;
    RegisterServicesTypes();
    RegisterLogicTypes();
    RegisterMoverTypes();
    RegisterDriversTypes();
    world.Spawn<FinalUpdateService>("FinalPass");
    std::vector<Rig> rigs;
    for (std::size_t i = 0; i < kFinalPassMoverCapacity; ++i) {
        const Role role = static_cast<Role>(i % 3);
        rigs.push_back({world.Spawn<Mover>("Mover" + std::to_string(i)), role});
    }
    world.Step();  // start steps: initial poses, final-pass registration
    for (Rig& rig : rigs)
        if (rig.role == Role::Held) rig.mover->StartInteraction();

    std::int64_t frame = 0;
    for (; frame < 600; ++frame) {  // every history full to its window, every snap and wobble cycled
        Drive(rigs, frame);
        engine::Engine::Step();
    }

    testkit::AllocationScope allocations;
    std::int64_t measured = 0;
    for (auto _ : state) {
        Drive(rigs, frame++);
        engine::Engine::Step();
        ++measured;
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations.Count()) / static_cast<double>(measured));
}
BENCHMARK(BM_MoverFrame);

}  // namespace

BENCHMARK_MAIN();

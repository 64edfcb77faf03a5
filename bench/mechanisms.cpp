// Movers per frame: 30 of them (the room the final pass reserves), a third held and dragged, a third
// snapping and a third wobbling, each re-released as it comes to rest. Gears per frame: 15 gear pairs
// (the same 30 movers), every input moving, each output folded, turned or ratcheted after it. Blends
// per frame: the blend service's 64 slots all running, each re-targeted as it finishes. Each reports
// the time one frame takes and "allocs_per_frame", the heap allocations of steady frames, which should
// stay at 0.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/math/color.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/shader.h"
#include "game/foundation/services/final_update_service.h"
#include "game/foundation/services/foundation_constants.h"
#include "game/foundation/services/register_services_types.h"
#include "game/logic/register_logic_types.h"
#include "game/mechanisms/drivers/ratchet_gear_driver.h"
#include "game/mechanisms/drivers/register_drivers_types.h"
#include "game/mechanisms/materials/material_blend_service.h"
#include "game/mechanisms/materials/register_materials_types.h"
#include "game/mechanisms/mover/mover.h"
#include "game/mechanisms/mover/register_mover_types.h"
#include "testkit/counting_allocator.h"
#include "testkit/game/gear_scene.h"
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

/// Every input slides or turns back and forth; the gears follow in their per-frame steps.
void MoveInputs(const std::vector<GearPair<>>& pairs, std::int64_t frame) {
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        const float phase = static_cast<float>((frame + static_cast<std::int64_t>(i) * 7) % 240) / 240.0f;
        const float wave = phase < 0.5f ? phase * 2.0f : 2.0f - phase * 2.0f;
        Mover& input = *pairs[i].input;
        if (input.limits.CanRotate())
            input.rotator.SetRotationToAngle(wave * 720.0f - 360.0f);
        else
            input.translator.SetDisplacement(wave * 8.0f - 4.0f);
    }
}

void BM_GearPairsFrame(benchmark::State& state) {
    testkit::TestWorld world;
    RegisterServicesTypes();
    RegisterLogicTypes();
    RegisterMoverTypes();
    RegisterDriversTypes();
    world.Spawn<FinalUpdateService>("FinalPass");
    constexpr GearType kTypes[] = {GearType::TranslateToTranslate, GearType::TranslateToRotate,
                                   GearType::RotateToTranslate, GearType::RotateToRotate};
    std::vector<GearPair<>> pairs;
    for (std::size_t i = 0; i < kFinalPassMoverCapacity / 2; ++i) {
        const GearType type = kTypes[i % 4];
        const auto configure = [&](auto& pair) {
            const bool slideIn =
                type == GearType::TranslateToTranslate || type == GearType::TranslateToRotate;
            const bool slideOut =
                type == GearType::TranslateToTranslate || type == GearType::RotateToTranslate;
            pair.input->limits.motionType =
                slideIn ? MoverLimits::MotionType::Translate : MoverLimits::MotionType::Rotate;
            pair.output->limits.motionType =
                slideOut ? MoverLimits::MotionType::Translate : MoverLimits::MotionType::Rotate;
            pair.output->limits.minDisplacement = 0.0f;
            pair.output->limits.maxDisplacement = 2.0f;
            pair.gear->gearType = type;
            pair.gear->gearedMultiplier = 0.5f + static_cast<float>(i % 3) * 0.25f;
        };
        const std::string name = "Gear" + std::to_string(i);
        if (i % 5 == 4) {  // a ratchet among them
            GearPair<RatchetGearDriver> ratchet = AddGearPair<RatchetGearDriver>(world, name, configure);
            pairs.push_back({ratchet.root, ratchet.input, ratchet.output, ratchet.gear});
        } else {
            pairs.push_back(AddGearPair(world, name, configure));
        }
    }
    world.Step();  // start steps: the gears take hold of their outputs

    std::int64_t frame = 0;
    for (; frame < 600; ++frame) {  // every rate history full to its window
        MoveInputs(pairs, frame);
        engine::Engine::Step();
    }

    testkit::AllocationScope allocations;
    std::int64_t measured = 0;
    for (auto _ : state) {
        MoveInputs(pairs, frame++);
        engine::Engine::Step();
        ++measured;
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations.Count()) / static_cast<double>(measured));
}
BENCHMARK(BM_GearPairsFrame);

struct BlendRig {
    engine::MeshRenderer* renderer;
    int slot;
    bool towardsLit;
};

/// Each finished blend is sent back the other way, so all 64 slots keep running.
void Retarget(MaterialBlendService& service, std::vector<BlendRig>& rigs, engine::Material* dark,
              engine::Material* lit) {
    for (std::size_t i = 0; i < rigs.size(); ++i) {
        BlendRig& rig = rigs[i];
        if (!service.HasBlendOperationFinished(rig.slot)) continue;
        rig.towardsLit = !rig.towardsLit;
        const float duration = 0.2f + static_cast<float>(i % 8) * 0.05f;
        rig.slot = service.BlendMaterial(rig.renderer, rig.towardsLit ? lit : dark, duration);
    }
}

void BM_MaterialBlendsFrame(benchmark::State& state) {
    testkit::TestWorld world;
    RegisterMaterialsTypes();
    engine::Shader* uber = engine::Shader::Find(engine::Shader::kUberName);
    engine::Material* dark = engine::Material::Create(uber);
    dark->SetColor(engine::Color(0.1f, 0.1f, 0.2f, 1.0f));
    dark->SetFloat("_GlowAmount", 0.0f);
    engine::Material* lit = engine::Material::Create(uber);
    lit->SetColor(engine::Color(1.0f, 0.9f, 0.6f, 1.0f));
    lit->SetFloat("_GlowAmount", 1.0f);
    auto* service = world.Spawn<MaterialBlendService>("Blends");
    std::vector<BlendRig> rigs;
    for (int i = 0; i < MaterialBlendService::MAX_NUM_BLENDERS; ++i) {
        auto* renderer = world.Spawn<engine::MeshRenderer>("Lamp" + std::to_string(i));
        renderer->SetSharedMaterial(dark);
        rigs.push_back({renderer, MaterialBlendService::kNoBlendOperation, false});
    }
    world.Step();  // the service's start step makes its slots

    for (int frame = 0; frame < 600; ++frame) {  // every slot cycled, every renderer's copy made
        Retarget(*service, rigs, dark, lit);
        engine::Engine::Step();
    }

    testkit::AllocationScope allocations;
    std::int64_t measured = 0;
    for (auto _ : state) {
        Retarget(*service, rigs, dark, lit);
        engine::Engine::Step();
        ++measured;
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations.Count()) / static_cast<double>(measured));
    // What each measured frame began with: the blends that finished in the last one sent back again.
    Retarget(*service, rigs, dark, lit);
    state.counters["running_blends"] = benchmark::Counter(static_cast<double>(service->runningCount()));
}
BENCHMARK(BM_MaterialBlendsFrame);

}  // namespace

BENCHMARK_MAIN();

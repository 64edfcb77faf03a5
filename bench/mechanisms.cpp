// Movers per frame: 30 of them (the room the final pass reserves), a third held and dragged, a third
// snapping and a third wobbling, each re-released as it comes to rest. Gears per frame: 15 gear pairs
// (the same 30 movers), every input moving, each output folded, turned or ratcheted after it. Blends
// per frame: the blend service's 64 slots all running, each re-targeted as it finishes. Each reports
// the time one frame takes and "allocs_per_frame", the heap allocations of steady frames, which should
// stay at 0. Swappers per frame: 8 swapper blocks of 2 magnets over 32 registered attach points, a
// third of them on held movers dragged every frame; half the blocks ride a moving point, half look for
// one in vain; beside it the same frame without the blocks.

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
#include "platform/audio/sound_engine.h"
#include "testkit/counting_allocator.h"
#include "testkit/game/gear_scene.h"
#include "testkit/game/magnet_scene.h"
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

void BM_MagnetSwappersFrame(benchmark::State& state) {
    constexpr int kPoints = 32;
    // 0 blocks: the same lifts and points alone, the peer that shows what the swappers add.
    const int kBlocks = static_cast<int>(state.range(0));
    MagnetScene scene;
    const engine::Quaternion facingMagnet = engine::Quaternion::LookRotation(engine::Vector3::back);
    std::vector<Mover*> lifts;
    std::vector<MagnetAttachPoint*> points;
    for (int i = 0; i < kPoints; ++i) {
        const float x = static_cast<float>(i) * 4.0f;
        if (i % 3 == 0) {
            Mover* lift = scene.world.Spawn<Mover>("Lift" + std::to_string(i));
            lift->transform()->SetPosition(engine::Vector3(x, 0, 0));
            points.push_back(scene.AddPoint<MoverMagnetAttachPoint>(engine::Vector3(x, 0, 0), facingMagnet,
                                                                    lift->gameObject()));
            lifts.push_back(lift);
        } else {
            points.push_back(scene.AddPoint(engine::Vector3(x, 20, 0), facingMagnet));
        }
    }
    std::vector<SwapperController*> blocks;
    for (int b = 0; b < kBlocks; ++b) {
        // Riders start with their front magnet just short of a lift's point; the others stand far off.
        const bool rider = b < kBlocks / 2;
        const engine::Vector3 at = rider ? points[static_cast<std::size_t>(b) * 3]->transform()->position() -
                                               engine::Vector3(0, 0, 1.1f)
                                         : engine::Vector3(static_cast<float>(b) * 4.0f, 0, 100);
        engine::GameObject* block = scene.Block("Block" + std::to_string(b), at);
        scene.AddMagnet(block, engine::Vector3(0, 0, 1), engine::Vector3::forward, "Front");
        scene.AddMagnet(block, engine::Vector3(0, 0, -1), engine::Vector3::back, "Back");
        blocks.push_back(block->GetComponent<SwapperController>());
    }
    scene.world.Step();  // start steps: magnets' orientations and first positions
    for (Mover* lift : lifts) lift->StartInteraction();
    const auto drag = [&](std::int64_t frame) {
        // The movers' sound calls are recorded by the stand-in sound engine; keep its log from growing.
        platform::audio::SoundEngine::Get().ClearLog();
        for (std::size_t i = 0; i < lifts.size(); ++i)
            lifts[i]->translator.SetDisplacement(
                static_cast<float>((frame + static_cast<std::int64_t>(i)) % 100) * 0.02f - 1.0f);
    };

    std::int64_t frame = 0;
    for (; frame < 120; ++frame) {  // every point's map entry made, every rider holding
        drag(frame);
        engine::Engine::Step();
    }
    int riding = 0;
    for (SwapperController* block : blocks) riding += block->FirstHoldingMagnet() != nullptr ? 1 : 0;

    testkit::AllocationScope allocations;
    std::int64_t measured = 0;
    for (auto _ : state) {
        drag(frame++);
        engine::Engine::Step();
        ++measured;
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations.Count()) / static_cast<double>(measured));
    state.counters["riding_blocks"] = benchmark::Counter(static_cast<double>(riding));
}
BENCHMARK(BM_MagnetSwappersFrame)->Arg(8)->Arg(0);

}  // namespace

BENCHMARK_MAIN();

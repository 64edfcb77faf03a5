// The cloud-save library. BM_CloudIdleFrame: the service's per-frame step of an initialised library with
// nothing queued, which visits the execute list: the sync system, which steps its four request queues (the
// download queue with its listing check, then the upload, delete and resolve queues), then the back end;
// "allocs_per_frame" counts the heap allocations of steady frames (goal: 0). BM_CloudSaveFileRoundTrip:
// writing a save file with a 4 KB payload (atomically: temporary file, flush, rename) and reading it back
// whole. BM_SimulatedCloudIdleFrame: the same idle frame over the simulated cloud, whose step walks its
// pending operations (none) with a reused list; its peer is BM_CloudIdleFrame. BM_CloudSaveThroughSlot and
// its peer BM_CloudSaveThroughSync: a local save of a 4 KB payload through save slot 0 and straight through
// the sync system; the slot adds no file work of its own. BM_PlenvoCloudIdleFrame: an idle engine frame of
// the library over the subscription back end on Android (the simulated service's pump, the SDK layer's pump
// with the access API's tick, the back end's empty event queue); "allocs_per_frame" (goal: 0); its peer is
// BM_CloudIdleFrame; BM_PlenvoCloudIdleFrameParts splits it into the library's step, the service's pump
// and the engine frame with the library switched off. BM_PlenvoSlotSave: one slot-0 save of a 4 KB payload
// from Save to its callback, uploaded to the simulated service's blob store.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/resources.h"
#include "engine/core/engine.h"
#include "engine/io/application.h"
#include "engine/io/path.h"
#include "platform/plenvo/simulated_service.h"
#include "plenvo-sdk/android/initialization.h"
#include "tavik-common/cloud-core/base_cloud_system.h"
#include "tavik-common/cloud-core/cloud_config.h"
#include "tavik-common/cloud-core/cloud_metadata.h"
#include "tavik-common/cloud-core/cloud_service.h"
#include "tavik-common/cloud-core/editor_base_cloud_system.h"
#include "tavik-common/cloud-core/editor_config.h"
#include "tavik-common/cloud-core/i_sync_cloud.h"
#include "tavik-common/cloud-core/offline_account_system.h"
#include "tavik-common/cloud-core/register_cloud_core_types.h"
#include "tavik-common/cloud-core/sync_file_reader.h"
#include "tavik-common/cloud-core/sync_file_writer.h"
#include "tavik-common/plenvo/plenvo_config.h"
#include "tavik-common/plenvo/register_plenvo_types.h"
#include "testkit/counting_allocator.h"
#include "testkit/startup.h"
#include "testkit/test_world.h"

namespace {

using namespace TavikCommon::Cloud;
using namespace TavikCommon::Cloud::Core;

constexpr std::size_t kPayloadBytes = 4096;

/// A back end with an execute step and no cloud behind it: nothing is ever queued in these cases.
class IdleBackEnd : public BaseCloudSystem, public IExecuteSystem {
  public:
    using BaseCloudSystem::BaseCloudSystem;
    void Execute() override { ++frames; }
    void Reset() override {}
    std::int64_t frames = 0;

  protected:
    void PerformFetch(const CloudFileData&, ResponseDelegate) override {}
    void PerformCommit(const CloudFileData&, ResponseDelegate) override {}
    void PerformDelete(const CloudFileData&, ResponseDelegate) override {}
    void PerformResolve(const CloudFileData&, ResponseDelegate) override {}
    void PerformFetchAllIds(const CloudFileData&, ResponseDelegate) override {}
};

class IdleConfig : public BaseCloudConfig {
  public:
    std::shared_ptr<BaseCloudSystem> CreateCloudServiceProvider(CloudService& service) override {
        return std::make_shared<IdleBackEnd>(service);
    }
    std::shared_ptr<Account::AccountSystem> CreateAccountSystem(CloudService& service) override {
        return std::make_shared<Account::OfflineAccountSystem>(service);
    }
};

void BM_CloudIdleFrame(benchmark::State& state) {
    testkit::TestWorld world;
    RegisterCloudCoreTypes();
    auto* config = engine::Object::Create<CloudConfig>();
    config->platformConfig = engine::Object::Create<IdleConfig>();
    engine::Resources::Add(CloudConfig::kResourceName, config);
    CloudService* service = world.Spawn<CloudService>("GlobalComponents");
    for (int i = 0; i < 100; ++i) service->Update();

    testkit::AllocationScope allocations;
    std::int64_t frames = 0;
    for (auto _ : state) {
        service->Update();
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations.Count()) / static_cast<double>(frames));
    state.counters["back_end_steps"] =
        static_cast<double>(dynamic_cast<IdleBackEnd*>(service->GetSystem<BaseCloudSystem>())->frames);
}
BENCHMARK(BM_CloudIdleFrame)->Unit(benchmark::kNanosecond);

CloudService* StartSimulated(testkit::TestWorld& world) {
    RegisterCloudCoreTypes();
    auto* config = engine::Object::Create<CloudConfig>();
    config->platformConfig = engine::Object::Create<DummyEditor::EditorConfig>();
    engine::Resources::Add(CloudConfig::kResourceName, config);
    return world.Spawn<CloudService>("GlobalComponents");
}

void BM_SimulatedCloudIdleFrame(benchmark::State& state) {
    testkit::TestWorld world;
    CloudService* service = StartSimulated(world);
    for (int i = 0; i < 100; ++i) service->Update();

    testkit::AllocationScope allocations;
    std::int64_t frames = 0;
    for (auto _ : state) {
        service->Update();
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations.Count()) / static_cast<double>(frames));
    state.counters["pending"] = static_cast<double>(
        dynamic_cast<DummyEditor::EditorBaseCloudSystem*>(service->GetSystem<BaseCloudSystem>())
            ->PendingCount());
}
BENCHMARK(BM_SimulatedCloudIdleFrame)->Unit(benchmark::kNanosecond);

std::vector<std::uint8_t> Payload() {
    std::vector<std::uint8_t> payload(kPayloadBytes);
    for (std::size_t i = 0; i < payload.size(); ++i) payload[i] = static_cast<std::uint8_t>(i * 31);
    return payload;
}

void BM_CloudSaveThroughSlot(benchmark::State& state) {
    testkit::TestWorld world;
    CloudService* service = StartSimulated(world);
    SaveSlots::ISaveSlotSystem* slots = service->GetSaveSlots();
    SaveSlots::ISaveSlot* slot = slots->SaveSlots()[0];
    const std::vector<std::uint8_t> payload = Payload();
    for (auto _ : state) {
        if (!slots->Save(slot, payload, 0, nullptr, true)) {
            state.SkipWithError("the slot save failed");
            break;
        }
    }
}
BENCHMARK(BM_CloudSaveThroughSlot)->Unit(benchmark::kMicrosecond);

void BM_CloudSaveThroughSync(benchmark::State& state) {
    testkit::TestWorld world;
    CloudService* service = StartSimulated(world);
    Sync::ISyncCloud* sync = service->GetSyncCloud();
    const std::vector<std::uint8_t> payload = Payload();
    auto meta = Sync::CloudMetadata::Create("");
    for (auto _ : state) {
        if (!sync->Save("SaveSlot1_1", *meta, payload, nullptr, true)) {
            state.SkipWithError("the sync save failed");
            break;
        }
    }
}
BENCHMARK(BM_CloudSaveThroughSync)->Unit(benchmark::kMicrosecond);

void BM_CloudSaveFileRoundTrip(benchmark::State& state) {
    testkit::TestWorld world;
    const std::string path =
        engine::Path::Combine(engine::Application::GetPersistentDataPath(), "SaveSlot1_1.sav");
    std::vector<std::uint8_t> payload(kPayloadBytes);
    for (std::size_t i = 0; i < payload.size(); ++i) payload[i] = static_cast<std::uint8_t>(i * 31);
    auto meta = Sync::CloudMetadata::Create("");
    std::shared_ptr<Sync::CloudMetadata> read;
    std::vector<std::uint8_t> data;
    for (auto _ : state) {
        if (!Sync::SyncFileWriter::WriteFile(path, *meta, payload) ||
            !Sync::SyncFileReader::ReadFile(path, read, data) || data.size() != kPayloadBytes) {
            state.SkipWithError("the save file did not round-trip");
            break;
        }
        benchmark::DoNotOptimize(data.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kPayloadBytes));
}
BENCHMARK(BM_CloudSaveFileRoundTrip)->Unit(benchmark::kMicrosecond);

/// The library over the subscription back end on Android, against the simulated service, signed in.
struct PlenvoRig {
    explicit PlenvoRig(testkit::TestWorld& world) {
        TavikCommon::Cloud::PlenvoGames::RegisterPlenvoTypes();
        engine::Application::SetPlatform(engine::RuntimePlatform::Android);
        engine::Application::SetPersistentDataPath((world.dataFolder() / "persistent").string());
        service = std::make_unique<platform::plenvo::SimulatedService>(
            platform::plenvo::SimulatedService::Options{(world.dataFolder() / "service").string(), 2});
        service->InstallFrameHook();
        service->SetPlayer({"p1", "Ada"});
        Plenvo::Games::Initialization::RegisterStartupHooks();
        testkit::RunStartupHooks();
        auto* config = engine::Object::Create<CloudConfig>();
        config->platformConfig = engine::Object::Create<TavikCommon::Cloud::PlenvoGames::PlenvoConfig>();
        engine::Resources::Add(CloudConfig::kResourceName, config);
        cloud = world.Spawn<CloudService>("GlobalComponents");
        cloud->Authenticate(nullptr);
        world.Step(4);
    }
    std::unique_ptr<platform::plenvo::SimulatedService> service;
    CloudService* cloud = nullptr;
};

/// One idle engine frame of the library over the subscription back end: the service's frame-start pump
/// (nothing due), the SDK layer's pump with the access API's tick, and the library's step, which drains
/// the back end's empty event queue. Peer: BM_CloudIdleFrame (the library's step alone).
void BM_PlenvoCloudIdleFrame(benchmark::State& state) {
    testkit::TestWorld world;
    PlenvoRig rig(world);
    if (!rig.cloud->IsAuthenticated()) {
        state.SkipWithError("the sign-in did not finish");
        return;
    }
    world.Step(100);
    testkit::AllocationScope allocations;
    std::int64_t frames = 0;
    for (auto _ : state) {
        engine::Engine::Step();
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations.Count()) / static_cast<double>(frames));
}
BENCHMARK(BM_PlenvoCloudIdleFrame)->Unit(benchmark::kNanosecond);

/// The parts of that frame: the library's step over the back end (its empty event queue drained), the
/// simulated service's frame-start pump, and the whole engine frame with the library switched off.
void BM_PlenvoCloudIdleFrameParts(benchmark::State& state) {
    testkit::TestWorld world;
    PlenvoRig rig(world);
    if (state.range(0) == 2) rig.cloud->SetEnabled(false);
    world.Step(100);
    testkit::AllocationScope allocations;
    for (auto _ : state) {
        if (state.range(0) == 0)
            rig.cloud->Update();
        else if (state.range(0) == 1)
            rig.service->Pump();
        else
            engine::Engine::Step();
    }
    state.counters["allocs_per_frame"] = benchmark::Counter(static_cast<double>(allocations.Count()) /
                                                            static_cast<double>(state.iterations()));
    const char* labels[] = {"the library's step", "the service's pump",
                            "the engine frame with the library switched off"};
    state.SetLabel(labels[state.range(0)]);
}
BENCHMARK(BM_PlenvoCloudIdleFrameParts)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kNanosecond);

/// A save of a 4 KB progress text through slot 0, from Save to its callback, uploaded to the simulated
/// service's blob store (its answers come at the next frame start, so each save spans engine frames).
void BM_PlenvoSlotSave(benchmark::State& state) {
    testkit::TestWorld world;
    PlenvoRig rig(world);
    SaveSlots::ISaveSlotSystem* slots = rig.cloud->GetSaveSlots();
    SaveSlots::ISaveSlot* slot = slots->SaveSlots()[0];
    const std::vector<std::uint8_t> payload = Payload();
    std::int64_t frames = 0;
    for (auto _ : state) {
        bool done = false;
        bool ok = false;
        slots->Save(
            slot, payload, 0,
            [&](ResultCode code, const std::vector<std::string>&) {
                done = true;
                ok = code == ResultCode::Success;
            },
            false);
        for (int i = 0; i < 20 && !done; ++i) {
            engine::Engine::Step();
            ++frames;
        }
        if (!ok) {
            state.SkipWithError("the save did not reach the store");
            break;
        }
    }
    state.counters["frames_per_save"] =
        benchmark::Counter(static_cast<double>(frames) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_PlenvoSlotSave)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

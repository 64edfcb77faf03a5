// Level scripting. Waiting nodes: 100 nodes running on the sequencer service, ten finishing each frame
// and begun again, so every frame restarts its pass ten times. Instant chain: a bookmark with a chain of
// 200 nodes that all finish at once, played in one call. Condition: a four-condition AND node evaluated
// every frame. Action calls and CallMethod calls: 1,000 calls a run of one deprecated method-call node, and
// of one CallMethod node, whose method takes 0 to 4 parameters (bound to its component), and 5 (called by
// name), for comparison; the CallMethod runs also count the calls made by name. Trigger polling: 200 triggers
// of three cheap sensors each, all asked every frame (the last sensor of each never holds, so no trigger
// fires and stops polling). Light beam: one beam between two facing mirrors, reflected up to its bound
// every frame. Move tweens: 50 MoveTween nodes running at once, each moving its own target through a
// pooled tween of the tween service (its pool of 50), per frame. Resume commit test: 300 critical nodes, all
// finished, while another node keeps the sequencer playing, so the save service's commit test walks all of
// them every frame. Resume load: a scene of 2,000 task nodes (500 triggers with a bookmark and a node
// each, 1,000 other nodes) loading a resume file of 500 trigger and 500 node recordings, against the
// 16.7 ms of one frame. Each reports the time of one frame or
// call and "allocs_per_frame" (or "allocs_per_call"), the heap allocations of steady frames after warm-up.
//
// Box sensors: 20 AIWalkerCharacterInVolume or 20 CharacterInVolumeSensor sensors, each polled by its own
// repeating trigger, over a floor of 4,000 walkable faces (the graph's capacity) with five walkers none of
// them watches, so every ask rebuilds its box's face list (four faces) from all 4,000 faces and looks at
// every walker.
// Chunk sensors: 20 CharacterOnNavSensors watching one block chunk of 200 walkable faces, with five
// characters walking elsewhere, so each ask tries all 200 faces against all five. Both run with 0 sensors
// as well: that frame is the scene's own cost, beside which the sensors' share reads.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/layers.h"
#include "engine/reflect/type_builder.h"
#include "engine/reflect/type_registry.h"
#include "engine/render/line_renderer.h"
#include "game/boot/game_types.h"
#include "game/characters/ai_walker_character.h"
#include "game/foundation/services/registration.h"
#include "game/logic/action.h"
#include "game/logic/call_method.h"
#include "game/logic/logic_node.h"
#include "game/logic/sensors/ai_walker_character_in_volume.h"
#include "game/logic/sensors/character_in_volume_sensor.h"
#include "game/logic/sensors/character_on_nav_sensor.h"
#include "game/logic/sensors/lightbeam.h"
#include "game/logic/sensors/register_sensors_types.h"
#include "game/logic/trigger.h"
#include "game/world/geometry/geo_block.h"
#include "game/world/geometry/geo_chunk.h"
#include "game/world/geometry/geo_face.h"
#include "game/world/nav/nav_constants.h"
#include "game/world/nav/nav_face.h"
#include "game/world/nav/nav_service.h"
#include "testkit/counting_allocator.h"
#include "testkit/game/camera_rig.h"
#include "testkit/game/logic_scene.h"
#include "testkit/game/resume_scene.h"
#include "testkit/game/test_locomotion.h"
#include "testkit/game/trigger_scene.h"
#include "testkit/game/tween_node_scene.h"
#include "testkit/test_world.h"

namespace {

using logictest::ProbeNode;

void BM_WaitingNodesFrame(benchmark::State& state) {
    logictest::LogicScene s;
    s.world.Step();
    constexpr int kNodes = 100;
    constexpr int kTicks = 10;  // ten of the hundred finish in every frame
    std::vector<ProbeNode*> nodes;
    for (int i = 0; i < kNodes; ++i) {
        ProbeNode* node = s.Probe("n" + std::to_string(i), kTicks);
        node->log = nullptr;
        nodes.push_back(node);
    }
    // Staggered starts: the nodes of group g finish in the frames g, g + 10, ...
    for (int group = 0; group < kTicks; ++group) {
        for (int i = group; i < kNodes; i += kTicks) s.service->PlayFromNode(nodes[i]);
        s.world.Step();
    }
    const auto frame = [&] {
        engine::Engine::Step();
        for (ProbeNode* node : nodes)
            if (node->hasFinished()) s.service->PlayFromNode(node);
    };
    for (int i = 0; i < 200; ++i) frame();
    testkit::AllocationScope allocations;
    std::int64_t frames = 0;
    for (auto _ : state) {
        frame();
        ++frames;
    }
    state.counters["running"] = static_cast<double>(s.service->nodesRunning().size());
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations.Count()) / static_cast<double>(frames));
}
BENCHMARK(BM_WaitingNodesFrame);

void BM_InstantChainPlay(benchmark::State& state) {
    logictest::LogicScene s;
    s.world.Step();
    GameLogic::Bookmark* start = s.Add<GameLogic::Bookmark>("Start");
    GameLogic::Node* last = start;
    for (int i = 0; i < 200; ++i) {
        ProbeNode* node = s.Probe("c" + std::to_string(i));
        node->log = nullptr;
        logictest::Connect(last, node);
        last = node;
    }
    s.Init();
    for (int i = 0; i < 20; ++i) s.service->PlayFromBookmark(start);
    testkit::AllocationScope allocations;
    std::int64_t calls = 0;
    for (auto _ : state) {
        s.service->PlayFromBookmark(start);
        ++calls;
    }
    state.counters["allocs_per_call"] =
        benchmark::Counter(static_cast<double>(allocations.Count()) / static_cast<double>(calls));
}
BENCHMARK(BM_InstantChainPlay);

class Gauge : public engine::Behaviour {
  public:
    bool answer = true;
    bool Ask() { return answer; }
};

void BM_FourConditionLogicNode(benchmark::State& state) {
    logictest::LogicScene s;
    RegisterComponent<Gauge>("GameLogicBench.Gauge", [](auto& t) { t.Method("Ask", &Gauge::Ask); });
    auto* node = s.world.Spawn<GameLogic::LogicNode>("Gate");
    for (int i = 0; i < 4; ++i) {
        Gauge* gauge = s.world.Spawn<Gauge>("Gauge" + std::to_string(i));
        GameLogic::BooleanMethodCondition condition;
        condition.variable.gameObject = gauge->gameObject();
        condition.variable.componentName = "GameLogicBench.Gauge";
        condition.variable.methodName = "Ask";
        node->variables.push_back(condition);
    }
    benchmark::DoNotOptimize(node->Evaluate());
    testkit::AllocationScope allocations;
    std::int64_t calls = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(node->Evaluate());
        ++calls;
    }
    state.counters["allocs_per_call"] =
        benchmark::Counter(static_cast<double>(allocations.Count()) / static_cast<double>(calls));
}
BENCHMARK(BM_FourConditionLogicNode);

class Switchboard : public engine::Behaviour {
  public:
    int total = 0;
    void Call0() { ++total; }
    void Call1(int a) { total += a; }
    void Call2(int a, float b) { total += a + static_cast<int>(b); }
    void Call3(int a, float b, bool c) { total += a + static_cast<int>(b) + (c ? 1 : 0); }
    void Call4(int a, float b, bool c, engine::GameObject* d) {
        total += a + static_cast<int>(b) + (c ? 1 : 0) + (d != nullptr ? 1 : 0);
    }
    void Call5(int a, float b, bool c, engine::GameObject* d, int e) {
        total += a + static_cast<int>(b) + (c ? 1 : 0) + (d != nullptr ? 1 : 0) + e;
    }
};

void RegisterSwitchboard() {
    RegisterComponent<Switchboard>("GameLogicBench.Switchboard", [](auto& t) {
        t.Method("Call0", &Switchboard::Call0)
            .Method("Call1", &Switchboard::Call1, {"a"})
            .Method("Call2", &Switchboard::Call2, {"a", "b"})
            .Method("Call3", &Switchboard::Call3, {"a", "b", "c"})
            .Method("Call4", &Switchboard::Call4, {"a", "b", "c", "d"})
            .Method("Call5", &Switchboard::Call5, {"a", "b", "c", "d", "e"});
    });
}

/// The first `count` of int, float, bool, object, int.
std::vector<GameLogic::ParameterValue> SwitchboardArguments(Switchboard* board, int count) {
    std::vector<GameLogic::ParameterValue> arguments;
    const char* const keys[] = {"int32", "float", "bool", "engine.GameObject", "int32"};
    const engine::Value values[] = {engine::Value(1), engine::Value(2.0f), engine::Value(true),
                                    engine::Value(board->gameObject()), engine::Value(3)};
    for (int i = 0; i < count; ++i) {
        GameLogic::ParameterValue argument(engine::TypeRegistry::Find(keys[i]), "p" + std::to_string(i));
        argument.SetValue(values[i]);
        arguments.push_back(argument);
    }
    return arguments;
}

void BM_ActionCalls(benchmark::State& state) {
    logictest::LogicScene s;
    RegisterSwitchboard();
    const auto parameters = static_cast<int>(state.range(0));
    auto* board = s.world.Spawn<Switchboard>("Switchboard");
    auto* action = s.Add<GameLogic::Action>("Call");
    action->targetObject = board->gameObject();
    action->objComponent = board;
    action->methodName = "Call" + std::to_string(parameters);
    action->methodParams = SwitchboardArguments(board, parameters);
    s.Init();
    constexpr int kCalls = 1000;
    const auto run = [&] {
        for (int i = 0; i < kCalls; ++i) {
            action->status = GameLogic::TaskNode::Status::Idle;
            action->ExecuteTask();
        }
    };
    run();
    testkit::AllocationScope allocations;
    std::int64_t runs = 0;
    for (auto _ : state) {
        run();
        ++runs;
    }
    const double calls = static_cast<double>(runs) * kCalls;
    state.counters["bound"] = action->isBound() ? 1.0 : 0.0;
    state.counters["per_call"] =
        benchmark::Counter(calls, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_call"] = benchmark::Counter(static_cast<double>(allocations.Count()) / calls);
    benchmark::DoNotOptimize(board->total);
}
BENCHMARK(BM_ActionCalls)->DenseRange(0, 5);

void BM_CallMethodCalls(benchmark::State& state) {
    logictest::LogicScene s;
    RegisterSwitchboard();
    const auto parameters = static_cast<int>(state.range(0));
    auto* board = s.world.Spawn<Switchboard>("Switchboard");
    auto* call = s.Add<GameLogic::CallMethod>("Call");
    call->targetObject = board->gameObject();
    call->methodSerializer.component = board;
    call->methodSerializer.methodName = "Call" + std::to_string(parameters);
    call->methodSerializer.methodParams = SwitchboardArguments(board, parameters);
    s.Init();
    constexpr int kCalls = 1000;
    const auto run = [&] {
        for (int i = 0; i < kCalls; ++i) {
            call->status = GameLogic::TaskNode::Status::Idle;
            call->ExecuteTask();
        }
    };
    run();
    const int lookUpsBefore = call->lookUpCount();
    testkit::AllocationScope allocations;
    std::int64_t runs = 0;
    for (auto _ : state) {
        run();
        ++runs;
    }
    const double calls = static_cast<double>(runs) * kCalls;
    state.counters["bound"] = call->methodInvokeDelegate ? 1.0 : 0.0;
    state.counters["per_call"] =
        benchmark::Counter(calls, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_call"] = benchmark::Counter(static_cast<double>(allocations.Count()) / calls);
    state.counters["lookups_per_call"] =
        benchmark::Counter(static_cast<double>(call->lookUpCount() - lookUpsBefore) / calls);
    benchmark::DoNotOptimize(board->total);
}
BENCHMARK(BM_CallMethodCalls)->DenseRange(0, 5);

void BM_TriggerPollingFrame(benchmark::State& state) {
    triggertest::TriggerScene s;
    constexpr int kTriggers = 200;
    constexpr int kSensorsEach = 3;
    std::vector<triggertest::CountingSensor*> sensors;
    for (int i = 0; i < kTriggers; ++i) {
        auto* trigger = s.world.Spawn<GameLogic::Trigger>("t" + std::to_string(i));
        for (int k = 0; k < kSensorsEach; ++k) sensors.push_back(s.AddSensor(trigger, k + 1 < kSensorsEach));
    }
    for (int i = 0; i < 100; ++i) engine::Engine::Step();
    testkit::AllocationScope allocations;
    std::int64_t frames = 0;
    for (auto _ : state) {
        engine::Engine::Step();
        ++frames;
    }
    std::int64_t asks = 0;
    for (const triggertest::CountingSensor* sensor : sensors) asks += sensor->asks;
    state.counters["triggers"] = kTriggers;
    // Warm-up frames included: 600 when every sensor was asked in every frame.
    state.counters["sensor_asks_per_frame"] = static_cast<double>(asks) / static_cast<double>(frames + 100);
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations.Count()) / static_cast<double>(frames));
}
BENCHMARK(BM_TriggerPollingFrame);

// A light beam caught between two facing mirrors: every frame it clears its points, casts one ray per
// reflection up to its bound and redraws its line.
void BM_LightbeamBetweenMirrorsFrame(benchmark::State& state) {
    testkit::TestWorld world;
    RegisterSensorsTypes();
    engine::GameObject* source = world.Create("Beam");
    source->AddComponent<engine::LineRenderer>();
    auto* beam = source->AddComponent<GameLogic::Lightbeam>();
    for (float z : {5.0f, -5.0f}) {
        engine::GameObject* mirror = world.Create("Mirror");
        mirror->transform()->SetPosition({0.0f, 0.0f, z});
        mirror->AddComponent<engine::BoxCollider>()->size = {4.0f, 4.0f, 1.0f};
        mirror->layer = engine::Layers::Mirror;
    }
    for (int i = 0; i < 100; ++i) engine::Engine::Step();
    testkit::AllocationScope allocations;
    std::int64_t frames = 0;
    for (auto _ : state) {
        engine::Engine::Step();
        ++frames;
    }
    // Each drawn point after the first ends one ray.
    state.counters["rays_per_frame"] = static_cast<double>(beam->ReflectionPositions.size() - 1);
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations.Count()) / static_cast<double>(frames));
}
BENCHMARK(BM_LightbeamBetweenMirrorsFrame);

void BM_FiftyMoveTweensFrame(benchmark::State& state) {
    logictest::TweenNodeScene s;
    constexpr int kTweens = TweenService::initSize;
    std::vector<GameLogic::MoveTween*> nodes;
    for (int i = 0; i < kTweens; ++i) {
        auto* node = s.Tween<GameLogic::MoveTween>("Move " + std::to_string(i),
                                                   s.Target("Box " + std::to_string(i)), 1e9f);
        node->moveType = GameLogic::MoveTween::MoveType::MoveToPosition;
        node->toPosition = {static_cast<float>(i), 10.0f, 0.0f};
        nodes.push_back(node);
    }
    s.Init();
    for (GameLogic::MoveTween* node : nodes) s.service->PlayFromNode(node);
    for (int i = 0; i < 10; ++i) s.world.Step();
    testkit::AllocationScope allocations;
    std::int64_t frames = 0;
    for (auto _ : state) {
        engine::Engine::Step();
        ++frames;
    }
    int running = 0;
    for (const GameLogic::MoveTween* node : nodes)
        running += node->status == GameLogic::TaskNode::Status::Running;
    state.counters["running"] = running;
    state.counters["pool"] = static_cast<double>(s.tweens->tweens.size());
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations.Count()) / static_cast<double>(frames));
}
BENCHMARK(BM_FiftyMoveTweensFrame);

// ---- Character and volume sensors --------------------------------------------------------------------

constexpr int kSensorCount = 20;
constexpr int kSensorWalkers = 5;
constexpr int kSensorWarmUpFrames = 100;

/// The rig, the navigation service and five walkers on hand-placed locomotions.
struct SensorBenchScene {
    testkit::TestWorld world;
    NavService* service = nullptr;
    std::vector<std::unique_ptr<NavFace>> faces;
    std::vector<testkit::TestLocomotion*> locomotions;
    std::vector<AIWalkerCharacter*> walkers;

    SensorBenchScene() {
        InitialiseGameCode();
        testkit::BuildCameraRig(world, {.view = testkit::IsoView()});
        service = world.Spawn<NavService>("Navigation");
        for (int i = 0; i < kSensorWalkers; ++i) {
            engine::GameObject* object = world.Create("Walker " + std::to_string(i));
            locomotions.push_back(object->AddComponent<testkit::TestLocomotion>());
            AIWalkerCharacter* walker = object->AddComponent<AIWalkerCharacter>();
            walker->useNavInput = false;
            walker->baseCharLocomotion = locomotions.back();
            walkers.push_back(walker);
        }
    }
    ~SensorBenchScene() { faces.clear(); }

    NavFace* Face(engine::Vector3 at) {
        faces.push_back(std::make_unique<NavFace>(at, engine::Quaternion::identity, false, false));
        faces.back()->SetupAsFlat();
        service->RegisterNavFace(faces.back().get());
        return faces.back().get();
    }
    /// Each sensor on its own repeating trigger, which asks it every frame.
    void Poll(GameLogic::Sensor* sensor) {
        auto* trigger = world.Spawn<GameLogic::Trigger>("Trigger");
        trigger->repeatTrigger = true;
        trigger->sensors.emplace_back(sensor);
    }
    /// Warm-up, then steady frames counted.
    void Run(benchmark::State& state) {
        for (int i = 0; i < kSensorWarmUpFrames; ++i) world.Step();
        testkit::AllocationScope allocations;
        std::int64_t frames = 0;
        for (auto _ : state) {
            engine::Engine::Step();
            ++frames;
        }
        state.counters["allocs_per_frame"] =
            benchmark::Counter(static_cast<double>(allocations.Count()) / static_cast<double>(frames));
    }
};

enum class BoxKind { WalkerInVolume = 0, CharacterInVolume = 1 };

void BM_BoxSensorsFrame(benchmark::State& state) {
    const auto kind = static_cast<BoxKind>(state.range(0));
    const auto count = static_cast<int>(state.range(1));
    SensorBenchScene s;
    // 80 x 50 = the graph's capacity, 1.5 apart so that no two edges meet and the linking stays small.
    constexpr int kColumns = 80;
    constexpr float kSpacing = 1.5f;
    std::vector<NavFace*> floor;
    for (int i = 0; i < kNavFaceCapacity; ++i)
        floor.push_back(s.Face({kSpacing * static_cast<float>(i % kColumns), 0.0f,
                                kSpacing * static_cast<float>(i / kColumns)}));
    // The walkers stand along the first row; each box sits among four faces of the far rows.
    for (int i = 0; i < kSensorWalkers; ++i)
        s.locomotions[static_cast<std::size_t>(i)]->Place(floor[i], floor[i], 0, false);
    std::vector<GameLogic::Sensor*> sensors;
    for (int i = 0; i < count; ++i) {
        const engine::Vector3 at{kSpacing * (3.0f * static_cast<float>(i) + 0.5f), 0.0f, kSpacing * 40.5f};
        engine::GameObject* object = s.world.Create("Box " + std::to_string(i));
        object->transform()->SetPosition(at);
        GameLogic::Sensor* sensor = nullptr;
        if (kind == BoxKind::WalkerInVolume) {
            sensor = object->AddComponent<GameLogic::AIWalkerCharacterInVolume>();
        } else {
            auto* box = object->AddComponent<GameLogic::CharacterInVolumeSensor>();
            box->character = s.walkers[static_cast<std::size_t>(i % kSensorWalkers)];
            sensor = box;
        }
        s.Poll(sensor);
        sensors.push_back(sensor);
    }
    s.Run(state);
    std::size_t inside = 0;
    for (GameLogic::Sensor* sensor : sensors)
        inside += kind == BoxKind::WalkerInVolume
                      ? static_cast<GameLogic::AIWalkerCharacterInVolume*>(sensor)->navFacesInsideBox().size()
                      : static_cast<GameLogic::CharacterInVolumeSensor*>(sensor)->navFacesInsideBox().size();
    state.counters["faces"] = static_cast<double>(s.service->navFaces().size());
    state.counters["sensors"] = count;
    state.counters["faces_per_box"] = count > 0 ? static_cast<double>(inside) / count : 0.0;
}
BENCHMARK(BM_BoxSensorsFrame)
    ->ArgNames({"kind", "sensors"})
    ->Args({0, 0})
    ->Args({0, kSensorCount})
    ->Args({1, kSensorCount})
    ->Unit(benchmark::kMicrosecond);

void BM_CharacterOnNavSensorsFrame(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    SensorBenchScene s;
    // The characters walk from one loose face to another, away from the chunk.
    std::vector<NavFace*> loose;
    for (int i = 0; i < 2 * kSensorWalkers; ++i)
        loose.push_back(s.Face({static_cast<float>(i), 0.0f, -10.0f}));
    for (int i = 0; i < kSensorWalkers; ++i)
        s.locomotions[static_cast<std::size_t>(i)]->Place(loose[2 * i], loose[2 * i + 1], 0.2f, true);
    engine::GameObject* chunkObject = s.world.Create("Chunk");
    chunkObject->SetActive(false);
    auto* chunk = chunkObject->AddComponent<GeoChunk>();
    constexpr int kChunkPairs = 200;
    for (int i = 0; i < kChunkPairs; ++i) {
        GeoBlock* block = chunk->AddBlock();
        block->localPosition = {static_cast<float>(i % 20), 0.0f, static_cast<float>(i / 20)};
        block->FaceAt(0)->hasNav = true;
    }
    chunk->UpdateInnerFaces();
    chunkObject->SetActive(true);
    for (int i = 0; i < count; ++i) {
        auto* sensor = s.world.Spawn<GameLogic::CharacterOnNavSensor>("On Chunk " + std::to_string(i));
        sensor->transformToSearch = chunkObject->transform();
        s.Poll(sensor);
    }
    s.Run(state);
    state.counters["pairs"] = static_cast<double>(chunk->geoFaceNavPairs.size());
    state.counters["characters"] = kSensorWalkers;
    state.counters["sensors"] = count;
}
BENCHMARK(BM_CharacterOnNavSensorsFrame)
    ->ArgName("sensors")
    ->Arg(0)
    ->Arg(kSensorCount)
    ->Unit(benchmark::kMicrosecond);

void BM_ResumeCommitTestFrame(benchmark::State& state) {
    resumetest::ResumeScene s;
    GameLogic::Trigger* trigger = s.AddTrigger("A");
    GameLogic::Node* last = s.graph->GetNode("A");
    for (int i = 0; i < 299; ++i) {
        ProbeNode* probe = s.Probe("c" + std::to_string(i));
        logictest::Connect(last, probe);
        last = probe;
    }
    s.AddTriggerNode(trigger);
    s.AddCheckpoint("cp");
    GameLogic::Bookmark* endless = s.BookmarkWithProbe("Endless", -1);
    for (const auto& node : s.graph->nodes)
        if (auto* probe = dynamic_cast<ProbeNode*>(node.Get())) probe->log = nullptr;
    s.Begin();
    resumetest::ResumeScene::Fire(trigger);
    s.service->PlayFromBookmark(endless);
    for (int i = 0; i < 200; ++i) engine::Engine::Step();
    testkit::AllocationScope allocations;
    std::int64_t frames = 0;
    for (auto _ : state) {
        engine::Engine::Step();
        ++frames;
    }
    state.counters["critical_nodes"] = static_cast<double>(s.recorder().criticalNodes().size());
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations.Count()) / static_cast<double>(frames));
}
BENCHMARK(BM_ResumeCommitTestFrame);

void BM_ResumeLoad(benchmark::State& state) {
    resumetest::ResumeScene s;
    constexpr int kTriggers = 500;
    std::vector<GameLogic::Trigger*> triggers;
    for (int i = 0; i < kTriggers; ++i) {
        triggers.push_back(s.AddTrigger("t" + std::to_string(i)));
        s.AddTriggerNode(triggers.back());
    }
    s.AddCheckpoint("cp");
    for (int i = 0; i < 1000; ++i) s.Probe("other" + std::to_string(i));
    for (const auto& node : s.graph->nodes)
        if (auto* probe = dynamic_cast<ProbeNode*>(node.Get())) probe->log = nullptr;
    s.Begin();
    // The file a full play leaves: every trigger fired once, its bookmark's probe started once.
    GameLogic::ResumeFile::Contents contents;
    contents.bundleVersion = "1.0.0";
    contents.checkpointId = "cp";
    for (int i = 0; i < kTriggers; ++i) {
        contents.triggers.push_back({"", {"trg-t" + std::to_string(i), resumetest::Action::On}});
        contents.nodes.push_back({"", {"node-t" + std::to_string(i) + "-probe"}});
    }
    resumetest::ResumeScene::WriteResume(GameLogic::ResumeFile::Write(contents));
    for (auto _ : state) {
        state.PauseTiming();
        s.save->logicRecorder = std::make_unique<GameLogic::LogicRecorder>(s.checkpoints);
        s.save->logicRecorder->Start();
        state.ResumeTiming();
        s.save->Load();
    }
    state.counters["task_nodes"] = static_cast<double>(s.graph->nodes.size());
    state.counters["replayed_nodes"] = static_cast<double>(s.recorder().scratchNodeHistory().size());
    state.counters["replayed_triggers"] = static_cast<double>(s.recorder().scratchTriggerHistory().size());
    state.SetLabel("one frame is 16.7 ms");
}
BENCHMARK(BM_ResumeLoad)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

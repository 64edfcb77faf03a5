// Level scripting. Waiting nodes: 100 nodes running on the sequencer service, ten finishing each frame
// and begun again, so every frame restarts its pass ten times. Instant chain: a bookmark with a chain of
// 200 nodes that all finish at once, played in one call. Condition: a four-condition AND node evaluated
// every frame. Trigger polling: 200 triggers of three cheap sensors each, all asked every frame (the
// last sensor of each never holds, so no trigger fires and stops polling). Each reports the time of one frame
// or call and "allocs_per_frame" (or "allocs_per_call"), the heap allocations of steady frames after warm-up.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/reflect/type_builder.h"
#include "game/foundation/services/registration.h"
#include "game/logic/logic_node.h"
#include "game/logic/trigger.h"
#include "testkit/counting_allocator.h"
#include "testkit/game/logic_scene.h"
#include "testkit/game/trigger_scene.h"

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

}  // namespace

BENCHMARK_MAIN();

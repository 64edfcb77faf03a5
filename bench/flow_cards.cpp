// BM_TitleCardFrame: one headless frame of an in-level UI screen with the title card fading in (the fade
// image's colour written each frame) and a story page fading in on the storyteller (one alpha write and
// one step of its routine each frame), beside the UI host, the pause menu, the event system and the
// sequencer the screen has. BM_EndCardFrame: the same screen with the end card fading its title in.
// "allocs_per_frame" counts the heap allocations of steady frames (goal: 0); the times are for
// information.

#include <benchmark/benchmark.h>

#include <cstdint>

#include "engine/core/engine.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_renderer.h"
#include "game/flow/level/game_flow_service.h"
#include "game/flow/level/storyteller_service.h"
#include "game/flow/register_flow_types.h"
#include "game/front-end/host/pause_menu_controller.h"
#include "testkit/counting_allocator.h"
#include "testkit/game/front_end_scene.h"

namespace {

/// Long enough that no state or fade ends while the benchmark runs.
constexpr float kLongSeconds = 1.0e6f;

struct CardsScreen {
    frontendtest::FrontEndScene s;
    GameFlowService* flow = nullptr;
    StorytellerService* storyteller = nullptr;
    engine::CanvasRenderer* page = nullptr;

    CardsScreen() {
        RegisterFlowTypes();
        engine::GameObject* hostObject = s.host->gameObject();
        const auto group = [&](const char* name) {
            return s.ui.Box(name, 0, 0, 200, 100, hostObject)
                ->gameObject()
                ->AddComponent<engine::CanvasGroup>();
        };
        s.host->titleGroup = group("Title");
        s.host->titleButtonGroup = group("Title Button");
        s.host->endGroup = group("End");
        s.host->endButtonGroup = group("End Button");
        auto* menu = s.world().Spawn<PauseMenuController>("Pause Menu");
        engine::Image* menuImage = s.ui.ImageAt("Menu Button", 170, 70, 25, 25, engine::Color(1, 1, 1, 1));
        if (menuImage->canvasRenderer() == nullptr)
            menuImage->gameObject()->AddComponent<engine::CanvasRenderer>();
        menu->menuButtonImage = menuImage;
        menu->menuButton = menuImage->gameObject()->AddComponent<engine::Button>();
        menu->pausePanel =
            engine::Ref<engine::Transform>(s.ui.Box("Pause", 0, 0, 200, 100)->gameObject()->transform());
        engine::GameObject* quit = s.ui.Box("Quit", 0, 0, 200, 100)->gameObject();
        menu->quitGamePanel = engine::Ref<engine::Transform>(quit->transform());
        menu->quitDialogCanvasGroup = quit->AddComponent<engine::CanvasGroup>();
        engine::GameObject* pageObject = s.ui.Box("Story Page", 0, 0, 200, 100, hostObject)->gameObject();
        page = pageObject->AddComponent<engine::CanvasRenderer>();
        s.host->storytellerTextCanvas = engine::Ref<engine::CanvasRenderer>(page);
        storyteller = s.world().Spawn<StorytellerService>("Storyteller");
        flow = s.world().Spawn<GameFlowService>("Game Flow");
        flow->startSequence.titleFadeInDuration = kLongSeconds;
        flow->endSequence.titleFadeInDuration = kLongSeconds;
    }

    void Measure(benchmark::State& state) {
        storyteller->StartCoroutine(storyteller->FadeCanvasRenderer(page, kLongSeconds, true));
        for (int i = 0; i < 100; ++i) engine::Engine::Step();
        testkit::AllocationScope allocations;
        std::int64_t frames = 0;
        for (auto _ : state) {
            engine::Engine::Step();
            ++frames;
        }
        state.counters["allocs_per_frame"] =
            benchmark::Counter(static_cast<double>(allocations.Count()) / static_cast<double>(frames));
        state.counters["page_alpha"] = page->GetAlpha();
    }
};

void BM_TitleCardFrame(benchmark::State& state) {
    GameFlowService::ForceStartSequence();
    CardsScreen c;
    c.Measure(state);
    state.counters["title_state"] = static_cast<double>(c.flow->startSequence.currentState());
}
BENCHMARK(BM_TitleCardFrame)->Unit(benchmark::kMicrosecond);

void BM_EndCardFrame(benchmark::State& state) {
    GameFlowService::ForceStartSequenceOff();
    CardsScreen c;
    c.s.world().Step();
    c.flow->endSequence.Start();
    c.Measure(state);
    state.counters["end_state"] = static_cast<double>(c.flow->endSequence.currentState());
}
BENCHMARK(BM_EndCardFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

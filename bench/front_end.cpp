// BM_FrontEndFrame: one headless frame of an in-level UI screen: the UI host (its screen-size compare
// and a running overlay fade), the pause menu, 20 running AlphaFaders, 20 running TextFaders, 5
// OscillateScales and a BackButtonHandler, with the event system and sequencer the screen has (goal:
// under 20 us, a tenth of the 0.2-ms sample-level frame). "allocs_per_frame" counts the heap
// allocations of steady frames (goal: 0).

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "engine/core/engine.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/text.h"
#include "game/front-end/host/pause_menu_controller.h"
#include "game/front-end/widgets/alpha_fader.h"
#include "game/front-end/widgets/back_button_handler.h"
#include "game/front-end/widgets/oscillate_scale.h"
#include "game/front-end/widgets/text_fader.h"
#include "testkit/counting_allocator.h"
#include "testkit/game/front_end_scene.h"

namespace {

constexpr int kFaders = 20;
constexpr int kOscillators = 5;
/// Long enough that no fade ends while the benchmark runs.
constexpr float kFadeSeconds = 1.0e6f;

void BM_FrontEndFrame(benchmark::State& state) {
    frontendtest::FrontEndScene s;
    auto* menu = s.world().Spawn<PauseMenuController>("Pause Menu");
    menu->coloredButtons.emplace_back(
        s.ui.ImageAt("Menu Button", 170, 70, 25, 25, engine::Color(1, 1, 1, 1)));
    engine::Material* material = engine::Material::Create(nullptr);
    AlphaFader* alphaFaders[kFaders];
    TextFader* textFaders[kFaders];
    for (int i = 0; i < kFaders; ++i) {
        engine::GameObject* faded = s.world().Create("Faded " + std::to_string(i));
        faded->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
        alphaFaders[i] = faded->AddComponent<AlphaFader>();
        engine::Text* label = s.ui.LabelAt("Label " + std::to_string(i), 0, 0, 50, 10, "text", 8);
        textFaders[i] = label->gameObject()->AddComponent<TextFader>();
        textFaders[i]->fadeTime = kFadeSeconds;
    }
    for (int i = 0; i < kOscillators; ++i) s.world().Spawn<OscillateScale>("Breathing " + std::to_string(i));
    engine::Button* resume = s.BoundButton("Resume", menu, "HidePauseMenu");
    s.world().Spawn<BackButtonHandler>("Back Key")->buttonToInvoke = resume;
    s.world().Step();

    auto* runner = s.world().Spawn<engine::Behaviour>("Fade Runner");
    runner->StartCoroutine(
        s.host->RunFade(engine::Color(0, 0, 0, 1), engine::Color(0, 0, 0, 0), kFadeSeconds));
    for (int i = 0; i < kFaders; ++i) {
        alphaFaders[i]->StartFade(0.0f, 1.0f, kFadeSeconds);
        textFaders[i]->StartFade(engine::Color(1, 1, 1, 0));
    }
    for (int i = 0; i < 100; ++i) engine::Engine::Step();

    testkit::AllocationScope allocations;
    std::int64_t frames = 0;
    for (auto _ : state) {
        engine::Engine::Step();
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations.Count()) / static_cast<double>(frames));
    int fading = 0;
    for (int i = 0; i < kFaders; ++i)
        fading += (alphaFaders[i]->fading ? 1 : 0) + (textFaders[i]->fading ? 1 : 0);
    state.counters["faders_running"] = fading;
    engine::Object::DestroyImmediate(material);
}
BENCHMARK(BM_FrontEndFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

// BM_FrontEndFrame: one headless frame of an in-level UI screen: the UI host (its screen-size compare
// and a running overlay fade), the pause menu, 20 running AlphaFaders, 20 running TextFaders, 5
// OscillateScales and a BackButtonHandler, with the event system and sequencer the screen has (goal:
// under 20 us, a tenth of the 0.2-ms sample-level frame). "allocs_per_frame" counts the heap
// allocations of steady frames (goal: 0).
//
// BM_MandalaRedraw: one redraw of a mandala figure: a 6-fold mirrored figure (12 followers, each with
// its pen) drawing a 128-point window of a 400-point line that moves on by one point each redraw, plus
// 12 symbols of radius 6 (378 positions each) (goal: under 100 us). "allocs_per_frame" counts the heap
// allocations of steady redraws (goal: 0: the pens' shared scratch array and the kept storage of the
// line renderers and symbols).

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/text.h"
#include "game/front-end/host/pause_menu_controller.h"
#include "game/front-end/mandala/mandala_symbol.h"
#include "game/front-end/widgets/alpha_fader.h"
#include "game/front-end/widgets/back_button_handler.h"
#include "game/front-end/widgets/oscillate_scale.h"
#include "game/front-end/widgets/text_fader.h"
#include "testkit/counting_allocator.h"
#include "testkit/game/front_end_scene.h"
#include "testkit/game/mandala_figure.h"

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

void BM_MandalaRedraw(benchmark::State& state) {
    mandala_test::Figure f;
    f.follower->layout.degreeOfSymmetry = 6;
    f.follower->layout.createMirror = true;
    f.follower->SpawnSymmetries();
    const std::vector<MandalaPen*> pens = f.parent->GetComponentsInChildren<MandalaPen>();
    for (MandalaPen* pen : pens) pen->InitWithController(f.controller);

    engine::GameObject* symbolObject = f.world.Create("Symbol", f.parent);
    auto* symbol = symbolObject->AddComponent<MandalaSymbol>();
    symbol->lineRenderer = f.world.Create("Line", symbolObject)->AddComponent<engine::LineRenderer>();
    symbol->centreLocator = f.world.Create("Centre", symbolObject)->AddComponent<MandalaFollower>();
    symbol->radiusLocator = f.world.Create("Radius", symbolObject)->AddComponent<MandalaFollower>();
    symbol->radiusLocator->transform()->SetLocalPosition({0, 6, 0});
    symbol->SpawnSymmetries();
    const std::vector<MandalaSymbol*> symbols = f.parent->GetComponentsInChildren<MandalaSymbol>();

    MandalaInputHistory line;
    for (int i = 0; i < 400; ++i) {
        MandalaInputPoint point;
        point.inputPosition = {std::sin(0.05f * static_cast<float>(i)) * 5.0f,
                               std::cos(0.05f * static_cast<float>(i)) * 5.0f, 0.0f};
        point.polarDistance = 0.5f + 0.4f * std::sin(0.013f * static_cast<float>(i));
        point.polarAngle = 2.9f * static_cast<float>(i);
        line.AddPoint(point);
    }
    int end = 127;
    const auto redraw = [&] {
        end = end + 1 < static_cast<int>(line.points.size()) ? end + 1 : 127;
        for (MandalaPen* pen : pens) pen->UpdatePoints(line.points, end - 127, end, 0.5f, false);
        for (MandalaSymbol* each : symbols) each->Redraw();
    };
    for (int i = 0; i < 400; ++i) redraw();  // every renderer's storage has grown to its size

    testkit::AllocationScope allocations;
    std::int64_t frames = 0;
    for (auto _ : state) {
        redraw();
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations.Count()) / static_cast<double>(frames));
    state.counters["pens"] = static_cast<double>(pens.size());
    state.counters["symbols"] = static_cast<double>(symbols.size());
    state.counters["symbol_positions"] = symbols.empty() ? 0.0 : symbols[0]->lineRenderer->positionCount();
}
BENCHMARK(BM_MandalaRedraw)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

// The developer tools' hot paths. BM_DebugSwitchRead reads one switch (goal: a hash lookup, under
// 100 ns). BM_NavOverlayFrame records the camera-space grid overlay of the sample level with its three
// switches on, over the whole zone grid (µs per frame; "allocs_per_frame" counts heap allocations in a
// steady frame, goal 0: the GL helpers only emit into the caller's open list). BM_DebugCursorRepaint
// queues 20 debug cursors and runs the GUI pass's repaint ("allocs_per_frame", goal 0).
// BM_DevPanelIdleFrame runs whole engine frames of an idle scene holding the debug console and the
// developer panel with its swipe controller and its two safe-area fits (the sliding content and the
// pinned canvas), one finger held mid-screen (µs per frame; "allocs_per_frame", goal 0: the swipe reads the
// touches into a list made once with room for 5, and an unchanged safe area is not fitted again).

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/host.h"
#include "app/host_options.h"
#include "engine/camera/camera.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/object_search.h"
#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "engine/gui/gui.h"
#include "engine/gui/gui_pass.h"
#include "engine/input/input.h"
#include "engine/io/path.h"
#include "engine/io/player_prefs.h"
#include "engine/render/frame_buffer.h"
#include "engine/render/gl_immediate.h"
#include "game/devtools/debug_settings.h"
#include "game/world/nav/nav_service.h"
#include "platform/debug-console/build_debug_console.h"
#include "tavik-common/core/UI/draw_debug_cursor.h"
#include "tavik-common/developer-panel/build_developer_panel.h"
#include "tavik-common/developer-panel/dev_panel_safe_area.h"
#include "tavik-common/developer-panel/developer_panel_swipe_controller.h"
#include "tavik-common/developer-panel/register_developer_panel_types.h"
#include "testkit/counting_allocator.h"

namespace {

void BM_DebugSwitchRead(benchmark::State& state) {
    engine::Engine::Reset();
    engine::PlayerPrefs::SetInt(DebugSettings::Key::NavShowScreenZones, 1);
    for (auto _ : state) benchmark::DoNotOptimize(DebugSettings::NavShowScreenZones());
    state.SetItemsProcessed(state.iterations());
}

void BM_NavOverlayFrame(benchmark::State& state) {
    const std::filesystem::path scratch = std::filesystem::temp_directory_path() / "varrow-bench-devtools";
    app::HostOptions options;
    options.content = VARROW_SOURCE_CONTENT;
    options.scene = "scenes/Sample.json";
    options.data = (scratch / "data").string();
    options.frames = 31;
    options.prefs = {{std::string(DebugSettings::Key::NavShowScreenZones), 1},
                     {std::string(DebugSettings::Key::NavShowUsedZones), 1},
                     {std::string(DebugSettings::Key::NavShowNeighbourMap), 1}};
    std::FILE* out = std::tmpfile();
    engine::FrameBuffer none;  // forgets the batches without drawing them
    std::size_t batches = 0, vertices = 0;
    app::RunHost(options, out, [&](int index, bool) {
        if (index != 30) return;
        NavService* service = NavService::Instance().Get();
        if (service == nullptr) {
            state.SkipWithError("the sample level has no navigation service");
            return;
        }
        engine::GL::DrawRecorded(none);
        service->RenderDebugGL();  // warm: the material and the batches' storage
        engine::GL::DrawRecorded(none);
        std::uint64_t allocations = 0;
        for (auto _ : state) {
            testkit::AllocationScope scope;
            service->RenderDebugGL();
            allocations += scope.Count();
            state.PauseTiming();
            batches = engine::GL::batches().size();
            vertices = 0;
            for (const engine::GLBatch& b : engine::GL::batches()) vertices += b.vertices.size();
            engine::GL::DrawRecorded(none);
            state.ResumeTiming();
        }
        state.counters["allocs_per_frame"] =
            static_cast<double>(allocations) / static_cast<double>(state.iterations());
    });
    std::fclose(out);
    std::filesystem::remove_all(scratch);
    state.counters["batches"] = static_cast<double>(batches);
    state.counters["vertices"] = static_cast<double>(vertices);
}

void BM_DebugCursorRepaint(benchmark::State& state) {
    engine::Engine::Reset();
    engine::Screen::SetSize(1080, 1920);
    auto* cursor = engine::GameObject::Create("Cursor")->AddComponent<TavikCommon::DrawDebugCursor>();
    engine::GUIPass::Run();  // warm: the command list's storage
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        testkit::AllocationScope scope;
        for (int i = 0; i < TavikCommon::DrawDebugCursor::CURSOR_LIMIT; ++i)
            cursor->Draw({static_cast<float>(i * 50), 960.0f}, {255, 255, 0, 100}, 0.04f);
        engine::GUIPass::Run();
        allocations += scope.Count();
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
    state.counters["cursors_drawn"] = static_cast<double>(engine::GUI::drawCommands().size());
}

void BM_DevPanelIdleFrame(benchmark::State& state) {
    engine::Engine::Reset();
    engine::Screen::SetSize(1080, 1920);
    TavikCommon::RegisterDeveloperPanelTypes();
    engine::GameObject* eye = engine::GameObject::Create("Main Camera");
    eye->tag = "MainCamera";
    eye->AddComponent<engine::Camera>();
    auto* settings = engine::Object::Create<TavikCommon::DeveloperPanelSettings>();
    settings->triggerOption = TavikCommon::DevPanelTriggerOption::SwipeController;
    TavikCommon::DeveloperPanel::settings = engine::Ref<TavikCommon::DeveloperPanelSettings>(settings);
    platform::debug_console::DebugConsole* console = platform::debug_console::BuildDebugConsole();
    TavikCommon::DeveloperPanel* panel = TavikCommon::BuildDeveloperPanel(console);
    engine::Engine::Step(3);  // start, the first frame's set-up, one settled frame
    console->PinnedUiCanvas();
    engine::Engine::Step(3);
    std::vector<TavikCommon::DevPanelSafeArea*> fits;
    engine::FindObjectsOfType(fits);
    if (panel->swipeController() == nullptr || fits.size() != 2) {
        state.SkipWithError("the panel is not set up with its swipe and two fits");
        return;
    }
    // A finger held away from the edges: the swipe reads it every frame and never starts.
    engine::Input::Device().Touch(0, {540.0f, 960.0f}, engine::TouchPhase::Began);
    engine::Engine::Step(1);
    const int firstFrame = engine::Time::frameCount();
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        testkit::AllocationScope scope;
        engine::Engine::Step(1);
        allocations += scope.Count();
    }
    if (panel->swipeController()->trackedTouches().size() != 1)
        state.SkipWithError("the held finger is not tracked");
    state.counters["frames_per_iteration"] = static_cast<double>(engine::Time::frameCount() - firstFrame) /
                                             static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
    state.counters["safe_area_fits"] = static_cast<double>(fits.size());
    engine::Engine::Reset();
}

}  // namespace

BENCHMARK(BM_DebugSwitchRead);
BENCHMARK(BM_NavOverlayFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DebugCursorRepaint)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DevPanelIdleFrame)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();

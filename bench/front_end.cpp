// BM_FrontEndFrame: one headless frame of an in-level UI screen: the UI host (its screen-size compare
// and a running overlay fade), the pause menu, 20 running AlphaFaders, 20 running TextFaders, 5
// OscillateScales and a BackButtonHandler, with the event system and sequencer the screen has (goal:
// under 20 us, a tenth of the 0.2-ms sample-level frame). "allocs_per_frame" counts the heap
// allocations of steady frames (goal: 0).
//
// BM_PhotoModeFrame: one frame of photo mode on a 1080 x 1920 screen with two fingers down, panning
// and pinching through CameraMenuInput into the CameraPanController (goal: "allocs_per_frame" 0).
// BM_PhotoCapture: one capture of a 1080 x 1080 rectangle of the finished frame with its PNG write,
// for information (no goal).
// BM_MandalaRedraw: one redraw of a mandala figure: a 6-fold mirrored figure (12 followers, each with
// its pen) drawing a 128-point window of a 400-point line that moves on by one point each redraw, plus
// 12 symbols of radius 6 (378 positions each) (goal: under 100 us). "allocs_per_frame" counts the heap
// allocations of steady redraws (goal: 0: the pens' shared scratch array and the kept storage of the
// line renderers and symbols).
//
// BM_MandalaDrawing: one frame of drawing a mandala with a finger: the same 6-fold mirrored figure in
// Create use, a finger circling the centre at radius 2 through the input device and the scene's touch
// routing, so the pen (radius 5.4) moves about 0.21 a frame and adds a point each frame, from touch
// down to completion at length 80 (about 390 points). Each run draws one whole mandala with a fresh
// controller, warmed by an earlier drawing of the same controller that was lifted and rewound to its
// first point (the line's point list and the renderers' storage have grown). "frame_time" is the time
// per drawing frame (goal: under 150 us); "allocs_per_frame" counts the drawing frames' heap
// allocations (goal: 0).
// BM_MandalaReplay: one frame of the completed drawing replayed in Display use (Wrap, 10 a second),
// the same figure; "allocs_per_frame" as above (goal: 0); same goal for the time.
// BM_LevelSelectMandalaFrame: one frame of the mandala level select with 20 levels (buttons with
// dioramas, mandalas in Display use, lines between them) while the scroll mover moves one notch a
// second (goal: under 200 us; "allocs_per_frame" 0). "rebuild_ms" is the start step's rebuild (every
// bookmark under the replay flag, "bookmarks_replayed" of them), timed once, for information.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

#include "engine/camera/camera.h"
#include "engine/core/engine.h"
#include "engine/core/screen.h"
#include "engine/input/input.h"
#include "engine/io/file_system.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/frame_buffer.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_texture.h"
#include "engine/ui/text.h"
#include "game/foundation/sound/scene_audio.h"
#include "game/front-end/host/pause_menu_controller.h"
#include "game/front-end/level-select/level_select_diaroma.h"
#include "game/front-end/level-select/level_select_line.h"
#include "game/front-end/level-select/tests/mandala_select_scene.h"
#include "game/front-end/mandala/mandala_controller.h"
#include "game/front-end/mandala/mandala_follower.h"
#include "game/front-end/mandala/mandala_pen.h"
#include "game/front-end/mandala/mandala_symbol.h"
#include "game/front-end/photo/camera_menu_input.h"
#include "game/front-end/photo/capture_screenshot.h"
#include "game/front-end/photo/register_photo_types.h"
#include "game/front-end/widgets/alpha_fader.h"
#include "game/front-end/widgets/back_button_handler.h"
#include "game/front-end/widgets/oscillate_scale.h"
#include "game/front-end/widgets/text_fader.h"
#include "game/world/camera/camera_pan_controller.h"
#include "game/world/camera/camera_service.h"
#include "game/world/camera/register_camera_types.h"
#include "testkit/counting_allocator.h"
#include "testkit/game/front_end_scene.h"
#include "testkit/game/input_scene.h"
#include "testkit/game/mandala_figure.h"
#include "testkit/ui_scene.h"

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

void BM_PhotoModeFrame(benchmark::State& state) {
    testkit::UiScene ui{1080, 1920};
    RegisterCameraTypes();
    RegisterPhotoTypes();
    ui.world.log().AllowError("lists no supported aspect ratios");
    engine::GameObject* cameraObject = ui.world.Create("GameCamera");
    cameraObject->tag = "MainCamera";
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 10.0f;
    auto* pan = cameraObject->AddComponent<CameraPanController>();
    ui.world.Spawn<CameraService>("CameraService")->SetCurrentCamera(camera);
    ui.world.Spawn<CameraMenuInput>("Photo Input");
    ui.world.Step();
    pan->EnableCameraMode();
    pan->SetAllowFreeZoom(true);

    engine::InputDevice& device = engine::Input::Device();
    device.Touch(0, {400.0f, 900.0f}, engine::TouchPhase::Began);
    device.Touch(1, {680.0f, 1000.0f}, engine::TouchPhase::Began);
    ui.world.Step();
    std::int64_t frame = 0;
    // Both fingers drift together (a pan) while their distance swings (a pinch), back and forth.
    const auto move = [&] {
        const float phase = static_cast<float>(frame % 40);
        const float swing = phase < 20.0f ? phase : 40.0f - phase;
        device.Touch(0, {400.0f + swing * 2.0f - swing, 900.0f + swing}, engine::TouchPhase::Moved);
        device.Touch(1, {680.0f + swing * 2.0f + swing, 1000.0f + swing}, engine::TouchPhase::Moved);
        engine::Engine::Step();
        ++frame;
    };
    for (int i = 0; i < 100; ++i) move();

    testkit::AllocationScope allocations;
    std::int64_t frames = 0;
    for (auto _ : state) {
        move();
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations.Count()) / static_cast<double>(frames));
    state.counters["fingers_on_pan"] = pan->touchCount();
}
BENCHMARK(BM_PhotoModeFrame)->Unit(benchmark::kMicrosecond);

void BM_PhotoCapture(benchmark::State& state) {
    testkit::UiScene ui{1080, 1920};
    engine::FrameBuffer& frameBuffer = engine::FrameBuffer::Screen();
    frameBuffer.Resize(1080, 1920, false);
    for (int y = 0; y < 1920; ++y)
        for (int x = 0; x < 1080; ++x)
            frameBuffer.SetPixel(x, y,
                                 engine::Color32(static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y),
                                                 static_cast<std::uint8_t>(x ^ y), 255));
    CaptureScreenshot capture;
    capture.SetCaptureRect(0.0f, 420.0f, 1080.0f, 1080.0f);
    auto* runner = ui.world.Spawn<engine::Behaviour>("Capture Runner");
    for (auto _ : state) {
        runner->StartCoroutine(capture.SaveScreenshotToDisk());
        engine::Engine::Step();
    }
    const auto bytes = engine::File::ReadAllBytes(capture.lastScreenshotLocation);
    state.counters["png_bytes"] = bytes ? static_cast<double>(bytes->size()) : 0.0;
}
BENCHMARK(BM_PhotoCapture)->Unit(benchmark::kMillisecond);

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

/// The touch input scene with the 6-fold mirrored mandala figure; a finger circles the centre at radius
/// 2, a little over two degrees a frame.
struct MandalaDrawingScene : inputtest::InputScene {
    static constexpr float kDegreesPerFrame = 2.2f;
    float angle = 0.0f;

    MandalaDrawingScene() {
        RegisterGameTypes();
        platform::audio::SoundEngine::Reset();
        world.Spawn<SceneAudio>("SceneAudio");
        StartInput();
    }

    MandalaController* MakeMandala(MandalaController::Usage usage) {
        engine::GameObject* root = world.Create("Mandala");
        root->SetActive(false);
        auto* controller = root->AddComponent<MandalaController>();
        controller->usage = usage;
        controller->mandalaName = "L1";
        root->AddComponent<engine::SphereCollider>()->radius = 6.0f;
        engine::GameObject* point = world.Create("Point", world.Create("MandalaParent", root));
        auto* follower = point->AddComponent<MandalaFollower>();
        follower->layout.degreeOfSymmetry = 6;
        follower->layout.createMirror = true;
        auto* pen = point->AddComponent<MandalaPen>();
        pen->mandalaFollower = follower;
        pen->lineRenderer = world.Create("Line", point)->AddComponent<engine::LineRenderer>();
        root->SetActive(true);
        world.Step();
        return controller;
    }

    engine::Vector2 Finger() const {
        const float radians = angle * std::numbers::pi_v<float> / 180.0f;
        return inputtest::Pixel(2.0f * std::sin(radians), 2.0f * std::cos(radians));
    }
    void Down() {
        angle = 0.0f;
        Touch(engine::TouchPhase::Began, Finger());
    }
    void Drag() {
        angle += kDegreesPerFrame;
        Touch(engine::TouchPhase::Moved, Finger());
    }
    void Lift() { Touch(engine::TouchPhase::Ended, Finger()); }
};

void BM_MandalaDrawing(benchmark::State& state) {
    MandalaDrawingScene s;
    // The stand-in middleware's call log grows until it holds its capacity: whole drawings until then.
    while (platform::audio::SoundEngine::Get().CallLog().size() <
           platform::audio::SoundEngine::kCallLogCapacity) {
        MandalaController* warm = s.MakeMandala(MandalaController::Usage::Create);
        s.Down();
        while (!warm->isComplete()) s.Drag();
        s.Lift();
        engine::Object::DestroyImmediate(warm->gameObject());
    }

    std::int64_t frames = 0;
    std::uint64_t allocations = 0;
    std::uint64_t lastDrawing = 0;
    std::size_t points = 0;
    double seconds = 0.0;
    engine::GameObject* previous = nullptr;
    for (auto _ : state) {
        state.PauseTiming();
        if (previous != nullptr) engine::Object::DestroyImmediate(previous);
        MandalaController* controller = s.MakeMandala(MandalaController::Usage::Create);
        previous = controller->gameObject();
        // Warm-up: most of a drawing, lifted early and rewound to the first point.
        s.Down();
        while (controller->lineHistory.lastPoint().lineLength < 70.0f) s.Drag();
        s.Lift();
        while (controller->lineHistory.points.size() > 1) s.Hold();
        s.Hold();
        state.ResumeTiming();

        const auto start = std::chrono::steady_clock::now();
        const std::uint64_t before = testkit::AllocationCount::Total();
        s.Down();
        ++frames;
        while (!controller->isComplete()) {
            s.Drag();
            ++frames;
        }
        const std::uint64_t drawn = testkit::AllocationCount::Total() - before;
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        points = controller->lineHistory.points.size();
        allocations += drawn;
        lastDrawing = drawn;

        state.PauseTiming();
        s.Lift();
        state.ResumeTiming();
    }
    state.counters["frame_time"] = benchmark::Counter(seconds / static_cast<double>(frames));
    state.counters["frames"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(frames));
    // The frame that completes stores a copy of the line in the saved collection: the drawing's only
    // allocations once warm.
    state.counters["allocs_per_drawing"] = static_cast<double>(lastDrawing);
    state.counters["points"] = static_cast<double>(points);
    state.counters["pens"] = static_cast<double>(previous->GetComponentsInChildren<MandalaPen>().size());
}
BENCHMARK(BM_MandalaDrawing)->Unit(benchmark::kMillisecond);

void BM_MandalaReplay(benchmark::State& state) {
    MandalaDrawingScene s;
    MandalaController* drawn = s.MakeMandala(MandalaController::Usage::Create);
    s.Down();
    while (!drawn->isComplete()) s.Drag();
    s.Lift();
    const std::size_t points = MandalaController::GetSavedMandalas().GetValue("L1").points.size();
    engine::Object::DestroyImmediate(drawn->gameObject());

    // The saved line, shown from a random start; the start stopped it (playOnStart off), so it is set
    // going here at 10 a second.
    MandalaController* replay = s.MakeMandala(MandalaController::Usage::Display);
    replay->displaySpeed = 10.0f;
    replay->loopMode = MandalaController::LoopMode::Wrap;
    for (int i = 0; i < 300; ++i) s.Hold();  // more than the whole line once

    testkit::AllocationScope allocations;
    std::int64_t frames = 0;
    for (auto _ : state) {
        s.Hold();
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations.Count()) / static_cast<double>(frames));
    state.counters["points"] = static_cast<double>(replay->lineHistory.points.size());
    state.counters["saved_points"] = static_cast<double>(points);
}
BENCHMARK(BM_MandalaReplay)->Unit(benchmark::kMicrosecond);

constexpr int kWheelLevels = 20;

/// The mandala level select with 20 levels: every button on its own holder with a diorama (a camera
/// rendering into a texture), a mandala in Display use and a line to the next button; 19 levels
/// complete and the player back from the 19th. The first frame is the start step's rebuild, timed once
/// ("rebuild_ms"); the intro, the completion and the scroll to the 20th level then run out before the
/// measured frames, in which the scroll mover moves one notch a second.
void BM_LevelSelectMandalaFrame(benchmark::State& state) {
    mandalatest::MandalaScene s(kWheelLevels);
    std::vector<engine::RenderTexture*> targets;
    std::vector<std::string> names;
    for (int i = 0; i < kWheelLevels; ++i) {
        LevelSelectMandalaButton* button = s.buttons[static_cast<std::size_t>(i)];
        engine::GameObject* holder = s.world().Create("Holder" + std::to_string(i), s.controllerObject);
        holder->transform()->SetPosition({0.0f, static_cast<float>(i % 5) - 2.0f, 0.0f});
        button->transform()->SetParent(holder->transform(), false);
        button->scaleWithScroll = true;
        button->rotateWithScroll = true;
        engine::GameObject* icon = s.world().Create("Icon" + std::to_string(i), button->gameObject());
        button->iconContainer = icon->transform();
        button->iconRenderer = icon->AddComponent<engine::MeshRenderer>();
        button->visibleStuff = {engine::Ref<engine::Transform>(
            s.world().Create("Part" + std::to_string(i), button->gameObject())->transform())};
        engine::GameObject* mandalaObject =
            s.world().Create("Mandala" + std::to_string(i), button->gameObject());
        mandalaObject->SetActive(false);
        auto* mandala = mandalaObject->AddComponent<MandalaController>();
        mandala->usage = MandalaController::Usage::Display;
        mandala->mandalaName = s.levels[static_cast<std::size_t>(i)]->name;
        mandalaObject->SetActive(true);
        auto* diorama = s.world().Spawn<LevelSelectDiaroma>("Diorama" + std::to_string(i));
        diorama->level = s.levels[static_cast<std::size_t>(i)];
        auto* camera = s.world()
                           .Create("DioramaCamera" + std::to_string(i), diorama->gameObject())
                           ->AddComponent<engine::Camera>();
        camera->orthographic = true;
        targets.push_back(engine::RenderTexture::Create(64, 64));
        camera->targetTexture = targets.back();
        diorama->diaromaCamera = camera;
        if (i + 1 < kWheelLevels) {
            auto* line = s.world().Spawn<LevelSelectLine>("Line" + std::to_string(i), s.controllerObject);
            line->lineRenderer = line->gameObject()->AddComponent<engine::LineRenderer>();
            line->points = {
                engine::Ref<engine::Transform>(button->transform()),
                engine::Ref<engine::Transform>(s.buttons[static_cast<std::size_t>(i + 1)]->transform())};
        }
        names.push_back(s.levels[static_cast<std::size_t>(i)]->name);
    }
    s.Progress(names, std::vector<std::string>(names.begin(), names.end() - 1), "", names[kWheelLevels - 2],
               names.back());

    const auto start = std::chrono::steady_clock::now();
    s.Open();
    const double rebuild =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    std::size_t replayed = 0;
    for (const std::string& play : s.plays) replayed += play.ends_with(" (ff)") ? 1 : 0;
    s.Seconds(4.0f);  // the intro, the 19th level's completion, the scroll and the 20th level's unlock

    Mover* scroll = s.scroll;
    const float notch = scroll->limits.notchSeparation;
    const float low = notch * static_cast<float>(s.FaceIndexOf(0));
    const float high = notch * static_cast<float>(s.FaceIndexOf(kWheelLevels - 1));
    float displacement = scroll->motionInfo.CurrentDisplacement;
    const auto frame = [&] {
        displacement += notch * mandalatest::kFrame;
        if (displacement > high) displacement = low;
        scroll->translator.SetDisplacement(displacement);
        engine::Engine::Step();
    };
    for (int i = 0; i < 2 * kWheelLevels * 16; ++i) frame();  // every face on and off the drum once

    testkit::AllocationScope allocations;
    std::int64_t frames = 0;
    for (auto _ : state) {
        frame();
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations.Count()) / static_cast<double>(frames));
    state.counters["rebuild_ms"] = rebuild;
    state.counters["buttons"] = static_cast<double>(s.controller->buttons.size());
    state.counters["bookmarks_replayed"] = static_cast<double>(replayed);
    for (auto* target : targets) engine::Object::DestroyImmediate(target);
}
BENCHMARK(BM_LevelSelectMandalaFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

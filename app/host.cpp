#include "app/host.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/card_report.h"
#include "app/checkpoint_report.h"
#include "app/dev_report.h"
#include "app/edition_report.h"
#include "app/frame_timing_probe.h"
#include "app/frame_writer.h"
#include "app/host_orientation.h"
#include "app/logic_report.h"
#include "app/mandala_report.h"
#include "app/nav_report.h"
#include "app/photo_report.h"
#include "app/play_through.h"
#include "app/plenvo_report.h"
#include "app/road_report.h"
#include "app/sample/register_sample_types.h"
#include "app/trigger_report.h"
#include "app/ui_report.h"
#include "app/window/sdl_window.h"
#include "engine/assets/resources.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/screen.h"
#include "engine/core/startup_hooks.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/input/input_script.h"
#include "engine/io/application.h"
#include "engine/io/file_system.h"
#include "engine/io/path.h"
#include "engine/io/player_prefs.h"
#include "engine/render/frame_buffer.h"
#include "engine/render/renderer_system.h"
#include "engine/scene/scene_file.h"
#include "engine/threading/main_thread.h"
#include "game/boot/game_types.h"
#include "game/devtools/performance/automated_performance_test_service.h"
#include "game/devtools/performance/performance_test_bridge.h"
#include "game/editions/analytics/game_analytics.h"
#include "game/flow/boot/game_start.h"
#include "game/flow/level/game_flow_service.h"
#include "game/flow/map/level_map.h"
#include "game/flow/map/scene_list.h"
#include "game/flow/progress/player_progress_service.h"
#include "game/flow/progress/time_tracker.h"
#include "game/flow/saves/cloud_storage_plugin_callbacks.h"
#include "game/flow/saves/social_gaming_network.h"
#include "game/front-end/photo/social_network_service.h"
#include "platform/android-plugins/device_utils_plugin.h"
#include "platform/android-plugins/native_sharing_plugin.h"
#include "platform/android/android_bridge.h"
#include "platform/attribution/attribution_sdk.h"
#include "platform/audio/sound_engine.h"
#include "platform/plenvo/simulated_service.h"
#include "platform/review/review_client.h"
#include "plenvo-sdk/android/initialization.h"
#include "plenvo-sdk/api/i_profiles_api.h"
#include "plenvo-sdk/api/plenvo_games_sdk.h"
#include "plenvo-sdk/api/profile_records.h"
#include "tavik-common/cloud-core/cloud_service.h"
#include "tavik-common/cloud-core/i_save_slot_system.h"
#include "tavik-common/core/Console/d.h"

namespace app {

namespace {

// The window's pace when the game sets no target frame rate.
constexpr int kDefaultWindowRate = 60;
// A window frame that took longer than this (a stall, a dragged window) simulates only this much.
constexpr float kLongestWindowFrame = 0.1f;
// The device the Android run stands in for: its volume and headphones, as its plugin reports them.
constexpr float kAndroidVolume = 0.6f;
constexpr bool kAndroidHeadPhones = true;
// The player the service hands access to with --switch-player.
const platform::plenvo::ScriptedPlayer kSecondPlayer{"player-2", "Player Two", "fr"};

bool IsPluginCall(const platform::android::CallRecord& call) {
    return call.className.rfind("com.brasket.tavikcommon.", 0) == 0;
}

int CountObjects() {
    int count = 0;
    std::vector<engine::GameObject*> tree;
    engine::SceneManager::ForEachLoadedScene([&](engine::Scene& scene) {
        for (engine::GameObject* root : scene.rootObjects()) {
            tree.clear();
            root->CollectHierarchy(tree);
            count += static_cast<int>(tree.size());
        }
    });
    return count;
}

/// Starts the automated performance run on a persistent object. When the scene's game flow service has
/// no level map, the build list stands in for one: its first scene as the front end, and one list of
/// every build scene, so each is visited once after the front end.
void StartPerformanceRun() {
    PerformanceTestBridge::Reset();
    PerformanceTestBridge::PERFORMANCE_TEST_RUNNING = true;
    const engine::Ref<GameFlowService> flow = GameFlowService::Instance();
    if (flow && !flow->levelMap) {
        auto* list = engine::Object::Create<SceneList>();
        list->name = "Build";
        for (int i = 0; i < engine::SceneManager::sceneCountInBuildSettings(); ++i)
            list->scenes.push_back(engine::SceneManager::GetScenePathByBuildIndex(i));
        auto* map = engine::Object::Create<LevelMap>();
        map->name = "BuildLevelMap";
        map->frontEnd = engine::SceneManager::GetScenePathByBuildIndex(0);
        map->sceneLists = {list};
        flow->levelMap = map;
    }
    auto* holder = engine::GameObject::Create("AutomatedPerformanceTest");
    holder->AddComponent<AutomatedPerformanceTestService>()->BeginPerformanceCapture();
}

// The frame of the scene given to --quit-in-scene in which the run ends.
constexpr int kQuitFrameInScene = 30;

/// The build-list path of a scene given by name or path; a path outside the list as given.
std::string StartScenePath(const std::string& nameOrPath) {
    for (int i = 0; i < engine::SceneManager::sceneCountInBuildSettings(); ++i)
        if (engine::SceneManager::GetScenePathByBuildIndex(i) == nameOrPath) return nameOrPath;
    for (int i = 0; i < engine::SceneManager::sceneCountInBuildSettings(); ++i) {
        std::string path = engine::SceneManager::GetScenePathByBuildIndex(i);
        if (engine::SceneManager::NameFromPath(path) == nameOrPath) return path;
    }
    return nameOrPath;
}

/// Answers every dialog the device shows, as a player pressing its confirm or cancel button; the answer
/// reaches the game in the next frame.
void AnswerPrompts(platform::android_plugins::DeviceUtilsPlugin& device, const std::string& answer,
                   std::FILE* out) {
    for (const platform::android_plugins::DeviceUtilsPlugin::Alert& alert : device.OpenAlerts()) {
        const bool confirm = answer == "confirm";
        std::fprintf(out, "prompt: \"%s\" answered %s\n", alert.title.c_str(),
                     confirm ? alert.confirmText.c_str() : alert.cancelText.c_str());
        if (confirm) {
            device.Confirm();
        } else {
            device.Cancel();
        }
    }
}

// A performance run that has not reported after this many frames (an hour at 60 per second) stops.
constexpr int kLongestPerformanceRun = 60 * 60 * 60;

/// The player a sign-in on this device finds: the service's current profile; empty when it has none.
std::string SignedInPlayerId() {
    Plenvo::Games::IPlenvoGamesSdk* sdk = Plenvo::Games::PlenvoGamesSdk::Instance();
    Plenvo::Games::Player::Profiles::IProfilesApi* profiles = sdk != nullptr ? sdk->ProfilesApi() : nullptr;
    if (profiles == nullptr) return {};
    const auto profile = profiles->GetCurrentProfile();
    return profile.Error() || !profile.Data() ? std::string() : profile.Data()->PlayerID();
}

}  // namespace

void AddStandInServices() {
    // Boot's order: the gaming network attaches the cloud service, which the play time's store and the
    // progress cloud sync need.
    engine::GameObject* global = GameStart::GetGlobalComponent();
    global->AddComponent<CloudStoragePluginCallbacks>();
    global->AddComponent<SocialGamingNetwork>();
    global->AddComponent<GameAnalytics>();
    global->AddComponent<TimeTracker>();
    global->AddComponent<PlayerProgressService>();
    // Photo mode's shares and gallery saves go through it, as after boot.
    global->AddComponent<SocialNetworkService>();
    engine::GameObject::DontDestroyOnLoad(global);
    // Then what the launcher's sign-in leaves: the analytics session of the player it finds, ...
    if (const std::string player = SignedInPlayerId(); !player.empty())
        GameAnalytics::StartSession(player);
    else
        D::Log("Host", "No player profile on this device: analytics stay unstarted");
    // ... the save slots as its synchronisation leaves them offline (the device copies), and what the
    // first scene's load reads before anything else: the progress stored in the data folder, so that a
    // run started past boot continues the player's game.
    if (TavikCommon::Cloud::Core::CloudService::IsValid())
        if (auto* slots = TavikCommon::Cloud::Core::CloudService::Instance()->GetSaveSlots())
            slots->LoadSlotsFromLocalStorage();
    PlayerProgressService::Instance()->LoadPlayerProgress();
}

void PlayOneScene() {
    const engine::Ref<GameFlowService> flow = GameFlowService::Instance();
    if (!flow || !flow->levelMap) return;
    // The front end is where the levels start from: a run started there keeps the map to play them.
    const engine::Scene* active = engine::SceneManager::GetActiveScene();
    if (active != nullptr && active->path == flow->levelMap->frontEnd) return;
    flow->levelMap = nullptr;
}

void RegisterHostTypes() {
    InitialiseGameCode();
    RegisterSampleTypes();
    // The host (and every test that loads the sample as it does) opens its scene directly, not as a
    // level start, so that scene asks for no title card; a level started or resumed from it asks for
    // its own.
    GameFlowService::ForceStartSequenceOff();
}

int RunHost(const HostOptions& options, std::FILE* out, const FrameObserver& observer) {
    using namespace engine;
    MainThread::Record();
    if (options.android) Application::SetPlatform(RuntimePlatform::Android);
    // Ahead of the game's own configuration, which answers portrait: the manager keeps the first.
    if (options.landscape) UseLandscapeOrientation();
    Plenvo::Games::Initialization::RegisterStartupHooks();
    StartupHooks::Run(StartupStage::SubsystemRegistration);
    // The device's screen before anything reads it: the window's size and the scenes' layouts.
    ApplyScreenOptions(options);
    std::unique_ptr<SdlWindow> window;
    if (options.window) {
        std::string why;
        window = SdlWindow::Open(Screen::width(), Screen::height(), why);
        if (window == nullptr) {
            std::fprintf(stderr, "varrow: --window cannot open a window: %s\n", why.c_str());
            return 1;
        }
    }
    Application::UseContentFolder(options.content);
    if (!Application::UseDataFolder(options.data)) {
        std::fprintf(stderr, "varrow: cannot use data folder '%s'\n", options.data.c_str());
        return 1;
    }
    PlayerPrefs::Load();
    // As if stored before the run: the game reads them from its first frame (and a save keeps them).
    for (const auto& [key, value] : options.prefs) PlayerPrefs::SetInt(key, value);
    Resources::SetRoot(Path::Combine(options.content, "resources"));
    RegisterHostTypes();
    SceneFiles::Install(options.content);
    if (!options.audioTrace.empty()) platform::audio::SoundEngine::Get().EnableTrace(options.audioTrace);
    Time::SetFrameTime(options.frameTime);

    std::optional<InputScript> script;
    if (!options.input.empty()) {
        auto loaded = InputScript::Load(options.input);
        if (!loaded.ok()) return 1;  // the loader logged why
        script = std::move(loaded.script);
    }

    std::string inputScene = options.inputScene;
    if (!options.startScene.empty()) {
        const std::string start = StartScenePath(options.startScene);
        if (!File::FileExists(Path::Combine(options.content, start))) {
            std::fprintf(stderr, "varrow: --start-scene '%s' is not a scene of '%s'\n",
                         options.startScene.c_str(), options.content.c_str());
            return 1;
        }
        // Boot runs as the game's does; its hand-over to the first scene goes here instead.
        GameStart::startSceneOverride = start;
        if (inputScene.empty()) inputScene = SceneManager::NameFromPath(start);
    }

    std::string scene = options.scene;
    // The play-through's test loads the core scene itself, from a scene where nothing boots.
    if (scene.empty() && options.playThrough) scene = PlayThrough::kStageScene;
    if (scene.empty()) scene = SceneManager::GetScenePathByBuildIndex(0);
    if (scene.empty()) {
        std::fprintf(stderr, "varrow: no scene given and the build list in '%s' is empty\n",
                     options.content.c_str());
        return 1;
    }
    // The subscription service the SDK layer talks to on Android, answering at each frame start.
    platform::plenvo::SimulatedService service(
        {options.serviceData.empty() ? options.data + "-service" : options.serviceData});
    service.InstallFrameHook();
    // The first player's profile language is Latin American Spanish, so the run stores and applies it.
    service.SetPlayer({kSimulatedPlayerId, "Player One", "es-419"});
    // The player allows attribution, so the Android run shows the attribution events too.
    service.SetPlayerAttribution(true);
    // The shared package's two Android plugins, answering as the device does.
    platform::android_plugins::DeviceUtilsPlugin deviceUtilsPlugin;
    deviceUtilsPlugin.SetVolume(kAndroidVolume);
    deviceUtilsPlugin.SetHeadPhonePluggedIn(kAndroidHeadPhones);
    platform::android_plugins::NativeSharingPlugin sharingPlugin({options.data + "-gallery"});
    StartupHooks::Run(StartupStage::BeforeSceneLoad);
    const bool pastBoot = !options.playThrough && scene != SceneManager::GetScenePathByBuildIndex(0);
    if (pastBoot) AddStandInServices();
    if (!SceneManager::LoadSceneImmediate(scene)) return 1;
    if (pastBoot) PlayOneScene();
    std::fprintf(out, "scene loaded: %s (%d objects)\n", SceneManager::GetActiveScene()->name.c_str(),
                 CountObjects());

    NavReport report([out](const std::string& line) { std::fprintf(out, "%s\n", line.c_str()); });
    LogicReport logicReport([out](const std::string& line) { std::fprintf(out, "%s\n", line.c_str()); });
    TriggerReport triggers([out](const std::string& line) { std::fprintf(out, "%s\n", line.c_str()); });
    UIReport uiReport([out](const std::string& line) { std::fprintf(out, "%s\n", line.c_str()); });
    MandalaReport mandalaReport([out](const std::string& line) { std::fprintf(out, "%s\n", line.c_str()); });
    CheckpointReport checkpointReport(
        [out](const std::string& line) { std::fprintf(out, "%s\n", line.c_str()); });
    CardReport cardReport([out](const std::string& line) { std::fprintf(out, "%s\n", line.c_str()); });
    RoadReport roadReport([out](const std::string& line) { std::fprintf(out, "%s\n", line.c_str()); });
    DevReport devReport([out](const std::string& line) { std::fprintf(out, "%s\n", line.c_str()); });
    EditionReport editionReport([out](const std::string& line) { std::fprintf(out, "%s\n", line.c_str()); },
                                options.android);
    PhotoReport photoReport([out](const std::string& line) { std::fprintf(out, "%s\n", line.c_str()); },
                            sharingPlugin);
    roadReport.AfterFrame();
    std::optional<PlenvoReport> plenvoReport;
    if (options.android)
        plenvoReport.emplace([out](const std::string& line) { std::fprintf(out, "%s\n", line.c_str()); },
                             service);
    // The frame count at which the input script's frame 0 falls; unknown until its scene is active.
    std::optional<int> scriptStart;
    // The review prompt's calls to the store's review client already printed.
    std::size_t reviewCalls = 0;
    if (inputScene.empty()) scriptStart = 0;
    bool quitting = false;
    const bool writeFrames = !options.framesOut.empty();
    std::optional<FrameWriter> writer;
    if (writeFrames) {
        File::CreateDirectory(options.framesOut);
        writer.emplace(options.framesOut, FrameWriter::DefaultEncoders(),
                       2 * FrameWriter::DefaultEncoders() + 2);
    }
    FrameTimingProbe timing;
    if (writeFrames || window || options.perfRun || options.playThrough) {
        timing.InstallBeforeRenderer();
        RenderSystem::Install();
        timing.InstallAfterRenderer();
    }
    // A screen capture asks for its frame to be drawn (Engine::RequestRender), so every run has the
    // renderer; it draws only the frames that are wanted.
    RenderSystem::Install();
    if (options.perfRun) StartPerformanceRun();
    std::optional<PlayThrough> playThrough;
    if (options.playThrough) {
        PlayThrough::Settings settings;
        settings.levels = options.playThroughLevels;
        settings.sceneWarming = options.playThroughWarming;
        playThrough.emplace(settings,
                            [out](const std::string& line) { std::fprintf(out, "%s\n", line.c_str()); });
        if (!playThrough->Begin()) return 1;
    }

    // A window runs in real time: each frame simulates the time the previous one took, and the loop
    // waits out the rest of its share of a second.
    const int rate =
        Application::GetTargetFrameRate() > 0 ? Application::GetTargetFrameRate() : kDefaultWindowRate;
    const auto period = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(1.0 / rate));
    auto frameStart = std::chrono::steady_clock::now();
    if (window) Time::SetFrameTime(1.0f / static_cast<float>(rate));
    int frames = window && !options.framesGiven ? INT_MAX : options.frames;
    if (options.perfRun && !options.framesGiven) frames = kLongestPerformanceRun;
    if (options.playThrough && !options.framesGiven) frames = kLongestPerformanceRun;
    for (int frame = 0; frame < frames && !Application::IsQuitRequested(); ++frame) {
        if (options.perfRun && PerformanceTestBridge::PERFORMANCE_TEST_COMPLETE) break;
        if (playThrough && playThrough->Done()) break;
        if (window && !window->PumpEvents(Input::Device())) break;
        if (script && !scriptStart && SceneManager::NameFromPath(roadReport.activeScene()) == inputScene) {
            // The scene came in during the last frame, its first: that was the script's frame 0, whose
            // events go in now, with frame 1's.
            scriptStart = Time::frameCount() - 1;
            script->Apply(0, Input::Device());
        }
        if (script && scriptStart) script->Apply(Time::frameCount() - *scriptStart, Input::Device());
        if (frame == options.switchPlayerAt) service.SwitchPlayer(kSecondPlayer);
        const bool write = writeFrames && frame % options.every == 0;
        const bool draw = write || window != nullptr || options.perfRun || options.playThrough;
        Engine::SetRenderEnabled(draw);
        if (playThrough) playThrough->BeforeStep();
        timing.BeginStep();
        Engine::Step();
        timing.EndStep(draw);
        if (playThrough) playThrough->AfterStep();
        if (roadReport.AfterFrame()) {
            report.SceneChanged();
            logicReport.SceneChanged();
            triggers.SceneChanged();
        }
        report.AfterFrame();
        logicReport.AfterFrame();
        triggers.AfterFrame();
        uiReport.AfterFrame();
        cardReport.AfterFrame();
        mandalaReport.AfterFrame();
        checkpointReport.AfterFrame();
        devReport.AfterFrame();
        if (plenvoReport) plenvoReport->AfterFrame();
        if (!options.answerPrompts.empty()) AnswerPrompts(deviceUtilsPlugin, options.answerPrompts, out);
        editionReport.AfterFrame();
        photoReport.AfterFrame();
        if (const auto& calls = platform::review::ReviewClient::Calls(); calls.size() >= reviewCalls)
            for (; reviewCalls < calls.size(); ++reviewCalls)
                std::fprintf(out, "review: frame %d %s\n", frame, calls[reviewCalls].c_str());
        if (write) {
            char name[32];
            std::snprintf(name, sizeof name, "frame_%06d.png", frame);
            writer->Submit(FrameBuffer::Screen(), name);
        }
        if (window) window->Present(FrameBuffer::Screen());
        if (observer) observer(frame, draw);
        if (window) {
            std::this_thread::sleep_until(frameStart + period);
            const auto now = std::chrono::steady_clock::now();
            const float took = std::chrono::duration<float>(now - frameStart).count();
            Time::SetFrameTime(std::clamp(took, 0.001f, kLongestWindowFrame));
            frameStart = now;
        }
        if (!options.quitInScene.empty() && roadReport.framesInScene() == kQuitFrameInScene &&
            SceneManager::NameFromPath(roadReport.activeScene()) == options.quitInScene) {
            quitting = true;
            break;
        }
    }
    const int written = writer ? writer->Finish() : 0;
    std::fprintf(out, "frames: %d, simulated time: %.3f s, objects: %d\n", Time::frameCount(),
                 Time::timeAsDouble(), CountObjects());
    if (writeFrames) std::fprintf(out, "frames written: %d to %s\n", written, options.framesOut.c_str());
    if (options.perfRun) {
        PerformanceTestBridge::PERFORMANCE_TEST_RUNNING = false;
        if (PerformanceTestBridge::PERFORMANCE_TEST_COMPLETE) {
            std::fprintf(out, "performance summary:\n%s",
                         PerformanceTestBridge::PERFORMANCE_TEST_COMPLETE_SLACK_MESSAGE.c_str());
            std::fprintf(out, "performance log (frame-rate windows read the simulated clock):\n%s",
                         PerformanceTestBridge::PERFORMANCE_TEST_COMPLETE_LOG_MESSAGE.c_str());
        } else {
            std::fprintf(out, "performance run: not complete after %d frames\n", Time::frameCount());
        }
    }
    const int playThroughCode = playThrough ? playThrough->Finish(Time::frameCount()) : 0;
    if (options.android) {
        std::vector<platform::android::CallRecord> calls = platform::android::AndroidBridge::Get().Calls();
        std::erase_if(calls, [](const platform::android::CallRecord& call) { return !IsPluginCall(call); });
        std::fprintf(out, "android plugin calls: %zu\n", calls.size());
        for (const platform::android::CallRecord& call : calls)
            std::fprintf(out, "  %s\n", call.ToString().c_str());
    }

    if (quitting) {
        std::fprintf(out, "road: focus lost and quit in %s\n", roadReport.activeScene().c_str());
        Engine::SendFocus(false);
    } else if (Application::IsQuitRequested()) {
        std::fprintf(out, "road: the game quit in %s (exit code %d)\n", roadReport.activeScene().c_str(),
                     Application::GetQuitExitCode());
    }
    roadReport.AfterFrame();  // what the last frame's step and the focus loss sent
    roadReport.AtEnd();
    if (plenvoReport) plenvoReport->AtEnd();
    // Attribution starts only on Android, where the player allows it; the desktop says it stayed off.
    if (!options.android)
        std::fprintf(out, "attribution: %s on the desktop\n",
                     platform::attribution::AttributionSdk::started() ? "started" : "not started");
    // The quit notice has the scene save its resume file.
    checkpointReport.BeforeQuit();
    Engine::Quit();
    checkpointReport.AfterQuit();
    std::fflush(out);
    platform::audio::SoundEngine::Get().Flush();
    if (playThrough) return playThroughCode;
    return Application::GetQuitExitCode();
}

}  // namespace app

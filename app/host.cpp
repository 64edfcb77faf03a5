#include "app/host.h"

#include <optional>
#include <string>
#include <vector>

#include "app/nav_report.h"
#include "app/sample/register_sample_types.h"
#include "engine/assets/resources.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/startup_hooks.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/input/input_script.h"
#include "engine/io/application.h"
#include "engine/io/file_system.h"
#include "engine/io/path.h"
#include "engine/io/player_prefs.h"
#include "engine/render/renderer_system.h"
#include "engine/render/screen_capture.h"
#include "engine/scene/scene_file.h"
#include "engine/threading/main_thread.h"
#include "game/boot/game_types.h"
#include "platform/audio/sound_engine.h"
#include "platform/plenvo/simulated_service.h"
#include "plenvo-sdk/android/initialization.h"

namespace app {

namespace {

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

}  // namespace

void RegisterHostTypes() {
    InitialiseGameCode();
    RegisterSampleTypes();
}

int RunHost(const HostOptions& options, std::FILE* out, const FrameObserver& observer) {
    using namespace engine;
    MainThread::Record();
    if (options.android) Application::SetPlatform(RuntimePlatform::Android);
    Plenvo::Games::Initialization::RegisterStartupHooks();
    StartupHooks::Run(StartupStage::SubsystemRegistration);
    Application::UseContentFolder(options.content);
    if (!Application::UseDataFolder(options.data)) {
        std::fprintf(stderr, "varrow: cannot use data folder '%s'\n", options.data.c_str());
        return 1;
    }
    PlayerPrefs::Load();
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

    std::string scene = options.scene;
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
    service.SetPlayer({"player-1", "Player One"});
    StartupHooks::Run(StartupStage::BeforeSceneLoad);
    if (!SceneManager::LoadSceneImmediate(scene)) return 1;
    std::fprintf(out, "scene loaded: %s (%d objects)\n", SceneManager::GetActiveScene()->name.c_str(),
                 CountObjects());

    NavReport report([out](const std::string& line) { std::fprintf(out, "%s\n", line.c_str()); });
    const bool writeFrames = !options.framesOut.empty();
    if (writeFrames) {
        RenderSystem::Install();
        File::CreateDirectory(options.framesOut);
    }
    int written = 0;
    for (int frame = 0; frame < options.frames && !Application::IsQuitRequested(); ++frame) {
        if (script) script->Apply(Time::frameCount(), Input::Device());
        const bool draw = writeFrames && frame % options.every == 0;
        Engine::SetRenderEnabled(draw);
        Engine::Step();
        report.AfterFrame();
        if (draw) {
            char name[32];
            std::snprintf(name, sizeof name, "frame_%06d.png", frame);
            if (ScreenCapture::SavePNG(Path::Combine(options.framesOut, name))) ++written;
        }
        if (observer) observer(frame, draw);
    }
    std::fprintf(out, "frames: %d, simulated time: %.3f s, objects: %d\n", Time::frameCount(),
                 Time::timeAsDouble(), CountObjects());
    if (writeFrames) std::fprintf(out, "frames written: %d to %s\n", written, options.framesOut.c_str());
    std::fflush(out);

    Engine::Quit();
    platform::audio::SoundEngine::Get().Flush();
    return Application::GetQuitExitCode();
}

}  // namespace app

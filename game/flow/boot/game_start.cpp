#include "game/flow/boot/game_start.h"

#include <cstddef>
#include <utility>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/screen.h"
#include "engine/io/application.h"
#include "engine/reflect/type_builder.h"
#include "game/editions/analytics/game_analytics.h"
#include "game/flow/level/game_flow_service.h"
#include "game/flow/level/scene_loader.h"
#include "game/flow/map/level_map.h"
#include "game/flow/map/scene_list.h"
#include "game/flow/progress/player_progress_service.h"
#include "game/flow/progress/time_tracker.h"
#include "game/flow/saves/cloud_storage_plugin_callbacks.h"
#include "game/flow/saves/social_gaming_network.h"
#include "game/foundation/sound/camera_listener.h"
#include "game/foundation/sound/ormel_game_object.h"
#include "game/foundation/sound/ormel_listener.h"
#include "game/foundation/text/game_text_service.h"
#include "game/front-end/photo/social_network_service.h"
#include "tavik-common/core/BuildPipeline/build_info.h"
#include "tavik-common/core/Console/d.h"
#include "tavik-common/orientation-override/orientation_override_manager.h"

void GameStart::ResetStatics() {
    // FASTFORWARD is left alone: whoever sets it clears it, and a replay may set it before a reset.
    firstUpdateRun = false;
    firstSceneLoaded = false;
    startSceneOverride.clear();
}

void GameStart::InstallResetHook() {
    static const bool installed = [] {
        engine::Engine::AddResetHook(&GameStart::ResetStatics);
        return true;
    }();
    (void)installed;
}

void GameStart::Start() {
    InstallResetHook();
    appDataVerifier->Init();
    AddGameTextService();
    TavikCommon::OrientationOverrideManager::OptimizedInit();
}

void GameStart::Update() {
    if (!appDataVerifier->AppDataVerified()) {
        appDataVerifier->Update();
        return;
    }
    if (!firstUpdateRun) {
        FirstGameUpdate(this);
        return;
    }
    if (!firstSceneLoaded) {
        firstSceneLoaded = true;
        engine::SceneManager::LoadScene(LAUNCHER_SCENE_NAME);
    }
}

void GameStart::OnDestroy() {
    appDataVerifier->Destroy();
}

engine::GameObject* GameStart::GetGlobalComponent() {
    if (engine::GameObject* found = engine::GameObject::Find(GLOBAL_COMPONENTS_NAME)) return found;
    return engine::GameObject::Create(GLOBAL_COMPONENTS_NAME);
}

void GameStart::AddGameTextService() {
    engine::GameObject* global = GetGlobalComponent();
    if (global->GetComponent<GameTextService>() != nullptr) return;
    auto* text = global->AddComponent<GameTextService>();
    for (const TextLanguage language :
         {TextLanguage::ChineseSimplified, TextLanguage::ChineseTraditional, TextLanguage::Japanese,
          TextLanguage::Korean, TextLanguage::Hindi, TextLanguage::Thai})
        text->nonBoldingLanguages.push_back(language);
}

void GameStart::FirstGameUpdate(GameStart*) {
    firstUpdateRun = true;
    SetQualitySettingForDevice();
    engine::GameObject* global = GetGlobalComponent();
    AddGameTextService();
    // Each set-up runs inside its attach: the gaming network attaches the cloud service, which the play
    // time's store and the progress cloud sync need, so this order is the only one that works.
    global->AddComponent<CloudStoragePluginCallbacks>();
    global->AddComponent<SocialGamingNetwork>();
    global->AddComponent<GameAnalytics>();
    global->AddComponent<TimeTracker>();
    global->AddComponent<PlayerProgressService>();
    global->AddComponent<SocialNetworkService>();
    engine::GameObject::DontDestroyOnLoad(global);

    engine::GameObject* listener = engine::GameObject::Create(AUDIO_LISTENER_NAME);
    listener->AddComponent<OrmelListener>();
    listener->AddComponent<CameraListener>();
    if (auto* sound = listener->GetComponent<OrmelGameObject>()) sound->SetEnvironmentAware(false);
    engine::GameObject::DontDestroyOnLoad(listener);

    engine::Screen::SetSleepTimeout(engine::SleepTimeout::NeverSleep);
}

void GameStart::SetQualitySettingForDevice() {
    engine::Application::SetTargetFrameRate(kTargetFrameRate);
}

void GameStart::LoadFirstScene() {
    const engine::Ref<GameFlowService> flow = GameFlowService::Instance();
    const LevelMap* map = flow ? flow->levelMap.Get() : nullptr;
    if (map == nullptr) {
        D::Error("GameStart", "LoadFirstScene: no game flow service with a level map in the scene");
        return;
    }
    // The stored progress comes in before any branch, the splash's included: otherwise the first save
    // of the session would write an empty record over it.
    const engine::Ref<PlayerProgressService> progress = PlayerProgressService::IsValid()
                                                            ? PlayerProgressService::Instance()
                                                            : engine::Ref<PlayerProgressService>();
    if (progress) progress->LoadPlayerProgress();

    // The override stands in for boot's choice once: a later call (an intro's end, a login screen going
    // on) chooses as the game does.
    if (!startSceneOverride.empty()) {
        SceneLoader::LoadSingleScene(std::exchange(startSceneOverride, std::string()), true);
        return;
    }
    if (!map->splashScreen.empty()) {
        SceneLoader::LoadSingleScene(map->splashScreen, true);
        return;
    }
    if (!map->sceneLists.empty() && progress) {
        SceneList* first = map->sceneLists.front().Get();
        if (first != nullptr && !progress->IsLevelComplete(first->name)) {
            progress->UnlockLevel(first);
            flow->StartSceneList(first);
            GameAnalytics::LogPlenvoFirstTimeUserExperienceStart();
            return;
        }
    }
    const engine::Ref<TavikCommon::BuildInfo> build = TavikCommon::BuildInfo::Current();
    if (build) {
        for (std::size_t i = 0; i < build->levelPaths.size() && i < build->levelNames.size(); ++i) {
            if (build->levelPaths[i] == map->frontEnd) {
                SceneLoader::LoadSingleScene(build->levelNames[i], true);
                return;
            }
        }
    }
    // The build's first scene is the boot scene, whose GameStart does nothing the second time: loading
    // it would hang the game, so the front end goes in by its path.
    D::Error("GameStart", "LoadFirstScene: the build record does not list the front end", map->frontEnd);
    SceneLoader::LoadSingleScene(map->frontEnd, true);
}

void GameStart::OnClickAndroidDialog(const std::string&) {}

void GameStart::RegisterType(engine::TypeBuilder<GameStart>& builder) {
    InstallResetHook();
    builder.Field("levelMap", &GameStart::levelMap)
        .StaticMethod("LoadFirstScene", &GameStart::LoadFirstScene)
        .Method("OnClickAndroidDialog", &GameStart::OnClickAndroidDialog, {"arguments"});
}

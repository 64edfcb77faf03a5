/*
 * Carries a scene change through a small state machine. Start colours the camera, asks for a cloud
 * fetch and picks either an immediate load or the fading text; Update then waits in turn for the
 * fade, the held background load and the cloud work before it activates the next scene. The cloud
 * steps run alongside in a fixed order: fetch, load once the storage has stopped fetching, merge,
 * activate. nextSceneToLoad must be set before Start, since both load paths and the front-end test
 * read it.
 */
#include "game/flow/boot/loading_scene.h"

#include "engine/camera/camera.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/reflect/type_builder.h"
#include "engine/ui/text.h"
#include "game/flow/map/level_map.h"
#include "game/flow/progress/player_progress_service.h"
#include "game/flow/saves/cloud_storage.h"
#include "game/flow/saves/mandala_cloud_sync.h"
#include "game/flow/saves/social_gaming_network.h"
#include "game/front-end/widgets/text_fader.h"

namespace {

/// The load progress at which a held background load is ready to activate.
constexpr float kReadyProgress = 0.9f;

/// The live progress service, without a log line when there is none.
PlayerProgressService* LiveProgress() {
    return PlayerProgressService::IsValid() ? PlayerProgressService::Instance().Get() : nullptr;
}

}  // namespace

void LoadingScene::ResetState() {
    cameraColor = engine::Color(0.0f, 0.0f, 0.0f, 1.0f);
    textEnabled = true;
    attemptSignIn = false;
}

void LoadingScene::ResetStatics() {
    ResetState();
    nextSceneToLoad.clear();
    ignoreCloudSaving = false;
}

void LoadingScene::InstallResetHook() {
    static const bool installed = [] {
        engine::Engine::AddResetHook(&LoadingScene::ResetStatics);
        return true;
    }();
    (void)installed;
}

bool LoadingScene::CloudUsable() {
    if (ignoreCloudSaving) return false;
    SocialGamingNetwork* network = SocialGamingNetwork::LiveNetwork();
    return network != nullptr && network->CanSaveToCloud();
}

void LoadingScene::Start() {
    InstallResetHook();
    engine::SceneManager::UnloadUnusedAssets();
    if (engine::Camera* camera = mainCamera.Get()) camera->backgroundColor = cameraColor;
    FetchFromCloud();
    if (textEnabled) {
        engine::Text* text = loadingText.Get();
        // A missing text or fader leaves this reference empty, and Update takes that as a fade
        // already over, so the load still begins.
        _textFader = engine::Ref<TextFader>(text ? text->gameObject()->GetComponent<TextFader>() : nullptr);
        if (TextFader* fader = _textFader.Get()) fader->StartFade();
        _state = LoadingSceneState::TextFadingIn;
    } else {
        // This path keeps no load operation and has no minimum wait or merge: Update returns at
        // once in DirectLoad.
        engine::SceneManager::LoadScene(nextSceneToLoad);
        _state = LoadingSceneState::DirectLoad;
    }
}

void LoadingScene::FetchFromCloud() {
    // CloudUsable has already found a live network, which is why the pointer is used here without
    // a check.
    if (CloudUsable()) SocialGamingNetwork::LiveNetwork()->FetchSavedGame();
}

// The result is ignored because FetchFromCloud asks CloudUsable itself, so a failed sign-in
// fetches only if the network can save anyway.
void LoadingScene::AuthenticationFinished(bool) {
    FetchFromCloud();
}

void LoadingScene::LoadFromCloud() {
    PlayerProgressService* progress = LiveProgress();
    if (progress == nullptr || !IsNextSceneLevelSelect()) return;
    if (progress->playerProgressCloudSync) progress->playerProgressCloudSync->LoadFromCloud();
    if (progress->mandalaCloudSync != nullptr) progress->mandalaCloudSync->LoadFromCloud();
}

void LoadingScene::HandleCloudMerge() {
    PlayerProgressService* progress = LiveProgress();
    if (progress == nullptr || !IsNextSceneLevelSelect()) return;
    if (progress->playerProgressCloudSync) progress->playerProgressCloudSync->SaveAndMerge();
    if (progress->mandalaCloudSync != nullptr) progress->mandalaCloudSync->SaveAndMerge();
}

bool LoadingScene::IsNextSceneLevelSelect() const {
    // An empty name is in every text, but it names no scene: never the front end.
    const LevelMap* map = levelMap.Get();
    return map != nullptr && !nextSceneToLoad.empty() &&
           map->frontEnd.find(nextSceneToLoad) != std::string::npos;
}

bool LoadingScene::IsCloudBusy() const {
    const PlayerProgressService* progress = LiveProgress();
    if (progress == nullptr || !IsNextSceneLevelSelect()) return false;
    if (progress->mandalaCloudSync != nullptr && progress->mandalaCloudSync->IsBusy()) return true;
    return progress->playerProgressCloudSync && progress->playerProgressCloudSync->IsBusy();
}

void LoadingScene::Update() {
    // Tested each frame until it succeeds, so a network that becomes usable after Start is still
    // picked up.
    if (!_hasLoadedFromCloud && CloudUsable()) {
        CloudStorage* storage = SocialGamingNetwork::LiveNetwork()->cloudStorage();
        if (storage != nullptr && !storage->IsFetching()) {
            LoadFromCloud();
            // Set even when LoadFromCloud returned early because the next scene is not the front
            // end. The later busy test and merge make the same check, so they then do nothing.
            _hasLoadedFromCloud = true;
        }
    }
    switch (_state) {
        case LoadingSceneState::DirectLoad:
            return;
        case LoadingSceneState::TextFadingIn: {
            const TextFader* fader = _textFader.Get();
            if (fader != nullptr && fader->fading) return;
            _loadOperation = engine::SceneManager::LoadSceneAsync(nextSceneToLoad);
            // Holds the finished scene back until SwitchToNextScene, leaving room for the minimum
            // wait and the merge.
            if (_loadOperation) _loadOperation->allowSceneActivation = false;
            // The wait counts from the start of the load, so the time spent fading is not part of
            // it.
            _elapsedWaitTime = 0.0f;
            _state = LoadingSceneState::Loading;
            return;
        }
        case LoadingSceneState::Loading:
            _elapsedWaitTime += engine::Time::deltaTime();
            // The switched flag stops a second merge while activation is under way, and the null
            // test protects SwitchToNextScene, which uses the operation unchecked.
            if (_hasSwitchedToNextScene || !_loadOperation || _loadOperation->progress() < kReadyProgress ||
                _elapsedWaitTime < _minimumWaitTime)
                return;
            // A load ready at 0.4 s still waits until 1 s. From then until 5 s a busy cloud record
            // holds the scene back; at 5 s this block is skipped and the merge goes ahead even if
            // the record is still busy.
            if (_elapsedWaitTime < _maximumWaitTime) {
                // Without a completed cloud load step there is nothing to merge, so the scene goes
                // in without waiting for a fetch still running.
                if (!_hasLoadedFromCloud) {
                    SwitchToNextScene();
                    return;
                }
                if (IsCloudBusy()) return;
            }
            if (_hasLoadedFromCloud) HandleCloudMerge();
            SwitchToNextScene();
            return;
    }
}

void LoadingScene::SwitchToNextScene() {
    _loadOperation->allowSceneActivation = true;
    _hasSwitchedToNextScene = true;
    ignoreCloudSaving = false;
}

void LoadingScene::RegisterType(engine::TypeBuilder<LoadingScene>& builder) {
    InstallResetHook();
    builder.Field("levelMap", &LoadingScene::levelMap)
        .Field("mainCamera", &LoadingScene::mainCamera)
        .Field("loadingText", &LoadingScene::loadingText);
}

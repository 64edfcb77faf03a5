/*
 * Silences the current scene before asking for a load, then takes exactly one of two routes to the
 * target.
 */
#include "game/flow/level/scene_loader.h"

#include <string>

#include "engine/core/scene_manager.h"
#include "game/flow/boot/loading_scene.h"
#include "game/foundation/sound/audio_event_manager.h"
#include "game/foundation/sound/scene_audio.h"

void SceneLoader::LoadSingleScene(std::string_view sceneName, bool showLoadingScene) {
    // Without a scene-audio service there is no scene sound to stop.
    if (SceneAudio::IsValid()) {
        SceneAudio::Instance()->SendStopEvent();
        AudioEventManager::StopAudio();
    }
    if (showLoadingScene) {
        // Stored before the loading scene opens, as an owned string that stays valid when the
        // caller's view ends.
        LoadingScene::nextSceneToLoad = std::string(sceneName);
        engine::SceneManager::LoadScene(LoadingScene::SceneName);
        return;
    }
    engine::SceneManager::UnloadUnusedAssets();
    engine::SceneManager::LoadScene(sceneName);
}

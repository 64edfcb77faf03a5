/*
 * Checks how a scene change is requested and carried out, and which loading-scene settings a reset
 * restores. LoadSingleScene does its clean-up inside the call, stopping the old scene's sound and
 * dropping registered audio objects, while the change itself waits for the next frame start. The
 * cases therefore look once before and once after a Step. The fixture's scene source records each
 * built path and can put a SceneAudio into the new scene.
 */
#include "game/flow/level/scene_loader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "game/flow/boot/loading_scene.h"
#include "game/foundation/services/do_not_destroy.h"
#include "game/foundation/sound/audio_event_manager.h"
#include "game/foundation/sound/scene_audio.h"
#include "testkit/game/text_and_sound_fixture.h"

namespace {

/// Scenes served by the test; each may carry a scene-audio service with a stop event of its name.
struct Loads {
    textsound::World w;
    // Read each time a scene is built, so it must be set before the load it is meant to affect.
    bool withAudio = true;
    std::vector<std::string> built;

    Loads() {
        engine::SceneManager::SetSceneSource({[](const std::string&) { return true; },
                                              [this](engine::Scene& scene, const std::string& path) {
                                                  built.push_back(path);
                                                  if (withAudio)
                                                      engine::GameObject::CreateInScene("SceneAudio", &scene)
                                                          ->AddComponent<SceneAudio>()
                                                          ->stopEvent = "stop_" + scene.name;
                                                  return true;
                                              }});
    }
    ~Loads() {
        // The source captures this and is static, so it has to go before the fixture does.
        engine::SceneManager::SetSceneSource({});
        LoadingScene::nextSceneToLoad.clear();
    }
};

TEST(SceneLoader, LoadsDirectlyOrThroughTheLoadingSceneAtTheNextFrameStartKeepingPersistentObjects) {
    for (const bool showLoading : {false, true}) {
        SCOPED_TRACE(showLoading ? "through the loading scene" : "directly");
        Loads s;
        ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate("flow/Here.json"));
        s.w.world.Step();
        auto* keeper = s.w.world.Create("Keeper");
        // Keeper and Registered are both created in the old scene; this component is what lets
        // only Keeper outlive the change.
        keeper->AddComponent<DoNotDestroy>();
        auto* registered = s.w.world.Create("Registered");
        AudioEventManager::RegisterObject(registered);
        // The counter is static and keeps growing across cases, so only the difference is
        // compared.
        const int unloadsBefore = engine::SceneManager::unloadUnusedAssetsCount();

        SceneLoader::LoadSingleScene("flow/There.json", showLoading);
        // The event name carries the scene that is being left, which shows that its own SceneAudio
        // was used while it still existed.
        EXPECT_EQ(s.w.Posts(), std::vector<std::string>{"stop_Here@SceneAudio"});
        EXPECT_TRUE(AudioEventManager::RegisteredObjects().empty());
        EXPECT_EQ(engine::SceneManager::GetActiveScene()->path, "flow/Here.json") << "not inside the call";
        // A direct load asks for unused assets to be unloaded once within the call; the way
        // through the loading scene does not.
        EXPECT_EQ(engine::SceneManager::unloadUnusedAssetsCount() - unloadsBefore, showLoading ? 0 : 1);

        s.w.world.Step();
        const std::string expected = showLoading ? "Loading" : "flow/There.json";
        EXPECT_EQ(s.built.back(), expected);
        EXPECT_EQ(LoadingScene::nextSceneToLoad, showLoading ? "flow/There.json" : "");
        EXPECT_EQ(engine::GameObject::Find("Keeper"), keeper);
        EXPECT_EQ(engine::GameObject::Find("Registered"), nullptr);
    }
}

TEST(SceneLoader, WithoutASceneAudioServiceNoSoundCallIsMade) {
    Loads s;
    s.withAudio = false;
    ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate("flow/Here.json"));
    SceneLoader::LoadSingleScene("flow/There.json", false);
    s.w.world.Step();
    EXPECT_TRUE(s.w.sound().CallLog().empty());
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->path, "flow/There.json");
}

TEST(LoadingScene, ResetStateRestoresTheLoadingLookAndSignInButKeepsTheCloudSwitch) {
    // Each value differs from what the reset should leave, black with full alpha, so a channel it
    // skipped would show.
    LoadingScene::cameraColor = engine::Color(0.2f, 0.3f, 0.4f, 0.5f);
    LoadingScene::textEnabled = false;
    LoadingScene::attemptSignIn = true;
    LoadingScene::ignoreCloudSaving = true;
    LoadingScene::ResetState();
    EXPECT_EQ(LoadingScene::cameraColor.r, 0.0f);
    EXPECT_EQ(LoadingScene::cameraColor.g, 0.0f);
    EXPECT_EQ(LoadingScene::cameraColor.b, 0.0f);
    EXPECT_EQ(LoadingScene::cameraColor.a, 1.0f);
    EXPECT_TRUE(LoadingScene::textEnabled);
    EXPECT_FALSE(LoadingScene::attemptSignIn);
    EXPECT_TRUE(LoadingScene::ignoreCloudSaving);
    // Put back by hand, because the reset leaves this static switch on and later cases would
    // inherit it.
    LoadingScene::ignoreCloudSaving = false;
}

}  // namespace

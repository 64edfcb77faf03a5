// The sample launcher on the cloud library's simulated back end: it signs in, synchronises the slots,
// marks the profile signed in and hands over to the first scene.

#include "app/sample/sample_launcher.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/scene_manager.h"
#include "game/flow/boot/game_start.h"
#include "game/flow/boot/loading_scene.h"
#include "game/flow/saves/tests/cloud_saves_fixture.h"
#include "tavik-common/plenvo/plenvo_profile_handler.h"
#include "testkit/content_resources.h"
#include "testkit/game/text_and_sound_fixture.h"

namespace {

TEST(SampleLauncher, SignsInThenHandsOverToTheFirstLevelOfAFreshInstall) {
    progress::World w;
    testkit::ContentResources content;  // the shipped settings the session start reads
    struct ServedScenes {
        ~ServedScenes() { engine::SceneManager::SetSceneSource({}); }
    } served;
    engine::SceneManager::SetSceneSource(
        {[](const std::string&) { return true; }, [](engine::Scene&, const std::string&) { return true; }});
    saves::AddSimulatedConfig();
    textsound::AddTable(TextLanguage::English, TextLanguage::English);
    GameStart::FirstGameUpdate(nullptr);
    auto* launcher = w.world.Spawn<SampleLauncher>("PlenvoLogin");
    w.world.Step();
    EXPECT_FALSE(launcher->handedOver()) << "the sign-in answers later";
    EXPECT_FALSE(TavikCommon::PlenvoGames::PlenvoProfileHandler::IsAuthenticated());
    for (int frame = 0; frame < 60 && !launcher->handedOver(); ++frame) w.world.Step();
    ASSERT_TRUE(launcher->handedOver());
    EXPECT_TRUE(TavikCommon::PlenvoGames::PlenvoProfileHandler::IsAuthenticated());
    EXPECT_EQ(LoadingScene::nextSceneToLoad, "s/L1a.json");
    EXPECT_TRUE(PlayerProgressService::Instance()->IsSceneListUnlocked("L1"));
}

}  // namespace

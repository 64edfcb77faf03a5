/*
 * Runs the start-up stages one at a time without Android and checks what exists after each. The
 * first stage drops state left from before, and the second installs the no-op APIs and creates the
 * ticker. The rest shows that the ticker drives the SDK object once a frame and that a repeated
 * start changes nothing.
 */
#include "testkit/startup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/startup_hooks.h"
#include "plenvo-sdk/android/android_sdk.h"
#include "plenvo-sdk/android/initialization.h"
#include "plenvo-sdk/api/plenvo_games_sdk.h"
#include "plenvo-sdk/api/plenvo_games_sdk_ticker.h"
#include "plenvo-sdk/common/editor_play_mode_cleanup.h"
#include "plenvo-sdk/common/response_manager.h"
#include "plenvo-sdk/common/tavik_main_thread.h"
#include "testkit/test_world.h"

namespace Plenvo::Games {
namespace {

std::vector<std::string> InfoLines(testkit::TestWorld& world) {
    return world.log().Messages(engine::LogLevel::Info);
}

// Counts tickers among the root objects of the loaded scenes; one attached below another object
// would be missed. A count is needed because finding the object by name could not reveal a
// duplicate.
int CountTickers() {
    int tickers = 0;
    engine::SceneManager::ForEachLoadedScene([&](engine::Scene& scene) {
        for (engine::GameObject* root : scene.rootObjects())
            if (root->GetComponent<PlenvoGamesSdkTicker>() != nullptr) ++tickers;
    });
    return tickers;
}

TEST(Startup, OffAndroidTheLayerStartsWithTheNoOpApisInOrder) {
    testkit::TestWorld world;
    Initialization::RegisterStartupHooks();
    ResponseManager::Add(std::make_unique<ResponseDispatcher>());  // left over from before: dropped

    engine::StartupHooks::Run(engine::StartupStage::SubsystemRegistration);
    EXPECT_EQ(InfoLines(world), (std::vector<std::string>{"AndroidSdk StaticInit"}));
    EXPECT_TRUE(ResponseManager::responseQueue().empty());
    // Between the stages there is no instance yet, so code run by the first stage's hooks cannot
    // rely on one.
    EXPECT_EQ(PlenvoGamesSdk::Instance(), nullptr);
    EXPECT_FALSE(TavikMainThread::IsInitialized());

    // The log is not cleared between the stages, so the expected list starts again with the first
    // stage's line.
    engine::StartupHooks::Run(engine::StartupStage::BeforeSceneLoad);
    EXPECT_EQ(
        InfoLines(world),
        (std::vector<std::string>{
            "AndroidSdk StaticInit", "PlenvoGamesSdk BeforeSceneLoad Android Initialize",
            "PlenvoGamesSdk loading with no-op APIs.", "PlenvoGamesSdk initialized, version: unversioned"}));
    EXPECT_TRUE(TavikMainThread::IsInitialized());
    auto* sdk = dynamic_cast<PlatformSdk*>(PlenvoGamesSdk::Instance());
    ASSERT_NE(sdk, nullptr);
    // Together with the cast above, this shows that the shared platform class is used directly and
    // not its Android subclass.
    EXPECT_EQ(dynamic_cast<AndroidSdk*>(sdk), nullptr);
    ASSERT_NE(sdk->crashReporter(), nullptr);  // a plain reporter, not set up
    EXPECT_EQ(sdk->crashReporter()->crashClient, nullptr);
    EXPECT_FALSE(sdk->IsTelemetryFeatureSupported());
    EXPECT_EQ(sdk->SdkVersion(), "unversioned");
    EXPECT_EQ(EditorPlayModeCleanup::KeptCount(), 0u);  // nothing will ever empty the instance

    engine::GameObject* ticker = engine::GameObject::Find(PlenvoGamesSdkTicker::kObjectName);
    ASSERT_NE(ticker, nullptr);
    EXPECT_EQ(ticker->scene(), engine::SceneManager::PersistentScene());
    EXPECT_EQ(CountTickers(), 1);

    // The ticker pumps the platform object once a frame.
    int pumped = 0;
    sdk->AddOnUpdate([&] { ++pumped; });
    // Three frames must give exactly three calls; a second ticker driving the same object would
    // give more.
    world.Step(3);
    EXPECT_EQ(pumped, 3);

    // Running the start-up again does nothing; the instance stays the same object.
    testkit::RunStartupHooks();
    EXPECT_EQ(PlenvoGamesSdk::Instance(), sdk);
    EXPECT_EQ(CountTickers(), 1);
}

}  // namespace
}  // namespace Plenvo::Games

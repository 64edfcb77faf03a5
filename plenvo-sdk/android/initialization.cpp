/*
 * Registers the layer's start-up steps with the engine and, when the last of them runs, chooses
 * the platform object and hands it to the shared initialization. Static state and the response
 * queue are reset in the earlier stage, so they are ready before Initialize installs the SDK.
 */
#include "plenvo-sdk/android/initialization.h"

#include "engine/core/engine.h"
#include "engine/core/startup_hooks.h"
#include "engine/io/application.h"
#include "plenvo-sdk/android/android_sdk.h"
#include "plenvo-sdk/api/plenvo_games_sdk.h"
#include "plenvo-sdk/common/initialization_base.h"
#include "plenvo-sdk/common/pv_log.h"
#include "plenvo-sdk/common/response_manager.h"
#include "plenvo-sdk/common/tavik_main_thread.h"

namespace Plenvo::Games {

void Initialization::RegisterStartupHooks() {
    using engine::StartupHooks;
    using engine::StartupStage;
    StartupHooks::Add(StartupStage::SubsystemRegistration, "AndroidSdk.StaticInit",
                      [] { AndroidSdk::StaticInit(); });
    StartupHooks::Add(StartupStage::SubsystemRegistration, "ResponseManager.Reset",
                      [] { ResponseManager::Reset(); });
    StartupHooks::Add(StartupStage::BeforeSceneLoad, "TavikMainThread.Initialize",
                      [] { TavikMainThread::Initialize(); });
    StartupHooks::Add(StartupStage::BeforeSceneLoad, "PlenvoGamesSdk.Initialize", [] { Initialize(); });
    // Tests reset the engine between cases; the installed platform object goes with it.
    static bool resetHookAdded = false;
    // Keeps a repeated registration in the same process from adding the reset hook twice.
    if (!resetHookAdded) {
        resetHookAdded = true;
        engine::Engine::AddResetHook([] { PlenvoGamesSdk::ResetForTests(); });
    }
}

void Initialization::Initialize() {
    // Initialize is public, so it can be called without the start-up hook that sets up the main
    // thread having run.
    TavikMainThread::EnsureInitialized();
    PvLog::Log("PlenvoGamesSdk BeforeSceneLoad Android Initialize");
    InitializationBase::Initialize(CreateSdk());
}

std::shared_ptr<PlatformSdk> Initialization::CreateSdk() {
    if (engine::Application::GetPlatform() == engine::RuntimePlatform::Android) {
        PvLog::Log("PlenvoGamesSdk loading with Android APIs.");
        return std::make_shared<AndroidSdk>();
    }
    // On other platforms the base class itself serves as the no-op SDK, so InitializationBase
    // receives an object either way.
    PvLog::Log("PlenvoGamesSdk loading with no-op APIs.");
    return std::make_shared<PlatformSdk>();
}

}  // namespace Plenvo::Games

#pragma once
// Initialization: the SDK layer's start-up. RegisterStartupHooks adds its four engine start-up hooks
// (once per process; the host and testkit::RunStartupHooks run them):
//   earliest stage:         "AndroidSdk StaticInit", then a new, empty ResponseManager queue
//   before the first scene: TavikMainThread.Initialize, then Initialize()

#include <memory>

#include "plenvo-sdk/common/platform_sdk.h"

namespace Plenvo::Games {

class Initialization {
  public:
    static void RegisterStartupHooks();

    /// TavikMainThread.EnsureInitialized, a log line, then InitializationBase.Initialize(CreateSdk()).
    static void Initialize();
    /// An AndroidSdk when the running platform is Android, else a plain PlatformSdk.
    static std::shared_ptr<PlatformSdk> CreateSdk();
};

}  // namespace Plenvo::Games

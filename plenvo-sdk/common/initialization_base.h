#pragma once
// InitializationBase: installs a platform object at start-up, before the first scene loads.

#include <memory>

#include "plenvo-sdk/common/platform_sdk.h"

namespace Plenvo::Games {

class InitializationBase {
  public:
    /// In order: the instance is set; the crash reporter is set up; the ticker object "PlenvoGamesSdk"
    /// is made and pumps the platform object every frame; the version line is logged; the editor's
    /// play-mode clean-up receives the action that empties the instance.
    static void Initialize(std::shared_ptr<PlatformSdk> sdk);
};

}  // namespace Plenvo::Games

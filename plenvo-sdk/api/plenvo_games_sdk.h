#pragma once
// PlenvoGamesSdk: the process-wide entry to the service SDK layer. Empty until start-up installs the
// platform object (before the first scene loads); from then on the same object for the whole process.
// Instance may be read from any thread.

#include <memory>

#include "plenvo-sdk/api/i_plenvo_games_sdk.h"

namespace Plenvo::Games {

class PlenvoGamesSdk {
  public:
    /// Null before start-up.
    static IPlenvoGamesSdk* Instance();

    /// Start-up only (the layer's installation) and the editor's play-mode clean-up (null).
    static void SetInstance(std::shared_ptr<IPlenvoGamesSdk> sdk);
    /// Drops the platform object; tests and the host's shut-down, after the service stopped calling in.
    static void ResetForTests();
};

}  // namespace Plenvo::Games

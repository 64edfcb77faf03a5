/*
 * Brings the SDK up around one platform object, which becomes the shared instance first, so crash
 * set-up and the frame updates already find it in place.
 */
#include "plenvo-sdk/common/initialization_base.h"

#include "plenvo-sdk/api/plenvo_games_sdk.h"
#include "plenvo-sdk/api/plenvo_games_sdk_ticker.h"
#include "plenvo-sdk/common/editor_play_mode_cleanup.h"
#include "plenvo-sdk/common/pv_log.h"

namespace Plenvo::Games {

void InitializationBase::Initialize(std::shared_ptr<PlatformSdk> sdk) {
    // Taken before the move below empties `sdk`; the later steps and the ticker's handler use this
    // pointer.
    PlatformSdk* platform = sdk.get();
    PlenvoGamesSdk::SetInstance(std::move(sdk));
    platform->SetupCrashReporter();
    PlenvoGamesSdkTicker* ticker = PlenvoGamesSdkTicker::Create();
    // The platform object outlives the ticker: both live for the process.
    ticker->AddOnUpdate([platform] { platform->NotifyUpdate(); });
    PvLog::LogF("PlenvoGamesSdk initialized, version: {0}", platform->GetNativeSdkVersion());
    EditorPlayModeCleanup::Add([] { PlenvoGamesSdk::SetInstance(nullptr); });
}

}  // namespace Plenvo::Games

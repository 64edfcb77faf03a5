#pragma once
// AndroidAccessApi: player access over the service's Android SDK. Requests go to the service with a
// result callback; its events arrive through the layer's event callback (MobileAccessApi).

#include "plenvo-sdk/android/android_sdk.h"
#include "plenvo-sdk/common/mobile_access_api.h"

namespace Plenvo::Games::Player::Access {

class AndroidAccessApi final : public MobileAccessApi {
  public:
    AndroidAccessApi(PlatformSdk* sdk, platform::android::ObjectHandle serviceSdk)
        : MobileAccessApi(sdk), pvgSdk(serviceSdk) {}

    /// With the current activity.
    void ShowPlenvoAccessButton() override;
    void HidePlenvoAccessButton() override;
    /// Main thread. The answer's "playerId" as a PlayerAccessInfo, or the service's error.
    engine::Task<PlenvoResult<PlayerAccessInfo>> RequestPlayerAccess() override;

  private:
    void CallWithActivity(const char* method);

    ServiceSdkRef pvgSdk;
};

}  // namespace Plenvo::Games::Player::Access

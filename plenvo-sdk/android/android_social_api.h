#pragma once
// AndroidSocialApi: the social API over the service's Android SDK; its events arrive through the
// layer's event callback (SocialApi).

#include "plenvo-sdk/android/android_sdk.h"
#include "plenvo-sdk/common/social_api.h"

namespace Plenvo::Games::Social {

class AndroidSocialApi final : public SocialApi {
  public:
    AndroidSocialApi(PlatformSdk* sdk, platform::android::ObjectHandle serviceSdk)
        : SocialApi(sdk), pvgSdk(serviceSdk) {}

  private:
    ServiceSdkRef pvgSdk;
};

}  // namespace Plenvo::Games::Social

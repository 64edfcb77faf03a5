#pragma once
// AndroidProfilesApi: the current profile and preferred language over the service's Android SDK. The
// profile is read synchronously on the calling thread (the main thread here); the language changes are
// answered through a result callback. Player ids reach the log only as digests, the legacy access
// token never.

#include "plenvo-sdk/android/android_sdk.h"
#include "plenvo-sdk/common/profiles_api.h"

namespace Plenvo::Games::Player::Profiles {

class AndroidProfilesApi final : public ProfilesApi {
  public:
    /// Every instance uses the one static handle, set here.
    explicit AndroidProfilesApi(platform::android::ObjectHandle serviceSdk);

    /// A CurrentProfileImpl of the id, handle and language, whose legacy delegates ask the same profile
    /// object.
    PlenvoResult<std::shared_ptr<CurrentProfile>> GetCurrentProfile() override;
    engine::Task<PlenvoResult<std::string>> SetPreferredLanguage(std::string preferredLanguage) override;
    engine::Task<PlenvoResult<std::string>> ResetPreferredLanguage() override;

    static platform::android::ObjectHandle pvgSdk();
};

}  // namespace Plenvo::Games::Player::Profiles

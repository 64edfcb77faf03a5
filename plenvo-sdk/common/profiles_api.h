#pragma once
// ProfilesApi: the base of the profiles APIs that reach a service.

#include "plenvo-sdk/api/i_profiles_api.h"

namespace Plenvo::Games::Player::Profiles {

class ProfilesApi : public IProfilesApi {
  public:
    PlenvoResult<std::shared_ptr<CurrentProfile>> GetCurrentProfile() override = 0;
    engine::Task<PlenvoResult<std::string>> SetPreferredLanguage(std::string preferredLanguage) override = 0;
    engine::Task<PlenvoResult<std::string>> ResetPreferredLanguage() override = 0;
};

}  // namespace Plenvo::Games::Player::Profiles

#pragma once
// The current player's profile and preferred language.

#include <memory>
#include <string>

#include "engine/threading/completion_source.h"
#include "plenvo-sdk/api/plenvo_result.h"
#include "plenvo-sdk/api/profile_records.h"

namespace Plenvo::Games::Player::Profiles {

class IProfilesApi {
  public:
    virtual ~IProfilesApi() = default;

    /// Answered at once, on the calling thread.
    virtual PlenvoResult<std::shared_ptr<CurrentProfile>> GetCurrentProfile() = 0;
    /// The language the service reports back.
    virtual engine::Task<PlenvoResult<std::string>> SetPreferredLanguage(std::string preferredLanguage) = 0;
    virtual engine::Task<PlenvoResult<std::string>> ResetPreferredLanguage() = 0;
};

}  // namespace Plenvo::Games::Player::Profiles

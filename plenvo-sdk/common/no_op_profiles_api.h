#pragma once
// NoOpProfilesApi: profiles off Android: an editor profile with player id "0", handle "NoOp_player" and
// language "no-OP", whose language the two language operations change.

#include <memory>
#include <mutex>

#include "plenvo-sdk/api/i_profiles_api.h"

namespace Plenvo::Games::Player::Profiles {

class NoOpProfilesApi final : public IProfilesApi {
  public:
    NoOpProfilesApi();

    PlenvoResult<std::shared_ptr<CurrentProfile>> GetCurrentProfile() override;
    /// Replaces the editor profile's language; answers it from a worker thread.
    engine::Task<PlenvoResult<std::string>> SetPreferredLanguage(std::string preferredLanguage) override;
    /// Back to "no-OP"; answered from a worker thread.
    engine::Task<PlenvoResult<std::string>> ResetPreferredLanguage() override;

  private:
    engine::Task<PlenvoResult<std::string>> AnswerLanguage();

    mutable std::mutex _mutex;  // the worker's answer reads the profile the caller replaces
    std::shared_ptr<CurrentProfile> _editorCurrentProfile;
};

}  // namespace Plenvo::Games::Player::Profiles

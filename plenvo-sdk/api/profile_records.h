#pragma once
// Profile records. CurrentProfile is the signed-in player's; platforms that know the player's legacy
// identifier override GetLegacyGamerProfileID.

#include <optional>
#include <string>

#include "plenvo-sdk/api/plenvo_result.h"

namespace Plenvo::Games::Player::Profiles {

class Profile {
  public:
    Profile() = default;
    Profile(std::string playerID, std::string handle)
        : _playerID(std::move(playerID)), _handle(std::move(handle)) {}

    /// The player's display handle.
    const std::string& Handle() const { return _handle; }
    const std::string& PlayerID() const { return _playerID; }

  private:
    std::string _playerID;
    std::string _handle;
};

class CurrentProfile : public Profile {
  public:
    CurrentProfile(std::string playerID, std::string handle, std::string preferredLanguage)
        : Profile(std::move(playerID), std::move(handle)), _preferredLanguage(std::move(preferredLanguage)) {}
    virtual ~CurrentProfile() = default;

    /// A language tag: "en-US", "fr", "zh-Hant".
    const std::string& PreferredLanguage() const { return _preferredLanguage; }

    /// The player's identifier of the service's earlier scheme. Here: the error -9 "Not supported on
    /// this platform", never a value.
    virtual PlenvoResult<std::string> GetLegacyGamerProfileID() const;

  private:
    std::string _preferredLanguage;
};

/// Exactly one of the error and the profile is set.
class ProfileResult {
  public:
    ProfileResult() = default;
    explicit ProfileResult(Profiles::Profile profile) : _profile(std::move(profile)) {}
    explicit ProfileResult(PlenvoError error) : _error(std::move(error)) {}

    const std::optional<PlenvoError>& Error() const { return _error; }
    const std::optional<Profiles::Profile>& Profile() const { return _profile; }

  private:
    std::optional<PlenvoError> _error;
    std::optional<Profiles::Profile> _profile;
};

}  // namespace Plenvo::Games::Player::Profiles

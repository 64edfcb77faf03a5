#pragma once
// CurrentProfileImpl: the signed-in profile of a service that knows the player's legacy identifiers;
// the two delegates ask the service for them when called.

#include <functional>
#include <string>

#include "plenvo-sdk/api/profile_records.h"

namespace Plenvo::Games::Player::Profiles {

/// The player's identifier of the service's earlier scheme.
using LegacyGamerProfileID = std::function<PlenvoResult<std::string>()>;
/// The player's access token of the service's earlier scheme. Never logged.
using LegacyGamerAccessToken = std::function<PlenvoResult<std::string>()>;

class CurrentProfileImpl final : public CurrentProfile {
  public:
    CurrentProfileImpl(std::string playerID, std::string handle, std::string preferredLanguage,
                       LegacyGamerProfileID gpidDelegate, LegacyGamerAccessToken gamerAccessTokenDelegate)
        : CurrentProfile(std::move(playerID), std::move(handle), std::move(preferredLanguage)),
          _gpidDelegate(std::move(gpidDelegate)),
          _gamerAccessTokenDelegate(std::move(gamerAccessTokenDelegate)) {}

    PlenvoResult<std::string> GetLegacyGamerProfileID() const override;
    PlenvoResult<std::string> GetLegacyGamerAccessToken() const;

  private:
    LegacyGamerProfileID _gpidDelegate;
    LegacyGamerAccessToken _gamerAccessTokenDelegate;
};

}  // namespace Plenvo::Games::Player::Profiles

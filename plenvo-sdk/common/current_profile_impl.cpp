/*
 * Asks the delegates afresh on each call and caches nothing; without a delegate, the id falls back
 * to the base class and the token to a not-supported error.
 */
#include "plenvo-sdk/common/current_profile_impl.h"

namespace Plenvo::Games::Player::Profiles {

PlenvoResult<std::string> CurrentProfileImpl::GetLegacyGamerProfileID() const {
    if (!_gpidDelegate) return CurrentProfile::GetLegacyGamerProfileID();
    return _gpidDelegate();
}

PlenvoResult<std::string> CurrentProfileImpl::GetLegacyGamerAccessToken() const {
    if (!_gamerAccessTokenDelegate)
        return PlenvoResult<std::string>(kErrorNotSupported, kNotSupportedMessage);
    return _gamerAccessTokenDelegate();
}

}  // namespace Plenvo::Games::Player::Profiles

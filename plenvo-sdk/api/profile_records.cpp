/*
 * Gives the base profile's legacy id request its fixed answer: an error with an empty Data().
 */
#include "plenvo-sdk/api/profile_records.h"

namespace Plenvo::Games::Player::Profiles {

PlenvoResult<std::string> CurrentProfile::GetLegacyGamerProfileID() const {
    return PlenvoResult<std::string>(kErrorNotSupported, kNotSupportedMessage);
}

}  // namespace Plenvo::Games::Player::Profiles

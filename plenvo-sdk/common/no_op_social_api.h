#pragma once
// NoOpSocialApi: the social API off Android, with nothing behind it.

#include "plenvo-sdk/api/i_social_api.h"

namespace Plenvo::Games::Social {

class NoOpSocialApi final : public ISocialApi {};

}  // namespace Plenvo::Games::Social

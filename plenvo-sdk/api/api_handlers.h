#pragma once
// Handler types of the API events. Adding a handler gives back its id, the key for removing it.

#include <cstdint>
#include <functional>

#include "plenvo-sdk/api/player_access_records.h"

namespace Plenvo::Games {

using HandlerId = std::uint64_t;  ///< 0 names no handler
using Action = std::function<void()>;

namespace Player::Access {
using PlayerAccessChangedHandler = std::function<void(const PlayerAccessEvent&)>;
}

}  // namespace Plenvo::Games

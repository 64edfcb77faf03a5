/*
 * Derives the kind of an access change from which of its two players are present, and names the
 * kinds as text.
 */
#include "plenvo-sdk/api/player_access_records.h"

namespace Plenvo::Games::Player::Access {

const char* ToString(PlayerAccessEventType type) {
    switch (type) {
        case PlayerAccessEventType::AccessLost:
            return "AccessLost";
        case PlayerAccessEventType::AccessGained:
            return "AccessGained";
        case PlayerAccessEventType::PlayerSwitched:
            return "PlayerSwitched";
    }
    // Reached only by a number outside the enumeration, such as a cast 3.
    return "?";
}

PlayerAccessEventType PlayerAccessEvent::EventType() const {
    // Tested first, so an event with neither player is AccessLost.
    if (!_current) return PlayerAccessEventType::AccessLost;
    return _previous ? PlayerAccessEventType::PlayerSwitched : PlayerAccessEventType::AccessGained;
}

}  // namespace Plenvo::Games::Player::Access

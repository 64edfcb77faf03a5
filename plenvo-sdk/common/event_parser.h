#pragma once
// EventParser: the service's event messages. An event is a JSON object {"eventId": text, "eventMsg":
// text}; the message of a player-access change is {"current": {"playerId": text}, "previous": {...}},
// either side missing. A side whose playerId is empty or missing counts as absent.
//
// Anything else (text that is not JSON or not UTF-8, a field of the wrong kind, a message past
// kMaxMessageBytes) reads as nothing: the caller drops it with one line.

#include <optional>
#include <string>
#include <string_view>

#include "plenvo-sdk/api/player_access_records.h"

namespace Plenvo::Games::Player::Access {

class EventParser {
  public:
    /// Longer messages are refused unread: the service's events are small.
    static constexpr std::size_t kMaxMessageBytes = 64 * 1024;

    struct PlenvoEvent {
        std::string eventId;
        std::string eventMsg;
    };
    struct PlayerAccessInfo {
        std::string playerId;
    };
    struct PlayerAccessEvent {
        std::optional<PlayerAccessInfo> current;
        std::optional<PlayerAccessInfo> previous;
    };

    /// Nothing, with `why` set, when the text is not an event.
    static std::optional<PlenvoEvent> ReadEvent(std::string_view text, std::string& why);
    /// Nothing, with `why` set, when the text is not an access change. Logs the two ids, as digests.
    static std::optional<Access::PlayerAccessEvent> EventFromString(std::string_view eventString,
                                                                    std::string& why);
};

}  // namespace Plenvo::Games::Player::Access

/*
 * Turns the service's JSON text into typed values in two stages. ReadEvent opens the outer
 * envelope, whose eventMsg is itself JSON text that EventFromString reads later. Both share the
 * same checks of size, encoding and shape, and the first check that fails puts its reason in `why`
 * and ends the reading.
 */
#include "plenvo-sdk/common/event_parser.h"

#include <nlohmann/json.hpp>

#include "engine/reflect/codecs.h"
#include "plenvo-sdk/common/pv_log.h"

namespace Plenvo::Games::Player::Access {
namespace {

/// The JSON object of the text, or why there is none.
std::optional<nlohmann::json> ReadObject(std::string_view text, std::string& why) {
    // Checked first, so an oversized text is neither scanned nor parsed. 65536 bytes still pass;
    // 65537 are refused.
    if (text.size() > EventParser::kMaxMessageBytes) {
        why = "a message of " + std::to_string(text.size()) + " bytes is too long";
        return std::nullopt;
    }
    // Tested ahead of the parser so that bad encoding gets its own reason instead of the general
    // "not JSON".
    if (!engine::IsValidUtf8(text)) {
        why = "the message is not UTF-8";
        return std::nullopt;
    }
    // The false turns parse exceptions off: malformed text comes back as a discarded value, tested
    // next.
    nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded()) {
        why = "the message is not JSON";
        return std::nullopt;
    }
    if (!json.is_object()) {
        why = "the message is not a JSON object";
        return std::nullopt;
    }
    return json;
}

/// A text field: missing or null reads as empty, as plain field serialisation leaves it.
bool ReadText(const nlohmann::json& object, const char* field, std::string& out, std::string& why) {
    auto it = object.find(field);
    // Leaves `out` untouched, so it reads as empty only because the callers pass fields of a fresh
    // struct.
    if (it == object.end() || it->is_null()) return true;
    if (!it->is_string()) {
        why = std::string("\"") + field + "\" is not a text";
        return false;
    }
    out = it->get<std::string>();
    return true;
}

/// One side of an access change; absent when missing or without a player id (FixEmptyObjects).
bool ReadSide(const nlohmann::json& message, const char* side,
              std::optional<EventParser::PlayerAccessInfo>& out, std::string& why) {
    auto it = message.find(side);
    if (it == message.end() || it->is_null()) return true;
    if (!it->is_object()) {
        why = std::string("\"") + side + "\" is not an object";
        return false;
    }
    EventParser::PlayerAccessInfo info;
    if (!ReadText(*it, "playerId", info.playerId, why)) return false;
    // An empty id is no error: {"playerId": ""} returns true and leaves the side absent.
    if (!info.playerId.empty()) out = std::move(info);
    return true;
}

}  // namespace

std::optional<EventParser::PlenvoEvent> EventParser::ReadEvent(std::string_view text, std::string& why) {
    std::optional<nlohmann::json> json = ReadObject(text, why);
    if (!json) return std::nullopt;
    PlenvoEvent event;
    // Missing fields pass, so "{}" gives an event with two empty texts; whether an id is known is
    // decided at dispatch.
    if (!ReadText(*json, "eventId", event.eventId, why) || !ReadText(*json, "eventMsg", event.eventMsg, why))
        return std::nullopt;
    return event;
}

std::optional<Access::PlayerAccessEvent> EventParser::EventFromString(std::string_view eventString,
                                                                      std::string& why) {
    std::optional<nlohmann::json> json = ReadObject(eventString, why);
    if (!json) return std::nullopt;
    PlayerAccessEvent parsed;
    if (!ReadSide(*json, "current", parsed.current, why) ||
        !ReadSide(*json, "previous", parsed.previous, why))
        return std::nullopt;
    // The ids stay out of the log; their digests show which player was which.
    PvLog::Log("  currentPlayerId=" + (parsed.current ? PvLog::IdDigest(parsed.current->playerId) : ""));
    PvLog::Log("  previousPlayerId=" + (parsed.previous ? PvLog::IdDigest(parsed.previous->playerId) : ""));
    // The parsed structs share their names with the API's records; the Access:: prefix selects the
    // records, which are what the caller receives.
    std::optional<Access::PlayerAccessInfo> current;
    std::optional<Access::PlayerAccessInfo> previous;
    if (parsed.current) current = Access::PlayerAccessInfo(parsed.current->playerId);
    if (parsed.previous) previous = Access::PlayerAccessInfo(parsed.previous->playerId);
    return Access::PlayerAccessEvent(std::move(current), std::move(previous));
}

}  // namespace Plenvo::Games::Player::Access

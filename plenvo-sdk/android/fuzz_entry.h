#pragma once
// The service layer's fuzz entries: each takes outside bytes, reads them as the service's answers or
// events are read, and checks what those readers promise, returning the first promise broken (none when
// all hold). They live beside the readers so the normal build compiles and tests them; the fuzz programs
// and the corpus replay only call them. They need a live engine.

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace ServiceFuzz {

/// The bytes as a JSON description of an Android-side answer object, built as the bridge's records:
///   a string is a text, an integer an int (a long outside the int range), a fraction a float, true and
///   false bools, null null; {"$long": n} and {"$float": x} force the kind; {"$list": [...]} is a list,
///   {"$map": [[key, value], ...]} a map, {"$enum": ["Class", "NAME", ordinal]} an enumeration value;
///   any other object is a record of class "$class" (default "sdk.Record") whose members are fields,
///   or methods without arguments when the name ends in "()", with "$text" as what toString answers.
/// The object is handed to every result callback of the blob, profile, access and progression answers,
/// to the crash-reporter configuration reader and to the blob parsers; the description's "base64String"
/// goes through Base64DecodeToBytes. Every callback completes its result, a blob read holds exactly one
/// of a conflict and a container, decoded bytes encode back to text that decodes to them, and no handle
/// is left on the bridge.
std::optional<std::string> CheckServiceAnswer(std::span<const std::uint8_t> input);

/// The bytes as an "onPvEvent" message through AddPlenvoEvent and a dispatch, as the message of an access
/// change, and as an "onSocialEvent" message. A message is queued exactly when the event reader takes
/// it, and what it reads writes an event that reads back the same; a dispatch empties the queue and
/// raises at most one event, an access change only for a known id and with no empty player id; the
/// social queue never passes its bound.
std::optional<std::string> CheckAccessEvent(std::span<const std::uint8_t> input);

}  // namespace ServiceFuzz

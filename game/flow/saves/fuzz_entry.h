#pragma once
// The cloud merges' fuzz entry: it takes outside bytes, merges them as the cloud sync does and checks what
// the merge promises, returning the first promise broken (none when all hold). It lives beside the merges
// so the normal build compiles and tests it; the fuzz program and the corpus replay only call it. It needs
// a live engine.

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace SavesFuzz {

/// The bytes split at their first NUL into two texts (the second empty without a NUL), merged with
/// MergeLocalWithJson both ways, then the first with the second split on "||" piece by piece as the
/// conflict resolution does; and both halves as saved mandalas merged by newest drawing. A merge gives ""
/// or, from device text the progress reader takes, a text it takes whose level lists are the device's
/// with only strings of the cloud's lists added; merged mandalas hold every cloud drawing or a newer one
/// and write text that reads back the same.
std::optional<std::string> CheckProgressMerge(std::span<const std::uint8_t> input);

/// The bytes as an adapter's response text through CloudStorage::UpdateSavedGameFromJson, into a storage
/// holding a busy record of the progress file, and as a fetch listing through
/// SocialGamingNetwork::ParseFetchedSavedGames. A response read lands in the entry of its name, not busy,
/// with that entry's upload path kept; one refused changes nothing. What either reads writes text that
/// reads back the same.
std::optional<std::string> CheckHubResponse(std::span<const std::uint8_t> input);

}  // namespace SavesFuzz

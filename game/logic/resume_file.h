#pragma once
// ResumeFile: the text of a scene's resume file, written and read.
//
// The writer keeps the file's hand-made layout: each member is key, colon, one blank, the value in
// double quotes and a comma, with no blank before a following key; array entries are separated by a
// comma and a newline. Values are escaped (a quote, a backslash or a control character in a name would
// otherwise make the file unreadable); files written before escaping read the same, because the lenient
// tree reader keeps a backslash that starts no escape.
//
// The reader takes one JSON object with its members by name; an absent member reads as empty text or an
// empty array. Anything the writer could never have produced is damaged and reported with its reason:
// an empty or truncated file, bytes that are not UTF-8, text that is not one JSON object, members of the
// wrong kind, nesting past the tree reader's limit. A bundle version that does not parse is reported
// apart, as its own problem.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/logic/bundle_version.h"
#include "game/logic/trigger_recording.h"

namespace GameLogic {

class ResumeFile {
  public:
    static constexpr const char* kPrefix = "SaveResume";

    struct TriggerEntry {
        std::string path;  ///< for people only: not read back
        TriggerRecording recording;
    };
    struct NodeEntry {
        std::string path;  ///< for people only: not read back
        NodeRecording recording;
    };
    /// What the writer puts in the file.
    struct Contents {
        std::string bundleVersion;
        std::string scene;  ///< for people only: not read back
        std::string checkpointId;
        std::vector<TriggerEntry> triggers;
        std::vector<NodeEntry> nodes;
    };

    enum class Problem { None, Damaged, InvalidVersion };

    /// What the reader takes back.
    struct Read {
        Problem problem = Problem::None;
        /// Why the text is damaged, or the version text that did not parse.
        std::string reason;
        std::string bundleVersionText;
        BundleVersion bundleVersion;
        std::string checkpointId;
        /// The entries whose action is "On" or "Off", in file order.
        std::vector<TriggerRecording> triggers;
        /// Every trigger entry's id once, in first-seen order, whatever its action: the integrity check's
        /// input.
        std::vector<std::string> triggerIds;
        /// Entries whose action is neither "On" nor "Off" (id, action text): skipped by the replay.
        std::vector<std::pair<std::string, std::string>> unknownActions;
        std::vector<NodeRecording> nodes;
    };

    /// One member as the file writes it: key, colon, blank, the escaped value in quotes, comma.
    static std::string Member(std::string_view key, std::string_view value);
    /// The whole file text; its last brace ends it, without a newline.
    static std::string Write(const Contents& contents);
    /// Reads the file's bytes (a leading byte-order mark is dropped, as the file layer does).
    static Read Parse(std::string_view bytes);

    /// What the fuzz target and the corpus replay run: reads the bytes as the save service's load does up
    /// to the point where a replay would begin (the members, the versions against a fixed app version, the
    /// integrity check against a fixed critical set), then writes what was read and reads that back. The
    /// text of a broken promise (a record that does not survive its own writing), or none.
    static std::optional<std::string> CheckRoundTrip(std::span<const std::uint8_t> bytes);
};

}  // namespace GameLogic

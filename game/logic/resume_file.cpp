/*
 * Turns a resume record into JSON text and back. Write assembles the text by hand from the two
 * append helpers, while Parse goes through the engine's tree reader in lenient mode, checks the
 * kind of each known member and sorts the trigger entries by action. Parse reports trouble in the
 * returned Read, and a damaged result carries nothing but its reason. CheckRoundTrip ties the two
 * together: what Parse accepts must survive Write and a second Parse unchanged. A change to the
 * layout or to a member name therefore has to be made on both sides.
 */
#include "game/logic/resume_file.h"

#include <algorithm>
#include <cstdio>

#include "engine/reflect/codecs.h"
#include "engine/reflect/json_tree.h"

namespace GameLogic {

namespace {

void AppendEscaped(std::string& out, std::string_view value) {
    for (const char c : value) {
        if (c == '"' || c == '\\') {
            out += '\\';
            // The casts matter where char is signed: a byte of 0x80 or more would be negative,
            // pass the test below 0x20 and be escaped as a control character.
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            // The escape takes six characters and a terminator, so seven of the eight bytes are
            // used.
            char escape[8];
            std::snprintf(escape, sizeof(escape), "\\u%04x",
                          static_cast<unsigned>(static_cast<unsigned char>(c)));
            out += escape;
        } else {
            out += c;
        }
    }
}

// Only the value is escaped, so keys must be plain names such as the literals used here. The comma
// is written even after the last member of an object, so the reader has to accept a trailing
// comma.
void AppendMember(std::string& out, std::string_view key, std::string_view value) {
    out += '"';
    out += key;
    out += "\": \"";
    AppendEscaped(out, value);
    out += "\",";
}

// The callback appends an entry's members to the same string, between the braces written here. The
// separator goes before each entry but the first, and an empty list gives "[ ],".
template <class Entry, class WriteEntry>
void AppendArray(std::string& out, std::string_view key, const std::vector<Entry>& entries,
                 WriteEntry write) {
    out += '"';
    out += key;
    out += "\": [ ";
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (i > 0) out += ",\n";
        out += "{ ";
        write(entries[i]);
        out += " }";
    }
    out += "],\n";
}

// Any value other than Off is written as "On", so the text is one of the two words Parse
// recognises.
const char* ActionName(BaseTrigger::TriggerAction action) {
    return action == BaseTrigger::TriggerAction::Off ? "Off" : "On";
}

/// The member as text: absent reads empty; any other kind than a string is damage.
bool TextMember(const engine::JsonNode& parent, std::string_view key, std::string& out, std::string& reason,
                std::string_view where) {
    const engine::JsonNode& member = parent[key];
    if (member.IsAbsent()) {
        // Parse reuses its strings from entry to entry. Without this, an entry lacking an "id"
        // would take over the id of the entry before it.
        out.clear();
        return true;
    }
    // Nothing is converted: an "id" of 5 without quotes fails, with a reason such as: entry 2 of
    // "TriggerData": "id" is not text.
    if (member.Kind() != engine::JsonNodeKind::String) {
        reason = std::string(where) + "\"" + std::string(key) + "\" is not text";
        return false;
    }
    out = member.AsString();
    return true;
}

/// The member as an array of objects: absent reads empty; anything else is damage.
bool ArrayMember(const engine::JsonNode& root, std::string_view key, std::string& reason) {
    const engine::JsonNode& member = root[key];
    if (member.IsAbsent()) return true;
    if (!member.IsArray()) {
        reason = "\"" + std::string(key) + "\" is not an array";
        return false;
    }
    // Checks every entry up front, so the loops in Parse can look up members without testing the
    // kind again. This function only validates; Parse fetches the array once more itself.
    for (std::size_t i = 0; i < member.Count(); ++i) {
        if (!member.At(i).IsObject()) {
            reason = "entry " + std::to_string(i) + " of \"" + std::string(key) + "\" is not an object";
            return false;
        }
    }
    return true;
}

// Starts from a fresh Read, so members gathered before the damage was found do not reach the
// caller.
ResumeFile::Read Damaged(std::string reason) {
    ResumeFile::Read read;
    read.problem = ResumeFile::Problem::Damaged;
    read.reason = std::move(reason);
    return read;
}

// Compares what Write carries. The trigger ids and unknown actions are left out because an entry
// with an unknown action is not written, so both lists can be shorter after a round trip.
bool SameRecord(const ResumeFile::Read& a, const ResumeFile::Read& b) {
    return a.problem == b.problem && a.bundleVersionText == b.bundleVersionText &&
           a.checkpointId == b.checkpointId && a.triggers == b.triggers && a.nodes == b.nodes;
}

}  // namespace

std::string ResumeFile::Member(std::string_view key, std::string_view value) {
    std::string out;
    AppendMember(out, key, value);
    return out;
}

// The second array also ends in a comma, directly before the closing brace. The line breaks are
// part of the text but carry no meaning for Parse.
std::string ResumeFile::Write(const Contents& contents) {
    std::string out = "{";
    AppendMember(out, "BundleVersion", contents.bundleVersion);
    out += '\n';
    AppendMember(out, "Scene", contents.scene);
    out += '\n';
    AppendMember(out, "CheckpointData", contents.checkpointId);
    out += '\n';
    AppendArray(out, "TriggerData", contents.triggers, [&](const TriggerEntry& entry) {
        AppendMember(out, "path", entry.path);
        AppendMember(out, "id", entry.recording.id);
        AppendMember(out, "action", ActionName(entry.recording.action));
    });
    AppendArray(out, "NodeData", contents.nodes, [&](const NodeEntry& entry) {
        AppendMember(out, "path", entry.path);
        AppendMember(out, "id", entry.recording.id);
    });
    out += '}';
    return out;
}

ResumeFile::Read ResumeFile::Parse(std::string_view bytes) {
    const std::string_view text = engine::StripUtf8Bom(bytes);
    // The byte-order mark is already gone, so a file holding nothing else also counts as empty.
    if (text.empty()) return Damaged("the file is empty");
    if (!engine::IsValidUtf8(text)) return Damaged("the text is not UTF-8");
    std::string error;
    const std::optional<engine::JsonNode> root =
        engine::JsonNode::Parse(text, engine::JsonParseMode::Lenient, &error);
    if (!root) return Damaged("the text is not JSON (" + error + ")");
    if (!root->IsObject()) return Damaged("the text is not a JSON object");

    Read read;
    std::string scene;
    // The checks stop at the first failure, so the reason describes that member. The scene must be
    // text if present, but its value is then dropped.
    if (!TextMember(*root, "BundleVersion", read.bundleVersionText, read.reason, "") ||
        !TextMember(*root, "Scene", scene, read.reason, "") ||
        !TextMember(*root, "CheckpointData", read.checkpointId, read.reason, "") ||
        !ArrayMember(*root, "TriggerData", read.reason) || !ArrayMember(*root, "NodeData", read.reason))
        return Damaged(std::move(read.reason));

    std::string path;
    std::string id;
    std::string action;
    const engine::JsonNode& triggers = (*root)["TriggerData"];
    for (std::size_t i = 0; i < triggers.Count(); ++i) {
        const std::string where = "entry " + std::to_string(i) + " of \"TriggerData\": ";
        const engine::JsonNode& entry = triggers.At(i);
        if (!TextMember(entry, "path", path, read.reason, where) ||
            !TextMember(entry, "id", id, read.reason, where) ||
            !TextMember(entry, "action", action, read.reason, where))
            return Damaged(std::move(read.reason));
        // Saved ids A, B, A give the id list A, B, while the trigger list keeps all three firings
        // in order. An id is noted before its action is examined, so an unknown action does not
        // hide it from the integrity check.
        if (std::find(read.triggerIds.begin(), read.triggerIds.end(), id) == read.triggerIds.end())
            read.triggerIds.push_back(id);
        // The match is exact: "on" in lower case lands among the unknown actions. That does not
        // damage the file, and the remaining entries are still read.
        if (action == "On")
            read.triggers.push_back({id, BaseTrigger::TriggerAction::On});
        else if (action == "Off")
            read.triggers.push_back({id, BaseTrigger::TriggerAction::Off});
        else
            read.unknownActions.emplace_back(id, action);
    }
    const engine::JsonNode& nodes = (*root)["NodeData"];
    for (std::size_t i = 0; i < nodes.Count(); ++i) {
        const std::string where = "entry " + std::to_string(i) + " of \"NodeData\": ";
        const engine::JsonNode& entry = nodes.At(i);
        if (!TextMember(entry, "path", path, read.reason, where) ||
            !TextMember(entry, "id", id, read.reason, where))
            return Damaged(std::move(read.reason));
        read.nodes.push_back({id});
    }

    // The version is judged last, so damage anywhere takes precedence over a bad version. On this
    // path the other members stay filled in, unlike in a damaged result.
    const std::optional<BundleVersion> version = BundleVersion::Parse(read.bundleVersionText);
    if (!version) {
        read.problem = Problem::InvalidVersion;
        read.reason = "'" + read.bundleVersionText + "'";
        return read;
    }
    read.bundleVersion = *version;
    return read;
}

// Input that Parse refuses passes as long as the refusal is consistent: damage must come with a
// reason, and a version reported as invalid must fail to parse again. Only accepted input goes on
// to be written.
std::optional<std::string> ResumeFile::CheckRoundTrip(std::span<const std::uint8_t> bytes) {
    static constexpr std::string_view kCritical[] = {"trg-switch", "trg-a", "trg-b", "T1", "T2"};
    const Read read = Parse(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    if (read.problem == Problem::Damaged) {
        if (read.reason.empty()) return "a damaged file without a reason";
        return std::nullopt;
    }
    if (read.problem == Problem::InvalidVersion) {
        if (BundleVersion::Parse(read.bundleVersionText)) return "a version that parses was refused";
        return std::nullopt;
    }
    // The load's own steps up to the replay: the version against the app's, then the integrity check.
    static const BundleVersion app = *BundleVersion::Parse("1.0.0");
    // The outcome decides nothing here. An older version still goes through the round trip,
    // whereas SaveService::Load deletes such a file.
    const bool older = app > read.bundleVersion;
    static_cast<void>(older);
    const bool intact =
        std::all_of(read.triggerIds.begin(), read.triggerIds.end(), [](const std::string& id) {
            return std::find(std::begin(kCritical), std::end(kCritical), id) != std::end(kCritical);
        });
    static_cast<void>(intact);

    Contents contents;
    contents.bundleVersion = read.bundleVersionText;
    // The scene and the entry paths are not returned by Parse, so fixed text stands in for them
    // without affecting the comparison.
    contents.scene = "Fuzz";
    contents.checkpointId = read.checkpointId;
    for (const TriggerRecording& trigger : read.triggers) contents.triggers.push_back({"path", trigger});
    for (const NodeRecording& node : read.nodes) contents.nodes.push_back({"path", node});
    const std::string written = Write(contents);
    const Read again = Parse(written);
    if (again.problem != Problem::None)
        return "what was read writes a file that reads as damaged: " + again.reason;
    if (!SameRecord(read, again)) return "what was read, written and read again differs";
    // Writes the same contents a second time and compares the text itself, where the check before
    // it compared only the parsed members.
    if (Write(contents) != written) return "writing is not repeatable";
    return std::nullopt;
}

}  // namespace GameLogic

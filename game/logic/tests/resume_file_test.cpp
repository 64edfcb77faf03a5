/*
 * Checks that recorded progress survives being written to text and parsed back, and that unusable
 * text is refused with a fitting problem and reason. Contents go through Write to a fixed layout,
 * and Parse turns such text into a Read, whose problem has to be None before the tests look at its
 * records. One sample text and its matching contents are shared: tests change a copy of either to
 * produce one variation at a time. The version text inside the file has rules of its own, tested
 * here directly and through Parse.
 */
#include "game/logic/resume_file.h"

#include <gtest/gtest.h>

#include <string>

#include "game/logic/bundle_version.h"

namespace {

using GameLogic::BundleVersion;
using GameLogic::ResumeFile;
using Action = GameLogic::BaseTrigger::TriggerAction;

// The exact text expected from Write, with no newline after the last brace. The commas before
// closing braces belong to the layout although strict JSON forbids them, so Parse has to accept
// them. Other tests search this text for pieces such as "cp-switch" and "1.0.0"; if a piece
// disappears, find returns npos and replace throws.
constexpr const char* kSixLines =
    "{\"BundleVersion\": \"1.0.0\",\n"
    "\"Scene\": \"Sample\",\n"
    "\"CheckpointData\": \"cp-switch\",\n"
    "\"TriggerData\": [ { \"path\": \" (Switch)\",\"id\": \"trg-switch\",\"action\": \"On\", }],\n"
    "\"NodeData\": [ { \"path\": \"Logic/Main (OnSwitch)\",\"id\": \"node-onswitch\", }],\n"
    "}";

// Must stay in step with kSixLines, value for value. The leading space in " (Switch)" is part of
// the path and is written as it stands.
ResumeFile::Contents OneOfEach() {
    ResumeFile::Contents contents;
    contents.bundleVersion = "1.0.0";
    contents.scene = "Sample";
    contents.checkpointId = "cp-switch";
    contents.triggers.push_back({" (Switch)", {"trg-switch", Action::On}});
    contents.nodes.push_back({"Logic/Main (OnSwitch)", {"node-onswitch"}});
    return contents;
}

TEST(ResumeFile, WritesTheSixLineLayoutAndReadsItBack) {
    const std::string text = ResumeFile::Write(OneOfEach());
    EXPECT_EQ(text, kSixLines);

    const ResumeFile::Read read = ResumeFile::Parse(text);
    ASSERT_EQ(read.problem, ResumeFile::Problem::None) << read.reason;
    EXPECT_EQ(read.bundleVersionText, "1.0.0");
    EXPECT_EQ(read.checkpointId, "cp-switch");
    // The records compared here hold the id and the action; the path given to Write is not among
    // them.
    EXPECT_EQ(read.triggers, (std::vector<GameLogic::TriggerRecording>{{"trg-switch", Action::On}}));
    EXPECT_EQ(read.nodes, (std::vector<GameLogic::NodeRecording>{{"node-onswitch"}}));
}

TEST(ResumeFile, SeparatesEntriesByACommaAndANewlineAndWritesEmptyArraysOpen) {
    ResumeFile::Contents contents = OneOfEach();
    contents.triggers.push_back({"Level (B)", {"trg-b", Action::Off}});
    contents.nodes.clear();
    // Each entry keeps its own comma before the brace, and a further comma and newline stand
    // between entries. An empty array keeps the space after its opening bracket, giving "[ ]".
    EXPECT_EQ(ResumeFile::Write(contents),
              "{\"BundleVersion\": \"1.0.0\",\n"
              "\"Scene\": \"Sample\",\n"
              "\"CheckpointData\": \"cp-switch\",\n"
              "\"TriggerData\": [ { \"path\": \" (Switch)\",\"id\": \"trg-switch\",\"action\": \"On\", },\n"
              "{ \"path\": \"Level (B)\",\"id\": \"trg-b\",\"action\": \"Off\", }],\n"
              "\"NodeData\": [ ],\n"
              "}");
    const ResumeFile::Read read = ResumeFile::Parse(ResumeFile::Write(contents));
    ASSERT_EQ(read.problem, ResumeFile::Problem::None);
    EXPECT_EQ(read.triggers,
              (std::vector<GameLogic::TriggerRecording>{{"trg-switch", Action::On}, {"trg-b", Action::Off}}));
    EXPECT_TRUE(read.nodes.empty());
}

TEST(ResumeFile, NamesHoldingQuotesAndBackslashesSurviveAndUnescapedOlderFilesStillRead) {
    ResumeFile::Contents contents = OneOfEach();
    // The id ends in a backslash, right before the closing quote in the file. Written unescaped,
    // it would turn that quote into part of the text and the id would run on.
    contents.triggers[0] = {" (Say \"hi\")", {"trg-\"q\\", Action::On}};
    contents.checkpointId = "cp\\1";
    const ResumeFile::Read read = ResumeFile::Parse(ResumeFile::Write(contents));
    ASSERT_EQ(read.problem, ResumeFile::Problem::None) << read.reason;
    EXPECT_EQ(read.triggers[0].id, "trg-\"q\\");
    EXPECT_EQ(read.checkpointId, "cp\\1");

    // An older writer put a backslash in as it was: it starts no escape and stays.
    std::string older = kSixLines;
    // The 9 is the length of "cp-switch". A backslash followed by s is no JSON escape, so the
    // reader has to keep both characters instead of refusing the text.
    older.replace(older.find("cp-switch"), 9, "cp\\switch");
    EXPECT_EQ(ResumeFile::Parse(older).checkpointId, "cp\\switch");
}

TEST(ResumeFile, AbsentMembersReadEmptyAndUnknownActionsAreSetApart) {
    const ResumeFile::Read read = ResumeFile::Parse(
        "{\"BundleVersion\": \"1.2\", \"TriggerData\": [ { \"id\": \"a\",\"action\": \"Maybe\", },"
        " { \"id\": \"a\",\"action\": \"Off\" }, {}],}");
    ASSERT_EQ(read.problem, ResumeFile::Problem::None) << read.reason;
    EXPECT_EQ(read.checkpointId, "");
    EXPECT_TRUE(read.nodes.empty());
    // Only the entry with a known action becomes a record. The ids are still gathered from all
    // three entries, once each: "a" appears twice but is listed once, and the entry without
    // members adds an empty id.
    EXPECT_EQ(read.triggers, (std::vector<GameLogic::TriggerRecording>{{"a", Action::Off}}));
    EXPECT_EQ(read.triggerIds, (std::vector<std::string>{"a", ""}));
    // The two are "Maybe" and the missing action of the empty entry. The size is asserted first so
    // that indexing below stays in range.
    ASSERT_EQ(read.unknownActions.size(), 2u);
    EXPECT_EQ(read.unknownActions[0], (std::pair<std::string, std::string>{"a", "Maybe"}));
}

TEST(ResumeFile, ReportsEveryTextItsWriterCouldNeverHaveProducedAsDamaged) {
    const std::string six = kSixLines;
    // Replaces the first match in a fresh copy of the good text, so each case carries a single
    // fault. The searched piece must occur in kSixLines.
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string text = six;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    // Cutting at 70 characters ends the text inside the checkpoint id, after "cp-sw". The 600
    // brackets are correctly paired, so depth alone makes that case fail.
    const struct {
        const char* name;
        std::string text;
        const char* reason;
    } cases[] = {
        {"empty", "", "empty"},
        {"only a byte-order mark", "\xEF\xBB\xBF", "empty"},
        {"truncated", six.substr(0, 70), "not JSON"},
        {"the last brace lost", six.substr(0, six.size() - 1), "not JSON"},
        {"an array", "[1, 2]", "not a JSON object"},
        {"not UTF-8", replaced("Sample", "Sa\xFF\xFEple"), "not UTF-8"},
        {"text for an array",
         replaced("[ { \"path\": \" (Switch)\",\"id\": \"trg-switch\",\"action\": \"On\", }]",
                  "\"trg-switch\""),
         "\"TriggerData\" is not an array"},
        {"an array for text", replaced("\"cp-switch\"", "[\"cp-switch\"]"), "\"CheckpointData\" is not text"},
        {"an entry that is no object", replaced("{ \"path\": \"Logic", "\"x\", { \"path\": \"Logic"),
         "entry 0 of \"NodeData\" is not an object"},
        {"an id that is a number", replaced("\"trg-switch\"", "7"), "\"id\" is not text"},
        {"nesting past the reader's limit",
         "{\"NodeData\": " + std::string(600, '[') + std::string(600, ']') + "}", "not JSON"},
        {"bytes after the brace", six + "x", "not JSON"},
    };
    for (const auto& c : cases) {
        const ResumeFile::Read read = ResumeFile::Parse(c.text);
        EXPECT_EQ(read.problem, ResumeFile::Problem::Damaged) << c.name;
        // The table holds just a part of each reason, so the wording around it may change without
        // breaking the test.
        EXPECT_NE(read.reason.find(c.reason), std::string::npos) << c.name << ": " << read.reason;
    }
    // A byte-order mark before a good text is dropped, as the file layer drops it.
    EXPECT_EQ(ResumeFile::Parse("\xEF\xBB\xBF" + six).problem, ResumeFile::Problem::None);
}

TEST(BundleVersion, ParsesTwoToFourIntegerPartsAndOrdersAMissingPartBelowZero) {
    const struct {
        const char* text;
        bool parses;
    } cases[] = {{"1.0.0", true},          {"1.2", true},   {"1.2.3.4", true}, {"0.0", true},
                 {"2147483647.0", true},   {"1.x", false},  {"1", false},      {"1.2.3.4.5", false},
                 {"1.99999999999", false}, {"", false},     {"1..2", false},   {"1.2.", false},
                 {"-1.2", false},          {"+1.2", false}, {" 1.2", false},   {"2147483648.0", false}};
    // Parts are plain digits from 0 to 2147483647, the largest signed 32-bit value; one more is
    // refused, as are signs, spaces and empty parts.
    for (const auto& c : cases) EXPECT_EQ(BundleVersion::Parse(c.text).has_value(), c.parses) << c.text;

    // Dereferences the result unchecked, so pass it only texts that parse.
    auto v = [](const char* text) { return *BundleVersion::Parse(text); };
    EXPECT_LT(v("1.2"), v("1.2.0"));
    // Parts compare as numbers, 2 below 10; compared as text, "1.10" would come first.
    EXPECT_LT(v("1.2.9"), v("1.10"));
    EXPECT_LT(v("0.9.9.9"), v("1.0"));
    EXPECT_EQ(v("1.0.0"), v("1.0.0"));
    EXPECT_GT(v("1.0.0.1"), v("1.0.0"));
}

TEST(ResumeFile, ABundleVersionThatDoesNotParseIsItsOwnProblem) {
    for (const char* version : {"1.x", "1", "1.2.3.4.5", "1.99999999999"}) {
        std::string text = kSixLines;
        // The rest of the text stays well formed, so the version alone decides the outcome, and it
        // must not be reported as Damaged.
        text.replace(text.find("1.0.0"), 5, version);
        const ResumeFile::Read read = ResumeFile::Parse(text);
        EXPECT_EQ(read.problem, ResumeFile::Problem::InvalidVersion) << version;
    }
    // An absent version reads empty, which is no version either.
    EXPECT_EQ(ResumeFile::Parse("{}").problem, ResumeFile::Problem::InvalidVersion);
}

}  // namespace

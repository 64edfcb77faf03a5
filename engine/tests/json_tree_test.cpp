// JSON tree: the lenient reader on hand-built texts, absent members, editing and writing.

#include "engine/reflect/json_tree.h"

#include <gtest/gtest.h>

#include <string>

#include "testkit/log_capture.h"

using namespace engine;

namespace {

// Written the way the resume file is: unescaped values, a comma before every closing brace and
// bracket, "[ ]" for an empty list, and no newline after the final brace.
constexpr const char* kResumeSample =
    "{\"BundleVersion\": \"1.4.2\",\n"
    "\"Scene\": \"Levels\\Chapter1\\Scene2\",\n"
    "\"CheckpointData\": \"cp-3\",\n"
    "\"TriggerData\": [ { \"path\": \"Root/Trigger A\",\"id\": \"t1\",\"action\": \"On\", },\n"
    "{ \"path\": \"Root/Trigger B\",\"id\": \"t2\",\"action\": \"Off\", } ],\n"
    "\"NodeData\": [ ],\n"
    "}";

TEST(JsonTree, LenientReaderReadsAResumeFile) {
    testkit::LogCapture log;
    // No mode is given, and the commas before closing brackets are accepted, so lenient reading is
    // the default.
    const auto root = JsonNode::Parse(kResumeSample);
    ASSERT_TRUE(root.has_value());
    EXPECT_EQ((*root)["BundleVersion"].AsString(), "1.4.2");
    EXPECT_EQ((*root)["Scene"].AsString(), "Levels\\Chapter1\\Scene2");  // stray backslashes kept as written
    EXPECT_EQ((*root)["CheckpointData"].AsString(), "cp-3");
    const auto triggers = (*root)["TriggerData"].Items();
    // The comma after each object's last member and the spaces inside the brackets must not add
    // elements.
    ASSERT_EQ(triggers.size(), 2u);
    EXPECT_EQ(triggers[1]["id"].AsString(), "t2");
    EXPECT_EQ(triggers[1]["action"].AsString(), "Off");
    EXPECT_TRUE((*root)["NodeData"].IsArray());
    EXPECT_EQ((*root)["NodeData"].Count(), 0u);
}

TEST(JsonTree, AbsentMembersReadAsEmpty) {
    const auto root = JsonNode::Parse(R"({"list":[1,2],"text":"a","number":12})");
    ASSERT_TRUE(root.has_value());
    // A missing member gives a node that reads as absent rather than an error, so lookups can be
    // chained to any depth without a check at each step.
    const JsonNode& missing = (*root)["missing"];
    EXPECT_TRUE(missing.IsAbsent());
    EXPECT_EQ(missing.AsString(), "");
    EXPECT_TRUE(missing.Items().empty());
    EXPECT_TRUE(missing["deeper"]["still"].IsAbsent());
    EXPECT_TRUE((*root)["list"].At(5).IsAbsent());
    EXPECT_TRUE((*root)["text"].Items().empty());  // a text has no array view
    EXPECT_EQ((*root)["list"].At(1).AsInt64(), 2);
    // A number can be read as text, but a list cannot and gives an empty text, as shown below.
    EXPECT_EQ((*root)["number"].AsString(), "12");
    EXPECT_EQ((*root)["list"].AsString(), "");
}

TEST(JsonTree, StrictModeRefusesWhatLenientAccepts) {
    // A trailing comma in an object and in a list, an unknown escape, and a raw line break inside
    // a text: the departures from the standard that lenient mode tolerates.
    const char* lenientOnly[] = {R"({"a":1,})", "[1,2,]", "{\"a\":\"x\\qy\"}", "{\"a\":\"line\nbreak\"}"};
    for (const char* text : lenientOnly) {
        std::string error;
        EXPECT_TRUE(JsonNode::Parse(text, JsonParseMode::Lenient, &error).has_value())
            << text << ": " << error;
        EXPECT_FALSE(JsonNode::Parse(text, JsonParseMode::Strict, &error).has_value()) << text;
        EXPECT_FALSE(error.empty());
    }
}

TEST(JsonTree, MalformedTextGivesNoTreeAndSaysWhere) {
    // Lenient mode still has limits: a comma is forgiven only after a value, so "{,}" and "[1,,2]"
    // fail, and so do text after the root and a number with a leading zero.
    const char* texts[] = {"",    "{", R"({"a" 1})", "[1,,2]", R"({"a":1} x)", "tru", R"({"a":"open)",
                           "{,}", "01"};
    for (const char* text : texts) {
        std::string error;
        EXPECT_FALSE(JsonNode::Parse(text, JsonParseMode::Lenient, &error).has_value()) << text;
        EXPECT_NE(error.find("line 1, column"), std::string::npos) << text << ": " << error;
    }
    // Without an error string the reason is an error line.
    testkit::LogCapture log;
    log.ExpectError("not valid JSON");
    EXPECT_FALSE(JsonNode::Parse("{\n\"a\": }").has_value());
    // Both positions count from 1: in the second line, "a" with its quotes takes columns 1 to 3,
    // the colon 4, the space 5, and the unexpected brace is at 6.
    EXPECT_EQ(log.Count(LogLevel::Error, "line 2, column 6"), 1);
}

TEST(JsonTree, DeepNestingIsRefusedNotFollowed) {
    // The brackets are balanced, so depth is the one reason to refuse this text. A reader that
    // called itself for each of the 100000 levels could run out of stack.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    std::string error;
    EXPECT_FALSE(JsonNode::Parse(deep, JsonParseMode::Lenient, &error).has_value());
    EXPECT_NE(error.find("nesting deeper"), std::string::npos);
}

TEST(JsonTree, EditedTreeWritesStandardJson) {
    auto root = JsonNode::Parse(R"({"completedLevels":["A"],"count":9007199254740993,"ratio":0.1,})");
    ASSERT_TRUE(root.has_value());
    // Member gives access to the existing list for editing. On the next line the name does not
    // exist yet, so the member is created and Append makes it a list.
    root->Member("completedLevels").Append(JsonNode::String("B \"quoted\"\n"));
    root->Member("unlockedLevels").Append(JsonNode::String("C"));
    // Replaces the value where it stands: count stays between completedLevels and ratio in the
    // output, while new names go to the end. The number is 2^53 + 1, which a double cannot hold.
    root->Set("count", JsonNode::Number(std::int64_t{9007199254740993}));
    root->Set("flag", JsonNode::Bool(true));
    const std::string written = root->Write();
    EXPECT_EQ(written, R"({"completedLevels":["A","B \"quoted\"\n"],"count":9007199254740993,"ratio":0.1,)"
                       R"("unlockedLevels":["C"],"flag":true})");
    // What it writes reads back the same in strict mode.
    const auto again = JsonNode::Parse(written, JsonParseMode::Strict);
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(again->Write(), written);
    EXPECT_EQ((*again)["completedLevels"].At(1).AsString(), "B \"quoted\"\n");

    // In the indented form, empty objects and lists stay on one line as {} and [].
    EXPECT_EQ(JsonNode::Parse(R"({"a":[1,{}],"b":[]})")->Write(true),
              "{\n    \"a\": [\n        1,\n        {}\n    ],\n    \"b\": []\n}");
}

TEST(JsonTree, UnicodeEscapesBecomeUtf8) {
    // The raw string passes the escapes to the parser undecoded. The middle two form a surrogate
    // pair and must be joined into one character, U+1F600, which takes four UTF-8 bytes.
    const auto root = JsonNode::Parse(R"(["\u00e9", "\ud83d\ude00", "\ud800"])");
    ASSERT_TRUE(root.has_value());
    EXPECT_EQ(root->At(0).AsString(), "\xC3\xA9");
    EXPECT_EQ(root->At(1).AsString(), "\xF0\x9F\x98\x80");
    EXPECT_EQ(root->At(2).AsString(), "\xEF\xBF\xBD");  // a lone half becomes the replacement character
}

}  // namespace

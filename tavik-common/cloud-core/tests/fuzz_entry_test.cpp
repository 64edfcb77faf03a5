/*
 * Hand-picked difficult inputs are passed as raw bytes to the three FuzzEntry checks: preference
 * files, account ids and save files. An outcome carries an optional text, broken, which must be
 * empty for each input here, and an accepted flag, which the two file tests compare with their
 * tables. Each input gets a CloudWorld of its own, so log counts and stored files do not carry
 * over from the one before.
 */
#include "tavik-common/cloud-core/fuzz_entry.h"

#include <gtest/gtest.h>

#include <span>
#include <string>

#include "tavik-common/cloud-core/cloud_preferences.h"
#include "tavik-common/cloud-core/tests/scripted_cloud.h"

namespace {

using namespace TavikCommon::Cloud::Core;

// Returns a view, not a copy, so the text must outlive the span. The explicit size keeps zero
// bytes inside the text.
std::span<const std::uint8_t> Bytes(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// Out-of-range integers refuse the file, as in the game's stores and the progress file; a float past its
// range keeps its key with 0, so what was read always writes text that reads back.
TEST(CloudFuzzEntry, PlantedPreferenceFilesAreTakenOrRefusedWhole) {
    struct Case {
        const char* what;
        std::string text;
        bool accepted;
    };
    // One byte-order mark is skipped, but a second is refused, and so is a mark with nothing
    // behind it. 2147483648 is one past the largest 32-bit int. Two keys against one value cannot
    // be paired. The 100000 open brackets would exhaust the stack of a parser that recurses
    // without a depth limit.
    const Case cases[] = {
        {"empty record",
         R"({"_floatValues":{"_keys":[],"_values":[]},"_intValues":{"_keys":[],"_values":[]},"_stringValues":{"_keys":[],"_values":[]}})",
         true},
        {"empty file", "", true},
        {"a byte-order mark alone", "\xEF\xBB\xBF", false},
        {"two byte-order marks", "\xEF\xBB\xBF\xEF\xBB\xBF{}", false},
        {"a byte-order mark", "\xEF\xBB\xBF{\"_intValues\":{\"_keys\":[\"x\"],\"_values\":[7]}}", true},
        {"float 1e39", R"({"_floatValues":{"_keys":["f"],"_values":[1e39]}})", true},
        {"a JSON array", "[]", false},
        {"int 2^31", R"({"_intValues":{"_keys":["NUMBER_OF_SAVE_SLOTS"],"_values":[2147483648]}})", false},
        {"keys and values differ", R"({"_stringValues":{"_keys":["a","b"],"_values":["x"]}})", false},
        {"not UTF-8", "{\"_stringValues\":{\"_keys\":[\"\xff\"],\"_values\":[\"v\"]}}", false},
        {"nested 100000 deep", "{\"_intValues\":" + std::string(100000, '[') + std::string(100000, ']') + "}",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cloudtest::CloudWorld w;
        w.world.log().AllowErrors();
        const FuzzEntry::Outcome outcome = FuzzEntry::CheckPreferences(Bytes(c.text));
        // The streamed message is evaluated only when the expectation fails, so the optional is
        // dereferenced only when it holds a text.
        EXPECT_FALSE(outcome.broken) << *outcome.broken;
        EXPECT_EQ(outcome.accepted, c.accepted);
        // The live service's load says once that a refused file is damaged.
        EXPECT_EQ(w.world.log().Count(engine::LogLevel::Error), c.accepted ? 0 : 1);
    }
    CloudPreferences preferences;
    ASSERT_TRUE(preferences.LoadFromJson(R"({"_floatValues":{"_keys":["f","g"],"_values":[-1e39,2.5]}})"));
    // The default passed is 1, so getting 0 shows that the key was kept and its value replaced.
    // The neighbour g keeps 2.5.
    EXPECT_EQ(preferences.GetFloat("f", 1.0f), 0.0f);
    EXPECT_EQ(preferences.GetFloat("g", 1.0f), 2.5f);
}

TEST(CloudFuzzEntry, PlantedAccountIdsGiveAFolderStrictlyInsideTheRoot) {
    // The list covers relative path steps, separators, an overlong name, invalid UTF-8 and
    // "%44efault", which percent-decodes to "Default". Ids with a zero byte need the explicit
    // length, or the string would end at that byte.
    for (const std::string& id :
         {std::string(".."), std::string("."), std::string("Default"), std::string(4096, 'g'),
          std::string(63, '%') + std::string(200, 'x'), std::string("A\xff\xfe\xc3"), std::string("a/b\\c"),
          std::string("%44efault"), std::string(), std::string("A\0A", 3), std::string("B\0A", 3),
          std::string("\0A", 2)}) {
        SCOPED_TRACE(id);
        cloudtest::CloudWorld w;
        const FuzzEntry::Outcome outcome = FuzzEntry::CheckAccountFolder(Bytes(id));
        EXPECT_FALSE(outcome.broken) << *outcome.broken;
    }
}

// A save file reads whole or not at all; a stamp that is no tick count reads as the oldest time.
TEST(CloudFuzzEntry, PlantedSaveFilesReadWholeOrNotAtAll) {
    const std::string meta = R"({"_stringValues":{"_keys":["TimeStamp"],"_values":["-5"]}})";
    // The frame is a two-byte length, low byte first, and then the metadata. The text is 58 bytes
    // long, so the bytes are 58 and 0; this short form works while the text stays below 256 bytes.
    const std::string framed = std::string(1, static_cast<char>(meta.size())) + '\0' + meta;
    struct Case {
        const char* what;
        std::string bytes;
        bool accepted;
    };
    // An absent payload is valid. A length of 65535 over 58 bytes, a lone byte that cannot hold
    // the length, and five bytes that are not JSON are refused.
    const Case cases[] = {
        {"a negative stamp and a payload", framed + "payload", true},
        {"no payload", framed, true},
        {"length promises 65535 bytes", "\xff\xff" + meta, false},
        {"one byte", "\x01", false},
        {"metadata not JSON", std::string("\x05\0hello", 7) + "payload", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cloudtest::CloudWorld w;
        w.world.log().AllowErrors();
        const FuzzEntry::Outcome outcome = FuzzEntry::CheckSaveFile(Bytes(c.bytes));
        EXPECT_FALSE(outcome.broken) << *outcome.broken;
        EXPECT_EQ(outcome.accepted, c.accepted);
    }
}

}  // namespace

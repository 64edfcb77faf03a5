#include "game/flow/progress/fuzz_entry.h"

#include <gtest/gtest.h>

#include <span>
#include <string>

#include "game/flow/progress/tests/progress_fixture.h"

namespace {

std::span<const std::uint8_t> Bytes(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

std::string Nested(const std::string& member, int depth) {
    return "{\"" + member + "\":" + std::string(depth, '[') + std::string(depth, ']') + "}";
}

struct Case {
    const char* what;
    std::string text;
    bool accepted;
};

// Numbers outside a 32-bit int refuse the whole file in every reader; text that is not UTF-8 and text
// nested past the readers' limits are unreadable, never a crash.
TEST(ProgressFuzzEntry, PlantedProgressTextsAreTakenOrRefusedWhole) {
    const Case cases[] = {
        {"members absent", R"({"completedLevels":["L1","L2"]})", true},
        {"int32 limits",
         R"({"levelsInProgress":[{"levelName":"L","currentSceneIndex":2147483647,"currentCheckpoint":-2147483648}]})",
         true},
        {"scene index 1e30", R"({"levelsInProgress":[{"levelName":"L","currentSceneIndex":1e30}]})", false},
        {"scene index below int32",
         R"({"levelsInProgress":[{"levelName":"L","currentSceneIndex":-2147483649}]})", false},
        {"checkpoint 2^31", R"({"levelsInProgress":[{"levelName":"L","currentCheckpoint":2147483648}]})",
         false},
        {"not UTF-8", "{\"currentLevel\":\"L\xff\"}", false},
        {"nested 100000 deep", Nested("completedLevels", 100000), false},
        {"top level array", "[]", false},
        {"empty", "", false},
        // The record's reader skips one leading byte-order mark, from a file as from the cloud.
        {"a byte-order mark", "\xEF\xBB\xBF{\"completedLevels\":[\"L1\"]}", true},
        {"two byte-order marks", "\xEF\xBB\xBF\xEF\xBB\xBF{\"completedLevels\":[\"L1\"]}", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        progress::World w;
        if (!c.accepted) w.world.log().AllowErrors();
        const ProgressFuzz::Outcome outcome = ProgressFuzz::CheckProgressJson(Bytes(c.text));
        EXPECT_FALSE(outcome.broken) << *outcome.broken;
        EXPECT_EQ(outcome.accepted, c.accepted);
        EXPECT_EQ(outcome.expectedErrors, c.accepted ? 0 : 2);
    }
}

// Out-of-range integers refuse the store file, as they refuse the progress file; a float out of range
// is kept under its key as 0 (the store's own rule, with a warning), since the writer cannot spell it.
TEST(ProgressFuzzEntry, PlantedStoreFilesAreTakenOrRefusedWhole) {
    const Case cases[] = {
        {"every map",
         R"({"_stringDictionary":{"_keys":["a"],"_values":["x"]},"_floatDictionary":{"_keys":["f"],"_values":[0.1]},)"
         R"("_intDictionary":{"_keys":["i"],"_values":[-2147483648]},"_boolDictionary":{"_keys":["t"],"_values":[true]}})",
         true},
        {"float 1e39", R"({"_floatDictionary":{"_keys":["f"],"_values":[1e39]}})", true},
        {"keys and values differ", R"({"_stringDictionary":{"_keys":["a","b"],"_values":["x"]}})", false},
        {"int 1e30", R"({"_intDictionary":{"_keys":["i"],"_values":[1e30]}})", false},
        {"int below int32", R"({"_intDictionary":{"_keys":["i"],"_values":[-2147483649]}})", false},
        {"not UTF-8", "{\"_stringDictionary\":{\"_keys\":[\"a\"],\"_values\":[\"\xc3\x28\"]}}", false},
        {"nested 100000 deep", Nested("_stringDictionary", 100000), false},
        {"top level array", "[]", false},
        // One leading byte-order mark, as in the progress file; two are damage.
        {"a byte-order mark", "\xEF\xBB\xBF{\"_intDictionary\":{\"_keys\":[\"i\"],\"_values\":[1]}}", true},
        {"two byte-order marks",
         "\xEF\xBB\xBF\xEF\xBB\xBF{\"_intDictionary\":{\"_keys\":[\"i\"],\"_values\":[1]}}", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        progress::World w;
        if (!c.accepted) w.world.log().AllowErrors();
        const ProgressFuzz::Outcome outcome = ProgressFuzz::CheckKeyValueStore(Bytes(c.text));
        EXPECT_FALSE(outcome.broken) << *outcome.broken;
        EXPECT_EQ(outcome.accepted, c.accepted);
    }
}

}  // namespace
